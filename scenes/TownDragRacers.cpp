// The street racers of the town: one on each racer lot, by a painted parking
// box for his car, the manager three levels above them, and the entry panel
// with both cars, the stake and the strip.
#include <string>
#include <string_view>

#include "base/hub/OfficeEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "leisure/DragRaceCity.h"
#include "office/Office.h"
#include "scenes/DragRaceScenes.h"
#include "scenes/PeopleLooks.h"
#include "scenes/SceneKit.h"
#include "scenes/TownLayout.h"
#include "scenes/TradeKit.h"
#include "scenes/TradeViews.h"
#include "trading/CarInfoPanels.h"
#include "ui/panels/CarPanel.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// The entry panel shows each car as the auction does: no price of its own.
class AuctionCarView : public engine::MonoBehaviour, public ICarRecordView {
public:
    // Set by BuildEntryPanel right after the component is added; until then ShowRecord does
    // nothing.
    engine::Ref<CarInformationPanel> facts;
    void ShowRecord(const std::shared_ptr<CarData>& record) override {
        if (facts) facts->InitAuction(record);
    }
};

// The order here numbers the racers: south is 0, north-west 1 and north 2. That number becomes
// racerIndex and the racer's place in the manager's list, so moving an entry renumbers the racers.
constexpr const layout::Lot* kRacerLots[] = {
    &layout::Site("Racer spot south"),
    &layout::Site("Racer spot north-west"),
    &layout::Site("Racer spot north"),
};
// The parking spot is raised by this much, and the racer hung under it is lowered by the same
// amount.
constexpr float kRideHeight = 0.75f;  // m: a parked car's origin over the ground
// Measured along the spot's own x axis, so his side of the car turns with the lot's yaw.
constexpr float kRacerSide = 2.8f;    // m: the racer stands beside his car

// Asks the event hub on each call instead of keeping a pointer. The result is null while no office
// has registered, so callers must test it.
Office* TownOffice() { return EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr; }

void BuildEntryPanel(GameUi& ui) {
    // Without a parent for the screen there is no entry panel, but the racers, built before this
    // call, still stand in town.
    if (!ui.manager || !ui.manager->mainPanels) return;
    auto* panel = PanelUnder<DragRacePanel>(ui.manager->mainPanels->transform(), "DragRacePanel");
    panel->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.55f);
    panel->canvasGroup = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* p = panel->transform();
    Label("Title", p, T("ui_dragRace_title"), 52, kCenter, {0, 440}, {1200, 70})->fontStyle = engine::FontStyle::Bold;
    // Builds one half of the screen: a muted heading and a fact sheet, both centred on x. The two
    // calls mirror each other at -330 and 330, with "VS" between them. The returned adapter is
    // what the panel stores, so it never handles the fact sheet itself.
    auto side = [&](const char* name, const char* key, float x) {
        Label(std::string(name) + "Label", p, T(key), 30, kCenter, {x, 380}, {600, 44})->color = kMuted;
        CarInformationPanel* facts = BuildCarFacts(p, nullptr);
        facts->gameObject()->name = name;
        // Pins the sheet to the panel's centre first, so that the position below counts from there
        // and not from the anchors BuildCarFacts left.
        if (auto* rt = facts->GetComponent<engine::RectTransform>()) {
            rt->SetAnchors(kCenter, kCenter);
            rt->anchoredPosition = {x, 30};
        }
        auto* view = facts->gameObject()->AddComponent<AuctionCarView>();
        view->facts = facts;
        return view;
    };
    panel->myCarInfo = side("MyCar", "ui_dragRace_yourCar", -330);
    panel->aiCarInfo = side("RacerCar", "ui_dragRace_racerCar", 330);
    Label("VS", p, "VS", 56, kCenter, {0, 30}, {60, 70})->color = kOrange;
    auto* band = Box("Stake", p, kCenter, {0, -330}, {1260, 90});
    Label("StakeKey", band->transform(), T("ui_dragRace_bet"), 28, kCenter, {-460, 0}, {300, 50},
          engine::TextAnchor::MiddleLeft)
        ->color = kMuted;
    // Starts empty, as does the strip's name below; the panel keeps both labels so that it can
    // fill them in.
    panel->betText = Label("Bet", band->transform(), "", 36, kCenter, {-150, 0}, {320, 50});
    panel->betText->color = kGreen;
    Label("MapKey", band->transform(), T("ui_dragRace_map"), 28, kCenter, {150, 0}, {200, 50},
          engine::TextAnchor::MiddleLeft)
        ->color = kMuted;
    panel->mapText = Label("Map", band->transform(), "", 30, kCenter, {420, 0}, {300, 50});
    // The button callbacks hold this reference and test it before each call, instead of keeping
    // the raw pointer.
    engine::Ref<DragRacePanel> self(panel);
    panel->raceBttn = Action("Race", p, T("ui_dragRace_race"), {170, -440}, {320, 80}, kOrange, [self] {
        if (self) self->EnterDragRace();
    });
    Action("Back", p, T("pause_back"), {-170, -440}, {320, 80}, kSecondary, [self] {
        if (self) self->Back();
    });
    // Registered last, once all the widgets above are assigned, so the manager never lists a
    // half-built panel.
    ui.manager->AllPanels.push_back(panel);
}

}  // namespace

