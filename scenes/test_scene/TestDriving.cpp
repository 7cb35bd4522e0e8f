/*
 * Places the player's car, a trailer and a bike in the scene and turns held keys into the car's
 * control values. The builder attaches the keyboard component to the car and installs it as the
 * car's control, while that component's Update handles the one-shot keys. An environment variable
 * can add a component that injects the same keys on a timed script.
 */
#include "scenes/cars/CarEffectsKit.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/test_scene/TestDriving.h"

#include <cstdlib>
#include <string_view>

#include "model/cars/CarsData.h"
#include "driving/player/GameController.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"

namespace scenes {
using namespace engine;

float TestSceneKeyboardControl::Acceleration() const {
    return Input::GetKey(Key::W) || Input::GetKey(Key::UpArrow) ? 1.0f : 0.0f;
}

float TestSceneKeyboardControl::BrakeReverse() const {
    return Input::GetKey(Key::S) || Input::GetKey(Key::DownArrow) ? 1.0f : 0.0f;
}

// Opposite sides cancel and doubled keys count once: A with Left Arrow gives -1, A with D gives 0.
float TestSceneKeyboardControl::Horizontal() const {
    float h = 0;
    if (Input::GetKey(Key::A) || Input::GetKey(Key::LeftArrow)) h -= 1;
    if (Input::GetKey(Key::D) || Input::GetKey(Key::RightArrow)) h += 1;
    return h;
}

bool TestSceneKeyboardControl::HandBrake() const { return Input::GetKey(Key::Space); }
bool TestSceneKeyboardControl::Boost() const { return Input::GetKey(Key::LeftShift); }

void TestSceneKeyboardControl::Update() {
    VQ::GameController::ReadDeveloperKeys();
    VQ::CarController* c = car.get();
    if (!c) return;
    if (Input::GetKeyDown(Key::R)) c->ResetVehicle();
    if (Input::GetKeyDown(Key::T)) c->TryConnectDisconnectTrailer();
}

void TestSceneScriptedDrift::Start() { StartCoroutine(Run()); }

// Timeline from Start: W goes down at 0.5 s, D and Space at 2.1 s, Space comes up at 3.1 s, D and
// W at 5.1 s. Each injected press needs its matching release here, or the key would stay held.
engine::Coroutine TestSceneScriptedDrift::Run() {
    co_await WaitForSeconds(0.5f);
    Input::InjectKey(Key::W, true);
    co_await WaitForSeconds(1.6f);
    Input::InjectKey(Key::D, true);
    Input::InjectKey(Key::Space, true);
    co_await WaitForSeconds(1.0f);
    Input::InjectKey(Key::Space, false);
    co_await WaitForSeconds(2.0f);
    Input::InjectKey(Key::D, false);
    Input::InjectKey(Key::W, false);
}

void TestSceneScriptedDrift::LateUpdate() {
    // The fixed camera of the scene looks at the slide from above and behind.
    auto* cam = Camera::main();
    if (!cam || !car) return;
    const Vector3 at = car->transform()->position();
    // The offset is in world axes and does not turn with the car, so the car is seen to rotate
    // during the slide.
    cam->transform()->SetPosition(at + Vector3(-6, 6, -9));
    cam->transform()->LookAt(at);
}

TestSceneVehicles BuildTestSceneVehicles() {
    TestSceneVehicles v;
    auto records = Resources::LoadAll<CarData>("Cars/Catalogue");
    CarData fallback;
    // Stays on the default-built record unless a catalogue entry has a top speed from 180 to 260,
    // both ends included; the first match wins.
    const CarData* record = &fallback;
    for (const auto& r : records)
        if (r && r->maxSpeed >= 180 && r->maxSpeed <= 260) {
            record = r.get();
            break;
        }
    v.car = VQ::CreateDrivableCar(*record, {kTestSceneDriveCarX, 0.62f, kTestSceneDriveCarZ}, Quaternion::Euler(0, 100, 0),
                                  nullptr, cartemplates::FrameOf(cartemplates::ShapeFor(record->type)));
    v.car->fuelValue = 100;
    auto* keys = v.car->gameObject()->AddComponent<TestSceneKeyboardControl>();
    keys->car = v.car;
    v.car->SetCarControl(keys);
    v.car->IsPlayerVehicle = true;
    v.car->Engine.EnableBoost = true;
    v.car->BoostAmount = 5;
    cartemplates::FitCarEffects(v.car->gameObject(), v.car->transform(), {{0.4f, 0.3f, -2.3f}, {-0.4f, 0.3f, -2.3f}},
                                {0, 0.9f, 1.5f});
    cartemplates::FitCarSounds(v.car->gameObject());
    // getenv returns null for an unset variable, and a string_view must not be built from null,
    // hence the test first.
    if (const char* script = std::getenv("CARLOT_SCRIPTED_UI"); script && std::string_view(script) == "drift")
        v.car->gameObject()->AddComponent<TestSceneScriptedDrift>()->car = v.car;

    // The trailer stands behind the car's hitch; T couples it when near.
    Vector3 hitch = v.car->TrailerConnectorPosition->position();
    // The car's yaw of 100 degrees turns the backward axis to about (-0.98, 0, 0.17), so the
    // trailer stands in line with the car.
    Vector3 back = v.car->transform()->rotation() * Vector3::back();
    v.trailer = VQ::CreateTrailer(hitch + back * 2.45f + Vector3(0, 0.1f, 0), v.car->transform()->rotation());
    v.car->NearestTrailer = v.trailer;
    v.car->CanConnectTrailer = true;

    v.bike = VQ::CreateBike({-5.5f, 0.62f, 12.0f}, Quaternion::Euler(0, 250, 0));
    Debug::Log("TestScene: vehicles built");
    return v;
}

}  // namespace scenes
