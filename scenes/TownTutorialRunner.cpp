// The new game's guided first day: the runner with its objective panel, the
// trash heaps it has cleared, its spawn point and the hooks it reaches the
// office, the tablet and the customers through.
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <string>

#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "core/save/GameSaver.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "model/cars/CarData.h"
#include "model/cars/CarsData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "driving/player/PlayerController.h"
#include "office/Computer.h"
#include "office/FastTravel.h"
#include "office/Office.h"
#include "office/TownCarSpawner.h"
#include "office/TrashManager.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarSellController.h"
#include "trading/CarSeller.h"
#include "model/progression/TutorialManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "trading/CustomerManager.h"
#include "trading/tablet/SaleSite.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/UiKit.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// The objective line's centre below the middle of the screen's left edge
// (reference units): under the buy panel's talk (which ends 210 below the
// middle) and above its inspection and buy buttons.
constexpr float kObjectiveY = -252.0f;

// Where the heaps of the first morning lie, round the caravan and the yard.
constexpr Vector3 kHeaps[] = {
    {-6.0f, 0.25f, -12.0f}, {-1.0f, 0.25f, -10.5f}, {3.5f, 0.25f, -13.0f}, {6.5f, 0.25f, -9.0f}, {9.5f, 0.25f, -13.0f}};

// The development switch: the tests' runs start new games without the tutorial
// unless they ask for it.
bool SkipWanted() {
    const char* v = std::getenv("CARLOT_SKIP_TUTORIAL");
    return v && *v && std::string(v) != "0";
}

// A shown object whose path ends with `path` (built panels are found by their names).
engine::GameObject* Named(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t at = 0, next; at <= path.size(); at = next + 1) {
        next = path.find('/', at);
        if (next == std::string::npos) next = path.size();
        parts.push_back(path.substr(at, next - at));
    }
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) {
        engine::Transform* up = t;
        bool match = true;
        for (auto it = parts.rbegin(); it != parts.rend() && match; ++it, up = up ? up->parent() : nullptr)
            match = up && up->gameObject()->name == *it;
        if (match) return t->gameObject();
    }
    return nullptr;
}

Office* TheOffice() { return EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr; }

bool OnSale(ICar* car) { return car && car->CarStateMachine() && car->CarStateMachine()->IsSellable(); }

// The office's car a scripted customer comes for: the next one its customers
// are booked for, else the first on sale.
ICar* CarForTheCustomer() {
    if (ICar* car = EventManager::OfficeEvents.ChooseSellingCar.IsSet() ? EventManager::OfficeEvents.ChooseSellingCar()
                                                                         : nullptr)
        return car;
    if (Office* office = TheOffice())
        for (ICar* car : office->sellingCars)
            if (OnSale(car)) return car;
    return nullptr;
}