// Builds the manager first, since each racer is handed a pointer to it, then the racers, then the
// screen. The car data, the config and the strips are loaded once and shared by all the racers.
void BuildTownDragRacers(GameUi& ui) {
    auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    auto config = HC_DragRace::LoadOrDefault();
    auto strips = DragRaceSceneScriptableObject::Default();

    auto* root = engine::CreateGameObject("DragRaceCityManager");
    auto* manager = root->AddComponent<DragRaceCityManager>();
    // The car data may fail to load; the manager then gets a null creator and each racer a null
    // carsData.
    manager->carCreator = cars ? cars->carCreator : nullptr;
    // The office is looked up when a car moves, not now, so it may register after this builder has
    // run. With no office the call does nothing.
    manager->addCarToOffice = [](ICar* car) {
        if (Office* o = TownOffice()) o->AddCarAfterDragRace(car);
    };
    manager->removeCarFromOffice = [](ICar* car) {
        if (Office* o = TownOffice()) o->RemoveCarForDragRace(car);
    };
    auto* spots = engine::CreateGameObject("RacerSpots", root->transform());
    int index = 0;
    for (const layout::Lot* lot : kRacerLots) {
        const layout::Point& car = lot->At("Car");
        // This is the origin of the parked car, not a point on the ground: y is 0.75. The paint
        // below takes only x and z from it.
        const Vector3 at(car.x, kRideHeight, car.z);
        auto* spot = engine::CreateGameObject("RacerParking" + std::to_string(index), spots->transform());
        // The spot carries the lot's yaw, and the racer parented to it inherits that.
        spot->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(Vector3(0, car.yaw, 0)));
        // The painted box the racer's car stands in (nothing solid: the box test looks for cars only).
        Block("RacerBay" + std::to_string(index), {3.2f, 0.02f, 6.2f}, {at.x, 0.01f, at.z}, Color(0.92f, 0.86f, 0.2f),
              nullptr, false);
        // 0.4 m smaller than the yellow slab both ways, which leaves a 0.2 m painted border. Its
        // top is at 0.012 + 0.0125 = 0.0245 against 0.02 for the yellow one, so the dark inside
        // shows on top.
        Block("RacerBayInner" + std::to_string(index), {2.8f, 0.025f, 5.8f}, {at.x, 0.012f, at.z},
              Color(0.2f, 0.2f, 0.22f), nullptr, false);

        PersonFigure f = BuildPersonFigure(("StreetRacer" + std::to_string(index)).c_str(), spot->transform());
        engine::GameObject* man = f.root;
        // Undoes the spot's height: 0.75 - 0.75 puts the figure's root at ground level.
        man->transform()->SetLocalPosition({kRacerSide, -kRideHeight, 0});
        // A quarter turn from the spot's heading, so he stands square to the car's side.
        man->transform()->SetLocalRotation(engine::Quaternion::Euler(Vector3(0, -90, 0)));
        // A racing jacket over the look.
        auto* jacket = engine::CreateMeshObject("Jacket", engine::Mesh::CreateCapsule(0.22f, 0.7f, 12),
                                                Color(0.85f, 0.12f, 0.1f), man->transform());
        jacket->transform()->SetLocalPosition({0, 1.1f, 0});
        man->layer = GameLayers::Interact;
        auto* hit = man->AddComponent<engine::BoxCollider>();
        // A trigger can be found by the interact test without blocking anyone's way. At 2.3 m high
        // and centred at 1.15 it reaches exactly from the ground up.
        hit->SetIsTrigger(true);
        hit->SetSize({0.8f, 2.3f, 0.7f});
        hit->SetCenter({0, 1.15f, 0});
        auto* racer = man->AddComponent<DragRaceStreetRacerController>();
        racer->racerIndex = index;
        racer->dragRaceConfig = config;
        racer->carsData = cars;
        racer->dragRaceSceneSo = strips;
        racer->dragRaceCityManager = manager;
        // Called only after the index, config, data and manager are set, so that it can draw on
        // them.
        racer->ApplyRemoteConfig();
        // Added while the loop counts up, so a racer's place in this list equals his racerIndex.
        manager->dragRaceStreetRacers.emplace_back(racer);
        man->SetActive(false);  // hidden until the load or a night gives him a car
        ++index;
    }
    BuildEntryPanel(ui);
}

}  // namespace scenekit
