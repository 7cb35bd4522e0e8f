#pragma once
// The player rig of the town while the driving rig proper is not there: it
// feeds the keyboard to the driven car and follows it with a chase camera.
#include "cars/car/VehicleLink.h"
#include "driving/vehicle/VehicleSettings.h"
#include "engine/core/Object.h"

namespace VQ {
class CarController;
}

class TownDrivingRig : public DrivingRig, public VQ::ICarControl {
public:
    void EnterInCar(ICarController* car) override;
    void ExitFromCar() override;
    void Uninitialize() override;
    engine::Transform* CameraParentTransform() override { return transform(); }

    void Update() override;
    void LateUpdate() override;

    float Acceleration() const override { return accel; }
    float BrakeReverse() const override { return brake; }
    float Horizontal() const override { return steer; }
    float Pitch() const override { return 0; }
    bool HandBrake() const override { return handBrake; }
    bool Boost() const override { return false; }

    // Script or keys: throttle, brake/reverse (0..1), steering (-1..1).
    float accel = 0, brake = 0, steer = 0;
    bool handBrake = false;
    bool scripted = false;  // tests drive it directly
    ICarController* car = nullptr;
    engine::Ref<engine::GameObject> chaseCamera;
    float enteredAt = 0;  // s, game time

    static constexpr float kExitGuard = 0.5f;  // s before the exit key counts
};
