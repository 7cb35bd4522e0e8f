// The tracks: the gate on the town's west lot with its entry panel, the
// top-speed straight with its run-off and the drift loop with wide bends.
// The track scenes hold the driving rig, the car pool, the in-game UI with
// the pause screen's way back, and the manager that brings the car.
#include "scenes/TrackScenes.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/hub/PlayerEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/PoolManager.h"
#include "driving/ground/GroundDetection.h"
#include "driving/player/CarManager.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "leisure/TopSpeedPist.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "scenes/KeyDriver.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/cars/PlayerRig.h"
#include "services/CarAreaBase.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/FirstPerson.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using VQ::GroundType;

namespace scenekit {

namespace {

constexpr float kCarY = 0.75f;  // a car's pivot above the ground
const Color kAsphalt(0.17f, 0.17f, 0.19f), kGravel(0.55f, 0.51f, 0.44f), kGrass(0.3f, 0.45f, 0.25f);
const Color kTyres(0.08f, 0.08f, 0.09f), kKerbRed(0.82f, 0.16f, 0.14f), kWhite(0.94f, 0.94f, 0.92f);

// A flat slab whose top is at `top`, turned `yaw` degrees, with its ground
// type for the wheels and the tag that keeps driving over it from counting as a hit.
engine::GameObject* Slab(const std::string& name, const char* tag, GroundType type, Vector2 centre, Vector2 size,
                         float top, const Color& colour, float yaw = 0, float thickness = 0.1f) {
    const Vector3 box(size.x, thickness, size.y);
    auto* go = engine::CreateMeshObject(name, engine::Mesh::CreateBox(box), colour);
    go->tag = tag;
    go->transform()->SetPositionAndRotation({centre.x, top - thickness * 0.5f, centre.y}, Quaternion::Euler(0, yaw, 0));
    go->AddComponent<engine::BoxCollider>()->SetSize(box);
    go->AddComponent<VQ::ObjectGroundEntity>()->GroundType = type;
    return go;
}

// A wall of stacked tyres: solid and taller than a wheel can climb, so a car
// stops against it (with no damage on a track).
void TyreWall(const std::string& name, Vector2 centre, float length, float yaw) {
    auto* go = Block(name, {length, 1.6f, 1.2f}, {centre.x, 0.8f, centre.y}, kTyres);
    go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
}

// The rig that drives, the manager of the car map and the pool that places cars.
void TrackRig() {
    engine::CreateGameObject("PoolManager")->AddComponent<PoolManager>();
    RegisterPlayerRigTemplates();
    VQ::PlayerController::GetOrCreatePlayerController();
    if (!engine::FindObjectOfType<VQ::CarManager>(true))
        engine::CreateGameObject("CarManager")->AddComponent<VQ::CarManager>();
}

// The catalogue's first car, for a track opened without the gate.
std::shared_ptr<CarData> StandInCar() {
    auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    if (!cars) return nullptr;
    cartemplates::AssignTemplates(*cars);
    for (const auto& e : cars->cars)
        if (e) return std::make_shared<CarData>(*e);
    return nullptr;
}

GameUi TrackUi(const char* name, const Color& sky) {
    EnsurePersistentServices();
    BuildWorld(name, sky, Vector3(0, 3, -12), false);
    VQ::GroundDetection::CreateDefault();
    GameUi ui = BuildGameUi(GameMode::TopSpeed);
    BuildTownUiExtras(ui);
    return ui;
}

// Test hooks for the window: CARLOT_SCRIPTED_UI "gate=top" (or "gate=drift")
// drives the yard's east car out and in under the gate with the keys, gets
// out, presses E at the booth and clicks the track's button; on the track
// "track=run" holds the throttle until the 0-100 time shows (or 40 s), "track=top"
// looks down on the track from high above and "track=back" takes the pause
// screen's Back to Town.
engine::Coroutine TapKey(engine::Key k) {
    engine::Input::InjectKey(k, true);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    engine::Input::InjectKey(k, false);
    for (int f = 0; f < 4; ++f) co_await engine::NextFrame();
}

engine::Coroutine ClickShown(const std::string& name) {
    engine::Button* button = nullptr;
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->activeInHierarchy() && b->gameObject()->name == name) button = b;
    if (!button) {
        engine::Debug::LogError("Track hook: no shown button " + name);
        co_return;
    }
    const engine::Rect r = engine::UI::GetScreenRect(button);
    engine::Input::InjectMouseMove({r.x + r.width / 2, r.y + r.height / 2});
    co_await engine::NextFrame();
    engine::Input::InjectMouseButton(0, true);
    co_await engine::NextFrame();
    engine::Input::InjectMouseButton(0, false);
    for (int f = 0; f < 6; ++f) co_await engine::NextFrame();
}

// Follows `route` on the keys until within `reach` m of its last point (90 s
// at most), then brakes to a stop.
engine::Coroutine DriveRoute(engine::Ref<VQ::CarController> v, std::vector<DrivePoint> route, float reach) {
    using engine::Input;
    using engine::Key;
    if (!v) co_return;
    KeyDriver driver(v.get(), std::move(route), reach);
    bool arrived = false;
    for (float t = 0; v && t < 90.0f && !arrived; t += engine::Time::deltaTime) {
        arrived = driver.Step(engine::Time::deltaTime) == KeyDriver::Result::Arrived;
        if (!arrived) co_await engine::NextFrame();
    }
    if (!v) co_return;
    if (!arrived) engine::Debug::LogError("Track gate: the drive stopped short, at " + driver.Where());
    KeyDriver::Release();
    // In reverse the brake is the other pedal.
    const Key brake = v->CurrentGear() < 0 ? Key::W : Key::S;
    Input::InjectKey(brake, true);
    for (int f = 0; v && f < 400 && v->CurrentSpeed() > 0.2f; ++f) co_await engine::NextFrame();
    Input::InjectKey(brake, false);
    if (v)
        engine::Debug::Log("Track gate: drove to " + std::to_string((int)v->transform()->position().x) + ", " +
                           std::to_string((int)v->transform()->position().z));
}

class ScriptedGate : public ScriptedHook {
public:
    engine::Ref<TopSpeedPistEntryer> gate;

private:
    engine::Coroutine Run() override {
        while (GameLoading()) co_await engine::NextFrame();
        co_await engine::WaitForSeconds(1.0f);
        const std::vector<std::string> tracks = ScriptedSteps(script, "gate=");
        BaseCar* car = EastmostCar();
        if (!gate || !car || tracks.empty()) co_return;
        // Back from the track, the game goes on without another trip.
        for (BaseCar* c : engine::FindObjectsOfType<BaseCar>())
            if (c->GetCarData() && engine::PlayerPrefs::HasKey(TopSpeedPistManager::TopSpeedKey(*c->GetCarData()))) {
                engine::Debug::Log("Track gate: back in town, cash " + std::to_string((int)Cash()));
                co_return;
            }
        for (int f = 0; f < 300 && !car->CarStateMachine()->IsIdle(); ++f) co_await engine::NextFrame();
        if (auto* door = car->CarSettings() ? car->CarSettings()->enterDoor.get() : nullptr) door->OnInteract();
        co_await engine::NextFrame();
        engine::Ref<VQ::CarController> v = car->GetComponentInChildren<VQ::CarController>();
        const Vector3 in = gate->carTrigger->transform()->position();
        // Out of the yard, west along the road's near lane, and a wide turn
        // in under the arch so the car comes up to the barrier straight.
        std::vector<DrivePoint> route = {{Vector3(18, 0, 2.5f), 8},
                                         {Vector3(-40, 0, 2.0f), 12},
                                         {Vector3(in.x + 8, 0, 2.0f), 8},
                                         {Vector3(in.x + 1.5f, 0, in.z - 7.0f), 4},
                                         {Vector3(in.x, 0, in.z - 3.5f), 3},
                                         {Vector3(in.x, 0, in.z + 0.5f), 2.5f}};
        co_await DriveRoute(v, std::move(route), 1.0f);
        co_await TapKey(engine::Key::F);
        co_await engine::WaitForSeconds(0.5f);
        // At the booth, facing it, and E.
        if (engine::GameObject* player = EventManager::PlayerEvents.Player.get()) {
            const Vector3 booth = gate->transform()->position();
            player->transform()->SetPosition(booth + Vector3(-2.0f, -1.0f, 0));
            if (auto* look = player->GetComponentInChildren<FirstPersonLook>()) look->rotation = {90.0f, -5.0f};
        }
        co_await engine::WaitForSeconds(0.5f);
        engine::Debug::Log("Track gate: car in the gate " +
                           std::string(gate->carTrigger->triggerCar.get() == static_cast<ICar*>(car) ? "yes" : "no") +
                           ", cash " + std::to_string((int)Cash()));
        co_await TapKey(engine::Key::E);
        co_await engine::WaitForSeconds(0.5f);
        co_await ClickShown(tracks.front() == "drift" ? "Drift" : "TopSpeed");
    }
};

class ScriptedTrack : public ScriptedHook {
public:
    engine::Ref<PistCarSpawner> manager;

private:
    engine::Coroutine Run() override {
        while (manager && !manager->Seated()) co_await engine::NextFrame();
        co_await engine::WaitForSeconds(0.5f);
        if (!manager) co_return;
        for (const std::string& step : ScriptedSteps(script, "track=")) {
            if (step == "run") {
                auto* timed = dynamic_cast<TopSpeedPistManager*>(manager.get());
                engine::Input::InjectKey(engine::Key::W, true);
                for (float t = 0; t < 40.0f && !(timed && timed->oneTo100Record > 0); t += engine::Time::deltaTime)
                    co_await engine::NextFrame();
                co_await engine::WaitForSeconds(1.0f);
                engine::Input::InjectKey(engine::Key::W, false);
                if (timed)
                    engine::Debug::Log("Track: 0-100 " + TopSpeedPistManager::OneTo100Text(timed->oneTo100Record) +
                                       ", top " + TopSpeedPistManager::TopSpeedText(timed->topSpeedRecord) + " km/h");
            } else if (step == "top") {
                auto* camGo = engine::CreateGameObject("OverheadCamera");
                auto* cam = camGo->AddComponent<engine::Camera>();
                cam->depth = 50;
                cam->farClipPlane = 1000;
                const bool loop = dynamic_cast<DriftMapPistManager*>(manager.get()) != nullptr;
                camGo->transform()->SetPosition(loop ? Vector3(0, 190, -60) : Vector3(0, 60, -40));
                camGo->transform()->LookAt(loop ? Vector3(0, 0, 0) : Vector3(0, 0, 90));
            } else if (step == "back") {
                co_await TapKey(engine::Key::Escape);
                co_await ClickShown("TurnCity");
            }
            engine::Debug::Log("Track hook: " + step);
        }
    }
};

template <class M>
M* TrackManager(GameUi& ui, const Vector3& start, float yaw) {
    auto* go = engine::CreateGameObject("PistManager");
    auto* startPos = engine::CreateGameObject("StartPosition", go->transform());
    startPos->transform()->SetPositionAndRotation(start, Quaternion::Euler(0, yaw, 0));
    TrackRig();
    M* manager = go->AddComponent<M>();
    manager->myStartPos = startPos->transform();
    manager->fallbackData = StandInCar();
    if (ui.manager) ui.manager->pistRespawnPoint = startPos->transform();
    if (auto* hook = AddScriptedHook<ScriptedTrack>("ScriptedTrack", "track=")) hook->manager = manager;
    return manager;
}

// A record line of the top-speed HUD: hidden until the first record.
engine::GameObject* RecordPanel(engine::Transform* parent, const char* name, const char* key, float y,
                                engine::Ref<engine::Text>& value) {
    auto* box = Panel(name, parent, {0, 1}, {190, y}, {340, 96}, palette::kPanel);
    Label("Title", box->transform(), T(key), 24, kCenter, {0, 24}, {320, 34})->color = palette::kTextSecondary;
    value = Label("Value", box->transform(), "", 40, kCenter, {0, -14}, {320, 50});
    box->gameObject()->SetActive(false);
    return box->gameObject();
}

}  // namespace

