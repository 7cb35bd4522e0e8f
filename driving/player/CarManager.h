#pragma once
// The scene's manager of the driven car: the one-shot actions of the input
// asset's Car map (camera, exit, engine, signals, lights, horn, gears) reach
// the player rig's driving input through it. A scene that registers a car
// with it gets its small car cameras switched, shaken on damage, and the car
// sound level set for the inside or outside view.
#include <memory>
#include <vector>

#include "model/cars/ICar.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class InputReader;

namespace VQ {

class CarControllerInput;
class CarCam;

class CarManager : public engine::Behaviour {
public:
    static CarManager* Instance() { return instance_.get(); }
    // The reader whose Car map is listened to (the shared one when empty).
    std::shared_ptr<InputReader> input;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Called on every damage to a car: the current camera shakes while a car is registered.
    void DamageCar();

    std::vector<engine::Ref<CarCam>> cams;
    int currentCamIndex = 0;
    engine::Ref<CarCam> currentCam;
    std::vector<ICar*> lastCars;
    std::shared_ptr<engine::AudioMixer> masterMixer;  // its "volume" is the car sound level
    ICar* car() const { return carOwner_ ? car_ : nullptr; }
    void RegisterCar(ICar* car);
    void DeRegisterCar();
    CarCam* StartCam();
    CarCam* NextCam();
    void StartEngine();
    // dB of the car sound for the current camera, from the settings' car volumes.
    float CarSoundLevel() const;
    static float CarSoundLevel(bool outside, float outVolume, float inVolume);
    void UpdateCarSound();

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
    void PutBack(CarCam* cam);
    engine::Coroutine MoveVolume(float to);
    ICar* car_ = nullptr;
    engine::Ref<engine::Behaviour> carOwner_;
    std::shared_ptr<engine::RoutineState> volumeRoutine_;
    static inline engine::Ref<CarManager> instance_;
};

}  // namespace VQ
