#pragma once
// The scene's manager of the driven car: the one-shot actions of the input
// asset's Car map (camera, exit, engine, signals, lights, horn, gears) reach
// the player rig's driving input through it.
#include <memory>

#include "engine/core/Object.h"

class InputReader;

namespace VQ {

class CarControllerInput;

class CarManager : public engine::Behaviour {
public:
    static CarManager* Instance() { return instance_.get(); }
    // The reader whose Car map is listened to (the shared one when empty).
    std::shared_ptr<InputReader> input;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Called on every damage to a car; there is no car camera to shake yet.
    void DamageCar() {}

    void ChangeCamera();
    void ExitCar();
    void RestoreCar();
    void StartStopEngine();
    void AllIndicator();
    void LeftIndicator();
    void RightIndicator();
    void Lights();
    void Horn();
    void GearUp();
    void GearDown();
    void GearN(bool on);

private:
    CarControllerInput* Driving() const;
    static inline engine::Ref<CarManager> instance_;
};

}  // namespace VQ