// --- the gate in town ---

void BuildTrackGate(GameUi& ui) {
    constexpr const layout::Lot* lot = &layout::Site("Track gate");
    const layout::Point& arch = lot->At("Arch");
    const layout::Point& trigAt = lot->At("CarTrigger");
    const layout::Point& boothAt = lot->At("Booth");
    const float cx = arch.x;
    auto* root = engine::CreateGameObject("TrackGate");
    // The drive in from the road, under the arch, to the barrier.
    Slab("TrackGate Drive", "Road", GroundType::Asphalt, {cx, (lot->minZ + lot->maxZ) * 0.5f - 1.0f},
         {9, lot->maxZ - lot->minZ + 2.0f}, 0.02f, kAsphalt);
    const float archZ = arch.z;
    for (float side : {-1.0f, 1.0f})
        Block("TrackGate Post", {0.6f, 5.0f, 0.6f}, {cx + side * 5.2f, 2.5f, archZ}, Color(0.85f, 0.2f, 0.15f),
              root->transform());
    auto* sign = Block("TrackGate Sign", {11.0f, 1.4f, 0.3f}, {cx, 5.4f, archZ}, Color(0.12f, 0.12f, 0.14f),
                       root->transform(), false);
    SignText(sign, {11.0f, 1.4f, 0.3f}, T("toppist_gate_sign"), Color(0.96f, 0.8f, 0.2f), true);
    Block("TrackGate Barrier", {8.0f, 0.15f, 0.15f}, {cx, 1.0f, archZ + 0.6f}, kWhite, root->transform());
    for (float side : {-1.0f, 1.0f})
        Block("TrackGate Fence", {0.3f, 1.6f, lot->maxZ - lot->minZ - 4.0f},
              {cx + side * 9.5f, 0.8f, (lot->minZ + lot->maxZ) * 0.5f + 1.0f}, Color(0.5f, 0.5f, 0.52f),
              root->transform());

    // The car stands in the trigger; the player talks to the ticket booth beside it.
    auto* trig = engine::CreateGameObject("TrackGate CarTrigger", root->transform());
    trig->transform()->SetPosition({trigAt.x, 1.0f, trigAt.z});
    auto* box = trig->AddComponent<engine::BoxCollider>();
    box->SetSize({6.0f, 2.0f, 8.0f});
    box->SetIsTrigger(true);
    auto* booth = Block("TrackGate Booth", {2.0f, 2.4f, 2.0f}, {boothAt.x, 1.2f, boothAt.z},
                        Color(0.9f, 0.88f, 0.8f), root->transform());
    booth->layer = GameLayers::Interact;
    auto* gate = booth->AddComponent<TopSpeedPistEntryer>();
    gate->carTrigger = trig->AddComponent<CarTrigger>();
    Block("TrackGate BoothRoof", {2.6f, 0.2f, 2.6f}, {boothAt.x, 2.5f, boothAt.z}, Color(0.85f, 0.2f, 0.15f),
          root->transform(), false);

    if (!ui.manager || !ui.manager->mainPanels) return;
    auto* panel = PanelUnder<TopSpeedSelectPanel>(ui.manager->mainPanels->transform(), "TopPistEntryPanel");
    panel->panelID = BaseUIPanel::PanelID::TopPistEntryPanel;
    panel->inputType = InputManager::InputType::GameUI;
    panel->showCursor = true;
    auto* card = Panel("Box", panel->transform(), kCenter, {0, 0}, {900, 600}, palette::kPanel);
    panel->canvasGroup = card->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* c = card->transform();
    Label("Title", c, T("toppist_title"), 52, kCenter, {0, 230}, {840, 70});
    Label("Desc", c, T("toppist_desc"), 28, kCenter, {0, 150}, {820, 80})->color = palette::kTextSecondary;
    Label("PriceTitle", c, T("toppist_entry_price"), 30, kCenter, {-120, 60}, {360, 50},
          engine::TextAnchor::MiddleRight);
    panel->entryPriceText = Label("Price", c, "", 40, kCenter, {120, 60}, {320, 56}, engine::TextAnchor::MiddleLeft);
    engine::Ref<TopSpeedSelectPanel> self(panel);
    ButtonWidget("TopSpeed", c, T("toppist_top_speed"), kCenter, {-200, -70}, {360, 90}, [self] {
        if (self) self->TopSpeedMapButton();
    });
    ButtonWidget("Drift", c, T("toppist_drift"), kCenter, {200, -70}, {360, 90}, [self] {
        if (self) self->TopSpeedDriftMapButton();
    });
    ButtonWidget("Back", c, T("toppist_back"), kCenter, {0, -220}, {280, 72}, [self] {
        if (self) self->Back();
    });
    ui.manager->AllPanels.emplace_back(panel);
    if (auto* hook = AddScriptedHook<ScriptedGate>("ScriptedGate", "gate=")) hook->gate = gate;
}

}  // namespace scenekit

