/*
 * Turns held keys into pedal and steering values for one car and keeps a chase camera behind it.
 * Entering stores the car and registers this rig as its control source; Update then refreshes the
 * values the car reads through the ICarControl getters, and LateUpdate places the camera. Leaving
 * only raises the exit action, so the car stays bound until Uninitialize lets go of it.
 */
#include "scenes/cars/TownDrivingRig.h"

#include "cars/car/BaseCar.h"
#include "cars/car/CarLightingSystem.h"
#include "driving/vehicle/CarController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {
VQ::CarController* Vehicle(ICarController* c) {
    // VehicleAdapter hands out its vehicle as the behaviour, which is what lets this cast succeed.
    // A null car or a behaviour of another type gives null, so callers test the result.
    return c ? dynamic_cast<VQ::CarController*>(c->AsBehaviour()) : nullptr;
}
}  // namespace

void TownDrivingRig::EnterInCar(ICarController* c) {
    car = c;
    // Starts the exit guard: after entering at 10.0 s, a press at 10.3 is ignored and one at 10.6
    // leaves.
    enteredAt = engine::Time::time;
    if (chaseCamera) chaseCamera->SetActive(true);
    if (auto* v = Vehicle(c)) {
        v->SetCarControl(this);
        v->StartEngine();
    }
}

void TownDrivingRig::ExitFromCar() {
    if (car && OnExitAction.IsSet()) OnExitAction.Invoke(car);
}

void TownDrivingRig::Uninitialize() {
    // Must come before car is cleared, because the controller is reached through it and would
    // otherwise keep its pointer to this rig.
    if (auto* v = Vehicle(car)) v->SetCarControl(nullptr);
    car = nullptr;
    accel = brake = steer = 0;
    if (chaseCamera) chaseCamera->SetActive(false);
}

void TownDrivingRig::Update() {
    // In scripted mode the values set from outside stay put, and the lamp and exit keys are
    // skipped too.
    if (!car || scripted) return;
    using engine::Input;
    using K = engine::Key;
    accel = (Input::GetKey(K::W) || Input::GetKey(K::UpArrow)) ? 1.0f : 0.0f;
    brake = (Input::GetKey(K::S) || Input::GetKey(K::DownArrow)) ? 1.0f : 0.0f;
    // Opposite keys cancel: both held give 1 - 1 = 0.
    steer = ((Input::GetKey(K::D) || Input::GetKey(K::RightArrow)) ? 1.0f : 0.0f) -
            ((Input::GetKey(K::A) || Input::GetKey(K::LeftArrow)) ? 1.0f : 0.0f);
    handBrake = Input::GetKey(K::Space);
    // Lamps: L the main lights, Z and X the turn signals, H the hazards.
    if (auto* b = car->AsBehaviour())
        if (auto* base = b->GetComponent<BaseCar>())
            if (auto* lamps = base->CarLightingSystem()) {
                if (Input::GetKeyDown(K::L)) lamps->SwitchMainLights();
                if (Input::GetKeyDown(K::Z)) lamps->TurnsEnable(TurnsStates::Left);
                if (Input::GetKeyDown(K::X)) lamps->TurnsEnable(TurnsStates::Right);
                if (Input::GetKeyDown(K::H)) lamps->TurnsEnable(TurnsStates::Alarm);
            }
    // The key that got the player in must not get him out on the same press.
    if ((Input::GetKeyDown(K::E) || Input::GetKeyDown(K::F)) && engine::Time::time - enteredAt > kExitGuard)
        ExitFromCar();
}

void TownDrivingRig::LateUpdate() {
    if (!car || !chaseCamera || !car->AsBehaviour()) return;
    engine::Transform* t = car->AsBehaviour()->transform();
    engine::Transform* cam = chaseCamera->transform();
    // The offset goes back along the car's forward but up in world axes. A car at the origin
    // facing (0, 0, 1) puts the camera at (0, 2.8, -7), looking at (0, 1, 0).
    const engine::Vector3 want = t->position() - t->forward() * 7.0f + engine::Vector3(0, 2.8f, 0);
    cam->SetPosition(want);
    cam->LookAt(t->position() + engine::Vector3(0, 1.0f, 0));
}
