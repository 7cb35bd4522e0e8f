/*
 * Builds a ring road with a looped path of waypoints, puts three computer-driven cars on and
 * beside it, and sets up switchable cameras and a player rig. At run time the key component
 * chooses which small camera is on, while the rig moves keyboard control and those cameras to
 * whichever car it is given. Both work through the same car manager, whose current camera is null
 * while the scene's own view is showing.
 */
#include "scenes/test_scene/TestTrack.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "model/cars/CarsData.h"
#include "driving/ai/AIControl.h"
#include "driving/damage/VehicleDamageController.h"
#include "driving/player/CarCams.h"
#include "driving/player/CarManager.h"
#include "driving/player/GameController.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "scenes/cars/CarEffectsKit.h"
#include "scenes/cars/CarTemplates.h"

namespace scenes {
using namespace engine;

void TestSceneCameraKeys::Update() {
    if (Input::GetKeyDown(Key::C)) NextCamera();
    if (Input::GetKeyDown(Key::V)) SceneView();
}

// With no current camera the manager starts from its first choice, otherwise it steps on. The
// orbit and seat cameras are attached to the manager's present car on each switch, so they also
// follow after the rig has changed cars. The follow camera stays under the manager.
void TestSceneCameraKeys::NextCamera() {
    VQ::CarManager* m = manager.get();
    if (!m) return;
    VQ::CarCam* cam = m->currentCam ? m->NextCam() : m->StartCam();
    if (!cam) return;
    Transform* body = m->car() ? m->car()->GetTransform() : nullptr;
    if (body && (cam == orbit.get() || cam == seat.get())) {
        Transform* at = body;
        if (cam == seat.get()) {
            auto* car = body->gameObject()->GetComponent<VQ::CarController>();
            // The car's own first-person point takes precedence over a child named SeatEye. The
            // child is created only when neither exists, and the lookup by name finds it again on
            // later presses, so one car does not collect several.
            Transform* eye = body->Find("SeatEye");
            if (car && car->FirstPersonCameraPos) eye = car->FirstPersonCameraPos.get();
            if (!eye) {
                eye = CreateGameObject("SeatEye", body)->transform();
                eye->SetLocalPosition({-0.35f, 1.1f, 0.1f});
            }
            at = eye;
        }
        // False keeps the local pose instead of the world pose, so the camera is carried to the
        // new parent. Init comes afterwards because it sets the pose relative to that parent.
        cam->transform()->SetParent(at, false);
        cam->Init(m->car());  // its pose on the new parent
    }
    // SmallCamera leaves its object inactive, so selecting a camera is not enough to show it.
    cam->gameObject()->SetActive(true);
}

// Switching the small camera off uncovers the scene's camera, which is drawn beneath it. Clearing
// currentCam makes the next C begin with StartCam again.
void TestSceneCameraKeys::SceneView() {
    VQ::CarManager* m = manager.get();
    if (!m || !m->currentCam) return;
    m->currentCam->gameObject()->SetActive(false);
    m->currentCam = nullptr;
}

void TestSceneTrackView::Start() {
    // The lambda takes the Ref as a parameter and captures nothing: parameters are copied into the
    // coroutine's frame, while captures would be lost with the temporary lambda before the wait
    // ends. The Ref is tested after the wait because the component may have gone by then.
    if (!overhead)
        StartCoroutine([](engine::Ref<TestSceneCameraKeys> keys) -> Coroutine {
            co_await WaitForSeconds(1.0f);
            if (keys) keys->NextCamera();
        }(GetComponent<TestSceneCameraKeys>()));
}

// From this height the centre is about 69 m away, where the scene's fog of density 0.025 would
// leave roughly 5 percent of the colour. Writing the pose in LateUpdate puts it after the frame's
// Update calls.
void TestSceneTrackView::LateUpdate() {
    if (overhead) RenderSettings::fog = false;  // the far side of the track in the picture
    Camera* cam = overhead ? Camera::main() : nullptr;
    if (!cam) return;
    cam->transform()->SetPosition({0, 48, -50});
    cam->transform()->LookAt({0, 0, 0});
}

// Fails only when the base class refuses the vehicle. A vehicle without a car controller is
// accepted, but the keys and cameras are left as they were.
bool TestSceneDriverRig::Initialize(VQ::VehicleController* vehicle) {
    if (!VQ::InitializePlayer::Initialize(vehicle)) return false;
    VQ::CarController* car = carController();
    if (!car) return true;
    car->IsPlayerVehicle = true;
    if (TestSceneKeyboardControl* k = keys.get()) {
        k->car = car;
        // A computer driver keeps its car: the player rides along.
        if (!car->GetComponent<VQ::BaseAIControl>()) car->SetCarControl(k);
    }
    if (VQ::CarManager* m = manager.get()) {
        // The link is reused when the car already has one, as the player's first car does from
        // BuildTestSceneTrack, so returning to a car adds no second link.
        auto* link = car->GetComponent<TestSceneCarLink>();
        if (!link) {
            link = car->gameObject()->AddComponent<TestSceneCarLink>();
            link->car = car;
        }
        // The old camera is put out before the new car is registered, and the null lets the next C
        // start afresh with the cameras attached to the new car.
        if (VQ::CarCam* cam = m->currentCam.get()) cam->gameObject()->SetActive(false);
        m->currentCam = nullptr;
        m->RegisterCar(link);
    }
    return true;
}

void TestSceneDriverRig::Uninitialize() {
    if (VQ::CarController* car = carController()) {
        car->IsPlayerVehicle = false;
        // Only this rig's own keys are taken off; a computer driver's control stays in place. The
        // cast is needed for the comparison because the keyboard class has two bases and its
        // ICarControl part has its own address.
        if (keys && car->CarControl() == static_cast<VQ::ICarControl*>(keys.get())) car->SetCarControl(nullptr);
    }
    if (VQ::CarManager* m = manager.get()) m->DeRegisterCar();
    VQ::InitializePlayer::Uninitialize();
}

namespace {

// Angle 0 is east (+x) and a quarter turn is north (+z), so growing angles run counter-clockwise
// seen from above. OnRing(pi) is (-30, 0, 0).
Vector3 OnRing(float angle, float radius = kTestTrackRadius) { return {radius * std::cos(angle), 0, radius * std::sin(angle)}; }

// A car of the scene's catalogue with effects and sounds, driven by `Driver`.
template <class Driver>
Driver* ComputerCar(const char* name, const CarData& record, const Vector3& at, float yaw,
                    std::shared_ptr<VQ::BaseAIConfigAsset> settings) {
    // The given point is on the ground; the car is created 0.62 above it, the same height as the
    // player's car.
    VQ::CarController* car = VQ::CreateDrivableCar(record, at + Vector3(0, 0.62f, 0), Quaternion::Euler(0, yaw, 0), nullptr,
                                                   cartemplates::FrameOf(cartemplates::ShapeFor(record.type)));
    car->gameObject()->name = name;
    car->fuelValue = 100;
    car->Engine.EnableBoost = true;
    car->BoostAmount = 3;
    cartemplates::FitCarEffects(car->gameObject(), car->transform(), {{0.4f, 0.3f, -2.3f}, {-0.4f, 0.3f, -2.3f}},
                                {0, 0.9f, 1.5f});
    cartemplates::FitCarSounds(car->gameObject());
    auto* driver = car->gameObject()->AddComponent<Driver>();
    driver->AIConfigAsset = std::move(settings);
    return driver;
}

// The camera logic sits on the outer object and the lens on a child, so the two have separate
// transforms. The whole is left inactive until NextCamera turns it on.
template <class Cam>
Cam* SmallCamera(const char* name, VQ::CarManager* manager, bool outside) {
    GameObject* go = CreateGameObject(name, manager->transform());
    auto* cam = go->AddComponent<Cam>();
    cam->isOutCam = outside;
    GameObject* lens = CreateGameObject("Lens", go->transform());
    auto* camera = lens->AddComponent<Camera>();
    camera->depth = 5;  // over the scene's own view
    camera->fieldOfView = 60;
    camera->farClipPlane = 300;
    lens->AddComponent<VQ::CameraNoise>();
    go->SetActive(false);
    return cam;
}

}  // namespace

TestSceneTrack BuildTestSceneTrack(const TestSceneVehicles& vehicles) {
    TestSceneTrack track;
    // The road: flat dark slabs between the waypoints.
    GameObject* pathGo = CreateGameObject("AITrack");
    // The object stays inactive until its waypoints are filled in, so that the path component does
    // not come to life with an incomplete list.
    pathGo->SetActive(false);
    auto* path = pathGo->AddComponent<VQ::AIPath>();
    path->LoopedPath = true;
    path->AIConfigAsset = VQ::LoadAIConfigAsset("AI/RaceAIConfig");
    // With 24 waypoints the step is 15 degrees, and the chord between neighbours is 2 * 30 *
    // sin(7.5 degrees), about 7.83 m. Slabs are 0.6 longer so that they overlap along the centre
    // line.
    const float step = 2 * Mathf::PI / kTestTrackWaypoints;
    const float chord = 2 * kTestTrackRadius * std::sin(step / 2);
    for (int i = 0; i < kTestTrackWaypoints; ++i) {
        const float a = step * i;
        auto* wp = CreateGameObject("Waypoint", pathGo->transform())->transform();
        wp->SetPosition(OnRing(a));
        path->Waypoints.push_back({wp, 2.5f, 2.5f, kTestTrackSpeed});
        GameObject* slab = CreateMeshObject("Road", Mesh::CreateBox({7, 0.02f, chord + 0.6f}), Color(0.2f, 0.2f, 0.22f));
        // The middle of a chord lies inside the circle, at 30 * cos(7.5 degrees), about 29.74 m.
        // Raising the slab by half its 0.02 thickness rests it on the ground.
        slab->transform()->SetPosition(OnRing(a + step / 2, kTestTrackRadius * std::cos(step / 2)) + Vector3(0, 0.01f, 0));
        // The sign is reversed because positive yaw turns clockwise from above while the ring
        // angle grows the other way; the first slab gets -7.5 degrees.
        slab->transform()->SetEulerAngles({0, -(a + step / 2) * Mathf::Rad2Deg, 0});
    }
    pathGo->SetActive(true);

    // Nitro on the two straights of the east and west, half of the time.
    for (float a : {0.0f, Mathf::PI}) {
        GameObject* zone = CreateGameObject("AITrigger");
        zone->transform()->SetPosition(OnRing(a) + Vector3(0, 1, 0));
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        // At the east and west points the road runs along z, so an unrotated box 8 wide in x spans
        // its 7 m width.
        box->SetSize({8, 2, 4});
        zone->AddComponent<VQ::AITrigger>()->BoostProbability = 0.5f;
    }

    CarData fallback;
    const CarData* record = &fallback;
    for (const auto& r : Resources::LoadAll<CarData>("Cars/Catalogue"))
        if (r) {
            record = r.get();
            break;
        }
    // Counter-clockwise from the east, and from the west half a lap on.
    track.racer = ComputerCar<VQ::RaceAIControl>("AIRacer", *record, OnRing(0), 0, nullptr);
    track.racer->Path = path;
    // At the west point the counter-clockwise direction is -z, hence yaw 180. Half a lap is pi *
    // 30, about 94 m.
    track.drifter = ComputerCar<VQ::DriftAIControl>("AIDrifter", *record, OnRing(Mathf::PI), 180,
                                                    VQ::LoadAIConfigAsset("AI/DriftAIConfig"));
    track.drifter->Path = path;
    // The pursuer waits in the south-west corner, facing out: it starts once the player comes within 30 m.
    track.pursuer = ComputerCar<VQ::PursuitAIControl>("AIPursuer", *record, {-34, 0, -34}, 225,
                                                      VQ::LoadAIConfigAsset("AI/PursuitAIConfig"));
    // The player's car starts at (2.5, 13), about 59 m from the pursuer, so the chase does not
    // begin at once.
    if (vehicles.car) track.pursuer->TargetRB = vehicles.car->RB();

    // The small cameras on the player's car, shaken when it is hurt.
    GameObject* managerGo = CreateGameObject("CarManager");
    track.manager = managerGo->AddComponent<VQ::CarManager>();
    auto* follow = SmallCamera<VQ::NewCameraFollowPlayer>("FollowCam", track.manager, true);
    follow->layer = 1;
    auto* orbit = SmallCamera<VQ::TPSCam_Rotatable>("OrbitCam", track.manager, true);
    orbit->defRotation = {15, 0, 0};
    orbit->offest = {0, 1.2f, 0};
    // True includes inactive objects in the search. SmallCamera has already switched this camera
    // off, and without the flag the lens would not be found.
    orbit->zoomCam = orbit->GetComponentInChildren<Camera>(true)->transform();
    auto* seat = SmallCamera<VQ::FPS_Cam>("SeatCam", track.manager, false);
    track.manager->cams = {follow, orbit, seat};
    if (VQ::CarController* car = vehicles.car) {
        auto* link = car->gameObject()->AddComponent<TestSceneCarLink>();
        link->car = car;
        track.manager->RegisterCar(link);
        if (auto* damage = car->GetComponent<VQ::VehicleDamageController>()) {
            damage->SetCar(link);
            damage->OnDamage.Add(managerGo, [m = engine::Ref<VQ::CarManager>(track.manager)] {
                if (m) m->DamageCar();
            });
        }
    }
    auto* keys = managerGo->AddComponent<TestSceneCameraKeys>();
    keys->manager = track.manager;
    keys->orbit = orbit;
    keys->seat = seat;

    // The demo controller: N drives the next car, Equals and Minus the time scale, F3 restarts.
    GameObject* rigGo = CreateGameObject("TestSceneRig");
    track.rig = rigGo->AddComponent<TestSceneDriverRig>();
    track.rig->manager = track.manager;
    if (vehicles.car) track.rig->keys = vehicles.car->GetComponent<TestSceneKeyboardControl>();
    auto* demo = CreateGameObject("GameController")->AddComponent<VQ::GameController>();
    demo->Player1 = track.rig;
    demo->PlayerCar1 = vehicles.car;
    if (const char* script = std::getenv("CARLOT_SCRIPTED_UI")) {
        const std::string_view mode(script);
        // The flag is set straight after the component is added, before its Start reads it:
        // "track" gives true, "cams" gives false. Other values, such as "drift", add nothing here.
        if (mode == "track" || mode == "cams") managerGo->AddComponent<TestSceneTrackView>()->overhead = mode == "track";
    }
    Debug::Log("TestScene: track built");
    return track;
}

}  // namespace scenes