namespace scenes {

using scenekit::Slab;
using scenekit::TrackFigures;

void BuildTopSpeed() {
    scenekit::GameUi ui = scenekit::TrackUi("TopSpeed", Color(0.35f, 0.33f, 0.30f));
    const float len = TrackFigures::kStraightLength, w = TrackFigures::kStraightWidth;
    const float runOff = TrackFigures::kRunOffWidth, trap = TrackFigures::kRunOffEnd;
    const float from = -60.0f, total = len - from + trap;
    // Grass under all, the asphalt straight, gravel run-off along both sides and past the end.
    Slab("Grass", "Ground", GroundType::Ground, {0, from + total * 0.5f}, {w + 2 * runOff + 80, total + 80}, 0.0f,
         scenekit::kGrass, 0, 1.0f);
    Slab("Straight", "Road", GroundType::Asphalt, {0, (from + len) * 0.5f}, {w, len - from}, 0.03f, scenekit::kAsphalt);
    for (float side : {-1.0f, 1.0f})
        Slab("RunOff", "Ground", GroundType::Gravel, {side * (w + runOff) * 0.5f, (from + len) * 0.5f},
             {runOff, len - from}, 0.02f, scenekit::kGravel);
    Slab("GravelTrap", "Ground", GroundType::Gravel, {0, len + trap * 0.5f}, {w + 2 * runOff, trap}, 0.02f,
         scenekit::kGravel);
    // Tyre walls beyond the run-off, and the end wall past the trap.
    const float wallX = w * 0.5f + runOff + 1.0f;
    for (float side : {-1.0f, 1.0f})
        for (float z = from; z < len + trap; z += 100.0f)
            scenekit::TyreWall("TyreWall", {side * wallX, z + 50.0f}, 100.0f, 90.0f);
    scenekit::TyreWall("EndWall", {0, len + trap + 1.0f}, 2 * wallX, 0.0f);
    scenekit::TyreWall("BackWall", {0, from - 1.0f}, 2 * wallX, 0.0f);
    // Lines: the start, then a board every 200 m along the left side.
    scenekit::Block("StartLine", {w, 0.02f, 0.8f}, {0, 0.04f, 4.0f}, scenekit::kWhite, nullptr, false);
    for (float side : {-1.0f, 1.0f})
        scenekit::Block("EdgeLine", {0.3f, 0.02f, len - from}, {side * (w * 0.5f - 0.6f), 0.04f, (from + len) * 0.5f},
                        scenekit::kWhite, nullptr, false);
    for (int m = 200; m < (int)len; m += 200) {
        auto* board = scenekit::Block("Board" + std::to_string(m), {2.4f, 1.2f, 0.1f},
                                      {-(w * 0.5f + 4.0f), 2.0f, (float)m}, scenekit::kWhite, nullptr, false);
        scenekit::SignText(board, {2.4f, 1.2f, 0.1f}, std::to_string(m) + " m", Color(0.1f, 0.1f, 0.1f), true);
        scenekit::Block("BoardPost", {0.15f, 1.4f, 0.15f}, {-(w * 0.5f + 4.0f), 0.7f, (float)m},
                        Color(0.4f, 0.4f, 0.4f), nullptr, false);
    }
    // A stand by the start, clear of the walls.
    scenekit::Block("Grandstand", {6.0f, 4.0f, 40.0f}, {wallX + 8.0f, 2.0f, 10.0f}, Color(0.6f, 0.62f, 0.66f));
    scenekit::Block("GrandstandRoof", {8.0f, 0.3f, 42.0f}, {wallX + 7.0f, 6.0f, 10.0f}, Color(0.85f, 0.2f, 0.15f),
                    nullptr, false);

    auto* manager = scenekit::TrackManager<TopSpeedPistManager>(ui, {0, scenekit::kCarY, 0}, 0.0f);
    engine::Transform* hud = ui.manager && ui.manager->mainPanels ? ui.manager->mainPanels->transform() : nullptr;
    if (hud) {
        manager->topSpeedPanel =
            scenekit::RecordPanel(hud, "TopSpeedPanel", "toppist_record_speed", -250, manager->topSpeedRecordText);
        manager->oneTo100Panel =
            scenekit::RecordPanel(hud, "OneTo100Panel", "toppist_record_0_100", -360, manager->oneTo100Text);
    }
}

void BuildTopSpeed2() {
    scenekit::GameUi ui = scenekit::TrackUi("TopSpeed2", Color(0.30f, 0.36f, 0.40f));
    const float half = TrackFigures::kLoopStraight * 0.5f, r = TrackFigures::kLoopRadius;
    const float w = TrackFigures::kLoopWidth, outer = r + w * 0.5f + 18.0f;
    Slab("Grass", "Ground", GroundType::Ground, {0, 0}, {2 * (half + outer) + 40, 2 * outer + 40}, 0.0f,
         scenekit::kGrass, 0, 1.0f);
    // The two straights, and each bend as a fan of short segments.
    for (float side : {-1.0f, 1.0f})
        Slab("LoopStraight", "Road", GroundType::Asphalt, {0, side * r}, {2 * half + 2, w}, 0.03f, scenekit::kAsphalt);
    constexpr int kSegments = 18;
    const float pi = 3.14159265f, step = pi / kSegments;
    const float segLen = 2.0f * (r + w * 0.5f) * std::tan(step * 0.5f) + 0.6f;
    for (int end = -1; end <= 1; end += 2)
        for (int i = 0; i < kSegments; ++i) {
            // Angle about the bend's centre, from the south straight round to the north one.
            const float a = -pi * 0.5f + step * ((float)i + 0.5f);
            const float x = end * (half + r * std::cos(a)), z = r * std::sin(a);
            const float yaw = -end * a * 180.0f / pi;
            Slab("LoopBend", "Road", GroundType::Asphalt, {x, z}, {w, segLen}, 0.03f, scenekit::kAsphalt, yaw);
            // Kerbs on the inside of the bend, red and white.
            const float kx = end * (half + (r - w * 0.5f - 0.5f) * std::cos(a)), kz = (r - w * 0.5f - 0.5f) * std::sin(a);
            auto* kerb = scenekit::Block("Kerb", {1.0f, 0.05f, segLen * (r - w * 0.5f) / (r + w * 0.5f)},
                                         {kx, 0.04f, kz}, i % 2 ? scenekit::kWhite : scenekit::kKerbRed, nullptr, false);
            kerb->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        }
    // A tyre wall round the whole loop, well clear of the asphalt.
    const float wx = half + outer, wz = outer;
    for (float side : {-1.0f, 1.0f}) {
        scenekit::TyreWall("TyreWall", {0, side * wz}, 2 * wx, 0.0f);
        scenekit::TyreWall("TyreWall", {side * wx, 0}, 2 * wz, 90.0f);
    }
    scenekit::Block("StartLine", {0.8f, 0.02f, w}, {-half + 10.0f, 0.04f, -r}, scenekit::kWhite, nullptr, false);
    scenekit::Block("Pits", {30.0f, 3.5f, 6.0f}, {0, 1.75f, -wz + 6.0f}, Color(0.6f, 0.62f, 0.66f));
    // East along the south straight, the bends to the left.
    scenekit::TrackManager<DriftMapPistManager>(ui, {-half + 4.0f, scenekit::kCarY, -r}, 90.0f);
}

}  // namespace scenes