// An invisible wall across the main road and its pavement at `x`.
engine::GameObject* RoadWall(const std::string& name, float x, engine::Transform* parent) {
    auto* wall = Block(name, {0.6f, 3.0f, 10.0f}, {x, 1.5f, 3.0f}, Color(1, 1, 1, 0), parent);
    if (auto* r = wall->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
    return wall;
}

// The trip's landmarks: the outline round the bus stop the first trip starts
// from, the arrows on the road home and the walls that keep each part of the
// day on its way; all hidden until their step shows them.
void BuildTutorialLandmarks(TutorialManager& tm) {
    auto* root = engine::CreateGameObject("TutorialLandmarks");
    TravelManager* travel = engine::FindObjectOfType<TravelManager>();
    FastTravelArea* home = travel && !travel->points.empty() ? travel->points.front().get() : nullptr;
    if (home) {
        tm.busStationPos = home->transform();
        // A bright frame on the ground round the shelter.
        auto* outline = engine::CreateGameObject("BusStationHighlight", root->transform());
        const Vector3 at = home->transform()->position();
        outline->transform()->SetPosition({at.x - 1.0f, 0.02f, at.z + 0.4f});
        const Color glow(1.0f, 0.62f, 0.1f);
        LocalBlock("N", {4.4f, 0.04f, 0.2f}, {0, 0, 1.6f}, glow, outline->transform(), false);
        LocalBlock("S", {4.4f, 0.04f, 0.2f}, {0, 0, -1.6f}, glow, outline->transform(), false);
        LocalBlock("E", {0.2f, 0.04f, 3.4f}, {2.1f, 0, 0}, glow, outline->transform(), false);
        LocalBlock("W", {0.2f, 0.04f, 3.4f}, {-2.1f, 0, 0}, glow, outline->transform(), false);
        outline->SetActive(false);
        tm.busStationHighlight = outline;
    } else {
        engine::Debug::LogWarning("Tutorial: no bus stop in the town; the first trip has no highlight");
    }

    // Chevrons down the road from the lay-by to the office's gate, pointing west.
    constexpr auto& layBy = layout::Site("Tutorial car lay-by");
    constexpr auto& office = layout::Site("Office and yard");
    auto* arrows = engine::CreateGameObject("TutorialRoutingArrows", root->transform());
    int n = 0;
    for (float x = layBy.At("TutorialCar").x - 8.0f; x > office.maxX; x -= 8.0f) {
        auto* arrow = engine::CreateGameObject("Arrow" + std::to_string(++n), arrows->transform());
        arrow->transform()->SetPositionAndRotation({x, 0.03f, 4.0f}, engine::Quaternion::Euler(0, -90, 0));
        const Color paint(0.98f, 0.82f, 0.15f);
        LocalBlock("Left", {0.25f, 0.03f, 1.6f}, {-0.45f, 0, 0}, paint, arrow->transform(), false)
            ->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 35, 0));
        LocalBlock("Right", {0.25f, 0.03f, 1.6f}, {0.45f, 0, 0}, paint, arrow->transform(), false)
            ->transform()->SetLocalRotation(engine::Quaternion::Euler(0, -35, 0));
    }
    arrows->SetActive(false);
    tm.tutorialRoutingArrows = arrows;

    // While the day is about the bus and the services, the road is closed
    // past the junkyard's turn and past the market: the errands lie between.
    for (float x : {-45.0f, 80.0f}) {
        auto* wall = RoadWall("TutorialTravelWall", x, root->transform());
        wall->SetActive(false);
        tm.fastTravelColliders.emplace_back(wall);
    }
    // Until the car is bought the way back from the market is closed too.
    auto* buyWall = RoadWall("TutorialBuyCarWall", layBy.minX - 12.0f, root->transform());
    buyWall->SetActive(false);
    tm.buyCarColliders.emplace_back(buyWall);

    // The marked spot in the yard and its trigger.
    constexpr auto spot = office.At("TutorialParking");
    auto* lot = engine::CreateGameObject("TutorialParkingLot", root->transform());
    lot->transform()->SetPosition({spot.x, 0.02f, spot.z});
    const Color line(0.95f, 0.95f, 0.95f);
    LocalBlock("Front", {3.6f, 0.03f, 0.15f}, {0, 0, 2.9f}, line, lot->transform(), false);
    LocalBlock("Back", {3.6f, 0.03f, 0.15f}, {0, 0, -2.9f}, line, lot->transform(), false);
    LocalBlock("Left", {0.15f, 0.03f, 5.8f}, {-1.8f, 0, 0}, line, lot->transform(), false);
    LocalBlock("Right", {0.15f, 0.03f, 5.8f}, {1.8f, 0, 0}, line, lot->transform(), false);
    auto* zone = engine::CreateGameObject("TutorialParkingZone", lot->transform());
    zone->transform()->SetLocalPosition({0, 1.0f, 0});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({3.2f, 2.0f, 5.2f});
    box->SetIsTrigger(true);
    zone->AddComponent<TutorialCarParklot>()->tutorialManager = &tm;
    lot->SetActive(false);
    tm.tutorialParkingLot = lot;
    tm.officePos = lot->transform();
}

// The buttons the tutorial's steps hide and show again, found by their
// place in the built panels.
void FindTutorialButtons(TutorialManager& tm) {
    auto objectOf = [](engine::Component* c) -> engine::GameObject* { return c ? c->gameObject() : nullptr; };
    if (CarBuyPanel* buy = engine::FindObjectOfType<CarBuyPanel>(true)) {
        tm.buyBtn = objectOf(buy->buyButton.get());
        tm.bargainBtn = objectOf(buy->openBargainButton.get());
        tm.buyWithHcBtn = objectOf(buy->hvPaymentButton.get());
    }
    tm.dontSellButton = Named("Main/DontSell");
    // The shop is reached from the pause menu: its button waits for the case step.
    if (engine::GameObject* shop = Named("MainPage/Buttons/Shop")) {
        tm.shopBtn = shop;
        tm.tutorialGamePanelElements.emplace_back(shop);
    }
    const std::pair<const char*, bool> found[] = {{"buy", (bool)tm.buyBtn},
                                                  {"bargain", (bool)tm.bargainBtn},
                                                  {"premium buy", (bool)tm.buyWithHcBtn},
                                                  {"don't sell", (bool)tm.dontSellButton},
                                                  {"shop", (bool)tm.shopBtn}};
    for (const auto& f : found)
        if (!f.second) engine::Debug::LogWarning(std::string("Tutorial: the ") + f.first + " button is not in the town");
}

}  // namespace

