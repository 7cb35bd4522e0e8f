/*
 * Declares a per-car behaviour that holds paired external and internal sound references, one
 * current voice and countdowns for delayed steps. The car's Setup state calls Init and then, if
 * the car has both a controller and a record, SetSoundData. The Drive state enables the behaviour
 * before calling EnterDriveState and calls ExitDriveState when it ends. That exit does not disable
 * the behaviour; a later state such as Idle does.
 */
#pragma once
// Feeds the engine voice with the drivetrain's figures every frame, keeps an
// outside and an inside sound set and switches them with the camera view,
// and sets the volumes of the vehicle's other sound effects for both.
#include <memory>
#include <vector>

#include "cars/CarSoundData.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Object.h"

class ICar;
class ICarController;
class DrivingCameraControllerBase;
class VehicleSFX;

class CarSoundController : public engine::Behaviour {
public:
    bool EV = false;
    float masterVolume = 0.5f;
    float internalVolumeMultiplier = 0.5f;
    float pitchMultiplier = 1.0f;
    engine::Ref<engine::EngineSoundVoice> resExternal, resInternal;
    engine::Ref<engine::EngineWhine> _straightCutGearboxExternal, _straightCutGearboxInternal;
    engine::Ref<engine::EngineWhine> _superChargerExternal, _superChargerInternal;
    engine::Ref<engine::GearShiftSound> _shiftingSoundExternal, _shiftingSoundInternal;
    engine::Ref<engine::EngineSoundVoice> _currentRes;
    std::vector<engine::Behaviour*> _currentSoundComponents;
    // A plain pointer, so this class neither owns the car nor keeps it alive.
    ICar* _car = nullptr;
    ICarController* carController = nullptr;
    engine::Ref<DrivingCameraControllerBase> _cameraController;
    bool releaseLoadDuringShifting = true;
    float maxSpeed = 200;  // km/h
    float _tempExternalSuspensionVolume = 0, _tempInternalSuspensionVolume = 0;

    static constexpr const char* kExternalTag = "ExternalRES";
    static constexpr const char* kInternalTag = "InternalRES";

    void Init();
    void SetSoundData(const std::shared_ptr<CarSoundData>& data);
    void StartPrefab();
    void ResetEngineRpm();
    void EngineOn();
    void EngineOn(float seconds);
    void EngineOff();
    void ChangeCurrentRes(int index);
    void EnterDriveState();
    void ExitDriveState();
    VehicleSFX* CarSFX() const;

    bool isInit = false;
    bool inDrive = false;
    bool InsideSetCurrent() const;
    // True only while time is left: 0.1 s counts as running, exactly 0 does not.
    bool suspensionDelayRunning() const { return suspensionDelay_ > 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe(bool on);
    // Passes the preset index on unchanged, so any range check belongs in ChangeCurrentRes.
    void OnPresetChanged(int index) { ChangeCurrentRes(index); }
    void EngineStarted() { EngineOn(); }
    void ApplyVoiceVolumes();
    float RememberedSuspension() const;
    void StopSuspensionDelay();
    bool subscribed_ = false;
    bool suspensionDelayStarted_ = false;
    float suspensionDelay_ = 0;  // s left
    // None is -1 rather than 0, so a delay that has just reached zero can still be told from no
    // delay at all.
    float engineOnDelay_ = -1;   // s left, -1 none
    bool engineOnFrameWait_ = false;
};
