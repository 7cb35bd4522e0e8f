// The office grounds: the yard and building volumes that tell which cars
// stand in the yard, the drop-off points, the caravan bed, and the house for
// sale with its buy screen.
#include "core/hub/EventManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "office/Bed.h"
#include "office/Office.h"
#include "office/OfficeDoor.h"
#include "office/TownCarSpawner.h"
#include "progression/SkillManager.h"
#include "cars/CarSmallAssets.h"
#include "cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "engine/resources/Resources.h"
#include "scenes/SceneKit.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

engine::GameObject* Block(const std::string& name, const Vector3& size, const Vector3& pos, const Color& c,
                          engine::Transform* parent = nullptr) {
    auto* go = engine::CreateMeshObject(name, engine::Mesh::CreateBox(size), c, parent);
    go->transform()->SetPosition(pos);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

template <class T>
T* Volume(const std::string& name, const Vector3& size, const Vector3& pos) {
    auto* go = engine::CreateGameObject(name);
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go->AddComponent<T>();
}

Bed* MakeBed(const std::string& name, const Vector3& pos, float exitZ, engine::Transform* parent = nullptr) {
    auto* frame = Block(name, {2.2f, 0.5f, 1.1f}, pos, Color(0.45f, 0.3f, 0.2f), parent);
    frame->layer = GameLayers::Interact;
    auto* sheet = engine::CreateMeshObject(name + " Sheet", engine::Mesh::CreateBox({2.0f, 0.12f, 1.0f}),
                                           Color(0.85f, 0.87f, 0.92f), frame->transform());
    sheet->transform()->SetLocalPosition({0, 0.3f, 0});
    auto* bed = frame->AddComponent<Bed>();
    auto* exit = engine::CreateGameObject("ExitPoint", frame->transform());
    exit->transform()->SetPosition({pos.x, 0.2f, exitZ});
    bed->exitPoint = exit->transform();
    return bed;
}

void BuildBuyHousePanel(GameUi& ui) {
    if (!ui.manager || !ui.manager->mainPanels) return;
    auto* root = Stretched("BuyHousePanelRoot", ui.manager->mainPanels->transform());
    root->SetActive(false);
    auto* holder = Stretched("BuyHousePanel", root->transform());
    holder->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.5f);
    auto* panel = holder->AddComponent<BuyHousePanel>();
    panel->showCursor = true;
    auto* box = Panel("Box", holder->transform(), {0.5f, 0.5f}, {0, 0}, {760, 420}, Color(0.08f, 0.09f, 0.12f, 0.95f));
    auto* b = box->transform();
    Label("Title", b, engine::Localization::Get("buy_house_title"), 48, {0.5f, 0.5f}, {0, 140}, {700, 70});
    panel->priceText = Label("Price", b, "", 40, {0.5f, 0.5f}, {0, 40}, {700, 60})->gameObject();
    engine::Ref<BuyHousePanel> self(panel);
    ButtonWidget("Buy", b, engine::Localization::Get("buy"), {0.5f, 0.5f}, {-170, -120}, {300, 76}, [self] {
        if (self) self->Click_Buy();
    });
    ButtonWidget("Back", b, engine::Localization::Get("pause_back"), {0.5f, 0.5f}, {170, -120}, {300, 76}, [self] {
        if (self) self->Back();
    });
    ui.manager->AllPanels.push_back(panel);
}

}  // namespace