TutorialManager* BuildTownTutorial(GameUi& ui) {
    auto* go = engine::CreateGameObject("TutorialManager");
    auto* tm = go->AddComponent<TutorialManager>();
    tm->skipTutorial = SkipWanted();
    if (const char* s = std::getenv("CARLOT_TUTORIAL_WAKE_SECONDS"); s && *s) tm->wakeUpSeconds = std::strtof(s, nullptr);

    // The objective line at the left, just below where the buy panel's talk
    // ends and above its buttons: the tutorial leads the player through that
    // talk, and the line must not cover it. Held to the middle of the left
    // edge as the talk is, so that it stays clear on any screen.
    auto* canvas = uikit::Canvas("TutorialCanvas", 20);
    auto* panel = uikit::Panel("TutorialPanel", canvas->transform(), {0.0f, 0.5f}, {300, kObjectiveY}, {560, 64},
                               Color(0.08f, 0.1f, 0.12f, 0.8f));
    // The line sits over other screens' corners: only its skip button takes clicks.
    panel->raycastTarget = false;
    tm->tutorialPanel = panel->gameObject();
    tm->tutorialPanelRect = panel->gameObject();
    tm->tutorialText = uikit::Label("TutorialText", panel->transform(), "", 26, {0.5f, 0.5f}, {0, 0}, {540, 56},
                                    engine::TextAnchor::MiddleLeft);
    tm->tutorialText->richText = true;
    tm->tutorialText->raycastTarget = false;
    // The skip: 25 000 to start with, saved, back to the main menu.
    engine::Ref<TutorialManager> runner = tm;
    ButtonWidget("SkipTutorial", panel->transform(), T("tut_skip"), {1.0f, 0.5f}, {130, 0}, {220, 56}, [runner] {
        if (runner && runner->isTutorial) runner->SkipTutorial();
    });
    panel->gameObject()->SetActive(false);
    (void)ui;

    // The prepared car waits by the kerb past the market's bus stop.
    auto* carSpawn = engine::CreateGameObject("TutorialCarSpawn");
    carSpawn->tag = "TutorialCarSpawn";
    constexpr auto carAt = layout::Site("Tutorial car lay-by").At("TutorialCar");
    carSpawn->transform()->SetPositionAndRotation({carAt.x, 0.3f, carAt.z}, engine::Quaternion::Euler(0, carAt.yaw, 0));
    tm->tutorialCarSpawnPoint = carSpawn->transform();
    tm->hooks.spawnTutorialCar = [](engine::Transform* at) -> engine::GameObject* {
        auto* spawner = engine::FindObjectOfType<TownCarSpawner>();
        if (!spawner || !spawner->carsData || !at) return nullptr;
        const auto& list = !spawner->carsData->lowCars.empty() ? spawner->carsData->lowCars : spawner->carsData->cars;
        if (list.empty() || !list.front()) return nullptr;
        auto data = std::make_shared<CarData>(*list.front());
        data->damageValue = 25.0f;
        const size_t before = spawner->cars.size();
        spawner->SpawnCar(data, at);
        if (spawner->cars.size() == before || !spawner->cars.back()) return nullptr;
        ICar* car = spawner->cars.back();
        if (auto* settings = car->CarSettings())
            if (auto* seller = dynamic_cast<CarSeller*>(settings->carSeller.get())) seller->isLiar = false;
        auto* component = dynamic_cast<engine::Component*>(car);
        return component ? component->gameObject() : nullptr;
    };

    // The heaps the first morning clears, shown only while the tutorial runs.
    auto* holder = engine::CreateGameObject("TutorialTrash");
    int n = 0;
    for (const Vector3& at : kHeaps) {
        auto* heap = Block("TutorialHeap" + std::to_string(++n), {1.2f, 0.5f, 0.9f}, at, Color(0.32f, 0.28f, 0.2f));
        heap->transform()->SetParent(holder->transform(), true);
        heap->layer = GameLayers::Interact;
        heap->AddComponent<BigTrash>();
    }
    holder->SetActive(false);
    engine::Ref<engine::GameObject> heaps = holder;
    tm->hooks.trashCount = [heaps] {
        int count = 0;
        if (heaps)
            for (auto* t : heaps->GetComponentsInChildren<BigTrash>(true)) count += t->isInteractable ? 1 : 0;
        return count;
    };
    tm->hooks.showRestoreObjects = [heaps](bool on) {
        if (heaps) heaps->SetActive(on);
    };

    // The tablet's sale page limits the price while the tutorial runs.
    tm->hooks.tabletTutorialMode = [](bool on) {
        for (auto* page : engine::FindObjectsOfType<Tablet_PostPanel>(true)) page->isTutorial = on;
    };

    // The scripted customer for the office's first car on sale.
    tm->hooks.spawnScriptedCustomer = [] {
        ICar* car = CarForTheCustomer();
        auto* customers = engine::FindObjectOfType<CustomerManager>();
        if (!car || !customers) return false;
        customers->SpawnCustomerForTutorial(CustomerManager::CreateTutorialCustomerData(car, 7.0f));
        return true;
    };

    // A car not posted by the player goes on sale at the tutorial's price, as
    // its post would: the tutorial's own car first, else the office's first
    // car in the yard.
    engine::Ref<TutorialManager> owner = tm;
    tm->hooks.postCarForSale = [owner] {
        Office* office = TheOffice();
        if (!office) return false;
        for (ICar* car : office->allCars)
            if (OnSale(car)) return true;
        std::vector<ICar*> cars;
        if (owner && owner->tutorialCar())
            if (ICar* ours = Office::CarOf(owner->tutorialCar());
                ours && std::find(office->allCars.begin(), office->allCars.end(), ours) != office->allCars.end())
                cars.push_back(ours);
        cars.insert(cars.end(), office->allCars.begin(), office->allCars.end());
        for (ICar* car : cars) {
            auto* sell = car ? dynamic_cast<CarSellController*>(car->CarSellController()) : nullptr;
            if (!sell) continue;
            sell->ToSell(Tablet_PostPanel::kTutorialPrice);
            if (OnSale(car)) {
                engine::Debug::Log("Tutorial: the car is put on sale for the buyer");
                return true;
            }
        }
        return false;
    };

    tm->hooks.leaveComputer = [] {
        if (Computer* c = EventManager::Computer.IsSet() ? EventManager::Computer() : nullptr; c && c->isWorking)
            c->ExitComputer();
    };
    // A skipped tutorial leaves no half-sold car in the yard.
    tm->hooks.sellFirstCar = [] {
        Office* office = TheOffice();
        if (office && !office->allCars.empty() && office->allCars.front() && EventManager::OfficeEvents.SellCar.IsSet())
            EventManager::OfficeEvents.SellCar.Invoke(office->allCars.front());
    };
    tm->hooks.openTownSpawner = [] {
        if (auto* spawner = engine::FindObjectOfType<TownCarSpawner>(); spawner && !spawner->isOpening) spawner->Open();
    };

    // The wake-up spot: the caravan's door.
    auto* spawn = engine::CreateGameObject("TutorialPlayerSpawn");
    spawn->transform()->SetPosition({-3.0f, 0.2f, -11.0f});
    tm->officePlayerSpawnPoint = spawn->transform();
    if (engine::GameObject* office = engine::GameObject::Find("PlayerSpawn")) tm->officePlayerSpawnPoint = office->transform();
    if (engine::GameObject* bed = engine::GameObject::Find("CaravanBed")) tm->bedPos = bed->transform();
    if (engine::GameObject* desk = engine::GameObject::Find("ComputerDesk")) tm->computerPos = desk->transform();
    if (engine::GameObject* lift = engine::GameObject::Find("RepairLift1")) tm->repairPos = lift->transform();
    if (engine::GameObject* bay = engine::GameObject::Find("TuningBay")) tm->tuningPos = bay->transform();
    BuildTutorialLandmarks(*tm);
    FindTutorialButtons(*tm);

    // The player steps out of his car where a step asks it.
    tm->hooks.playerInCar = [] {
        engine::GameObject* player = EventManager::PlayerEvents.Player.get();
        return player && !player->activeSelf();
    };
    tm->hooks.leaveCar = [] {
        if (VQ::PlayerController* rig = VQ::PlayerController::Instance()) rig->ExitFromCar();
    };
    tm->hooks.handTablet = [] {
        PlayerInventory* inventory = EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
        if (inventory && inventory->tabletCount == 0) inventory->AddTablet();
    };
    // The shop at its cases, and closed again when the tutorial ends.
    tm->hooks.openShopAtCases = [] {
        if (UI_Manager* manager = EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr)
            manager->OpenIAPPanel(false);
    };
    tm->hooks.closeShop = [] {
        UI_Manager* manager = EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr;
        // Only a shop still open: closing hands the controls back to the player.
        if (manager && manager->miniPanels.IAPPanel && manager->miniPanels.IAPPanel->activeSelf()) manager->CloseIAPPanel();
    };
    return tm;
}

void WireTutorialSaver(TutorialManager& tm, GameSaver& saver) {
    // Without the tutorial a new game starts at the office like any other.
    if (!tm.skipTutorial)
        if (engine::GameObject* spawn = engine::GameObject::Find("TutorialPlayerSpawn"))
            saver.playerTutorialSP = spawn->transform();
    saver.tutorialManager = &tm;
}

}  // namespace scenekit
