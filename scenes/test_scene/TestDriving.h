#pragma once
// The drivable car, trailer and motorbike of the test scene, driven from the
// keyboard: W/S or the arrows for the pedals, A/D to steer, Space for the hand
// brake, Left Shift for nitro, T to couple the trailer, R to reset.
#include "driving/vehicle/CarTemplate.h"

namespace scenes {

class TestSceneKeyboardControl : public engine::Behaviour, public VQ::ICarControl {
public:
    engine::Ref<VQ::CarController> car;
    float Acceleration() const override;
    float BrakeReverse() const override;
    float Horizontal() const override;
    float Pitch() const override { return 0; }
    bool HandBrake() const override;
    bool Boost() const override;
    void Update() override;
};

// Window captures of the car's effects: CARLOT_SCRIPTED_UI="drift" drives the
// car off and swings it round on the hand brake, the camera following.
class TestSceneScriptedDrift : public engine::Behaviour {
public:
    engine::Ref<VQ::CarController> car;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Coroutine Run();
};

struct TestSceneVehicles {
    VQ::CarController* car = nullptr;
    VQ::TrailerController* trailer = nullptr;
    VQ::BikeController* bike = nullptr;
};

// Positions in the scene, m.
inline constexpr float kTestSceneDriveCarX = 2.5f, kTestSceneDriveCarZ = 13.0f;

TestSceneVehicles BuildTestSceneVehicles();

}  // namespace scenes