void BuildOfficeGrounds(GameUi& ui, Office* office) {
    // The yard and the front of the building; a car touching either is in the yard.
    Volume<OfficeArea>("OfficeArea", {24, 3, 8}, {10, 1.5f, -8});
    Volume<OfficeInsideArea>("OfficeInsideArea", {12, 3, 2.5f}, {10, 1.5f, -14.6f});

    // Drop-off points at both ends of the yard, where towed and new cars are put.
    for (Vector3 at : {Vector3(0.5f, 0.2f, -6.0f), Vector3(21.0f, 0.2f, -4.5f)}) {
        auto* p = engine::CreateGameObject("CarSpawnPoint", office->transform());
        p->transform()->SetPosition(at);
        office->spawnPoints.push_back(p->transform());
    }

    // The caravan beside the office, with the bed in front of it.
    Block("Caravan", {4.5f, 2.6f, 2.4f}, {-7, 1.3f, -17}, Color(0.86f, 0.86f, 0.8f));
    MakeBed("CaravanBed", {-7, 0.25f, -14.6f}, -13.2f);

    // The house for sale across the lawn: a sign to buy it, a boarded front
    // door until then; the real door and the house bed once bought.
    auto* house = Block("House", {10, 5, 8}, {-20, 2.5f, -30}, Color(0.78f, 0.68f, 0.6f));
    auto* roof = engine::CreateMeshObject("House Roof", engine::Mesh::CreateBox({10.6f, 0.3f, 8.6f}),
                                          Color(0.45f, 0.2f, 0.15f), house->transform());
    roof->transform()->SetLocalPosition({0, 2.65f, 0});
    auto* sign = Block("HouseForSale", {1.6f, 1.0f, 0.12f}, {-16, 1.2f, -25.4f}, Color(0.9f, 0.8f, 0.2f));
    sign->layer = GameLayers::Interact;
    auto* myHouse = sign->AddComponent<MyHouse>();
    myHouse->buySign = engine::CreateMeshObject("SoldSignBoard", engine::Mesh::CreateBox({1.4f, 0.3f, 0.14f}),
                                                Color(0.85f, 0.2f, 0.2f), sign->transform());
    myHouse->buySign->transform()->SetLocalPosition({0, 0.7f, 0});
    myHouse->fakeDoor = Block("BoardedDoor", {1.3f, 2.2f, 0.15f}, {-20, 1.1f, -25.95f}, Color(0.35f, 0.3f, 0.25f));
    auto* bought = engine::CreateGameObject("HouseBought");
    Block("HouseDoor", {1.3f, 2.2f, 0.1f}, {-20, 1.1f, -25.95f}, Color(0.5f, 0.25f, 0.12f), bought->transform());
    MakeBed("HouseBed", {-23, 0.25f, -24.8f}, -23.4f, bought->transform());
    myHouse->realDoor = bought;
    bought->SetActive(false);

    BuildBuyHousePanel(ui);
}

void BuildTownStreet(TownCars& cars) {
    // The starter cars are the player's own: the office keeps them.
    if (EventManager::OfficeEvents.Office.IsSet())
        if (Office* office = EventManager::OfficeEvents.Office())
            for (BaseCar* car : cars.owned)
                if (car) office->AddCarAfterDragRace(car);

    // Sellers' cars stand on the pavement side of the street.
    auto* spawnerGo = engine::CreateGameObject("TownCarSpawner");
    auto* spawner = spawnerGo->AddComponent<TownCarSpawner>();
    spawner->carsData = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    auto* holder = engine::CreateGameObject("TownCars");
    spawner->carParents = holder;
    for (float x : {-24.0f, 4.0f, 18.0f, 48.0f}) {
        auto* p = engine::CreateGameObject("TownCarPoint", holder->transform());
        p->transform()->SetPositionAndRotation({x, 0.75f, 10.6f}, engine::Quaternion::Euler(0, 90, 0));
        spawner->spawnPoints.push_back(p->transform());
    }

    // Street traffic: plain cars driving to and fro in both lanes, by day.
    auto* traffic = engine::CreateGameObject("Traffic");
    const struct {
        float z, fromX, toX, speed;
        Color color;
    } lanes[] = {{0.0f, -90, 90, 9, Color(0.2f, 0.35f, 0.7f)}, {4.0f, 90, -90, 7, Color(0.75f, 0.2f, 0.2f)}};
    for (const auto& lane : lanes) {
        auto* car = engine::CreateMeshObject("TrafficCar", engine::Mesh::CreateBox({4.2f, 1.4f, 1.9f}), lane.color,
                                             traffic->transform());
        auto* mover = car->AddComponent<TrafficCar>();
        mover->from = {lane.fromX, 0.8f, lane.z};
        mover->to = {lane.toX, 0.8f, lane.z};
        mover->speed = lane.speed;
        car->transform()->SetPosition(mover->from);
    }
    // Experience from the yard's deals and chores.
    auto* skills = engine::CreateGameObject("SkillManager")->AddComponent<SkillManager>();
    skills->levels = {100, 250, 450, 700, 1000, 1400, 1900, 2500};
    skills->skills.expLocalize = engine::Localization::Get("skill_exp");
    skills->skills.expDatas = {{ExpData::ExpType::buyCar, 40, 4, engine::Localization::Get("exp_buyCar")},
                               {ExpData::ExpType::throwOneTrash, 5, 4, engine::Localization::Get("exp_throwOneTrash")}};

    auto* city = engine::CreateGameObject("CityManager")->AddComponent<CityManager>();
    city->townCarSpawner = spawner;
    city->traffic = traffic;
}

}  // namespace scenekit
