#pragma once
// What the car model asks of the drivable-car code (the vehicle controller,
// its wheel set and its collision filter) and of the driving rig. The driving
// code implements these; the car model never names its concrete types.
#include <memory>
#include <vector>

#include "model/cars/CarData.h"
#include "driving/WheelController.h"
#include "engine/core/Action.h"
#include "engine/core/Object.h"

class ICarController;

namespace engine {
class AudioClip;
class Renderer;
}

// Volumes of the vehicle's sound effects (the driving code plays them).
struct SoundFXConfig {
    float SuspensionVolume = 1, CollisionVolume = 1, HighSpeedCollisionVolume = 1, GroundSlipVolume = 1,
          FrictionVolume = 1, ShardsVolume = 1, MaxBlowOffVolume = 1, MaxTurboVolume = 1, MaxTurboPith = 1,
          MaxBoostVolume = 1, BackFireVolume = 1, SignalVolume = 1, WindSoundVolume = 1, HornVolume = 1;
};

// The vehicle's sound effects: until a sound set is chosen the current
// configuration is a record of its own, then the external or internal one itself.
class VehicleSFX {
public:
    SoundFXConfig ownConfig;
    SoundFXConfig ExternalConfig, InternalConfig;
    SoundFXConfig* CurrentConfig = &ownConfig;
    std::shared_ptr<engine::AudioClip> hornClip;
    int highSpeedCollisionsPlayed = 0;
    void PlayHighSpeedCollisionSound(float /*volumeFactor*/) { ++highSpeedCollisionsPlayed; }
};

// The driving camera: its view presets, the last one the driver's seat.
class DrivingCameraControllerBase : public engine::Behaviour {
public:
    virtual int PresetCount() const = 0;
    virtual int ActivePresetIndex() const = 0;
    // Places the active view; fast skips the blend.
    virtual void UpdateActiveCamera(bool /*fast*/) {}
    engine::Action<int> OnPresetChanged;  // new preset index
};

// The record's figures written into the vehicle by the Setup state, in the
// order they are written.
struct VehicleFigures {
    float fuelValue = 0;                // 0..100
    float fuelConsumption = 0;          // per second of engine load
    float BoostAmount = 0;              // nitro left
    float brakeTorque = 0;              // N m per wheel
    float MainRatio = 0;                // gearbox main ratio
    float MaxMotorTorque = 0;           // N m
    float MotorTorqueMultiplier = 0;
    float MinRPM = 0;                   // rpm
    float MaxRPM = 0;                   // rpm
    float SpeedLimit = 0;               // km/h
    float TurboAdditionalTorque = 0;
    float BoostAdditionalPower = 0;
    float ProbabilityBackfire = 0;      // 0..1
    std::vector<float>* GearsRatio = nullptr;  // the record's own list, shared
    int gearCount = 0;
    float PercentNextGearRPM = 0;       // 0..1 of max rpm
    float RacingKitGeneralPercent = 0;
    float DriftKitGeneralPercent = 0;
};

class IWheelController {
public:
    virtual ~IWheelController() = default;
    virtual void SetCarController(ICarController* controller) = 0;
    virtual void SetBrakeTorque(float torque) = 0;  // N m
    virtual void SetTransmissionSystem(WheelController::TransmissionSystemType type) = 0;
    virtual void ResetSteerKitConfig() = 0;
    virtual void SetStiffness(float v) = 0;
    virtual void EnableWheelCollider(bool value) = 0;
    virtual float GetFrontWheelsTrackWidth() const = 0;  // m
    // Wheel looks: every wheel's CarWheelAppearance.
    virtual void SetWheelAppearance(int /*index*/) {}
    virtual void SetWheelsSize(float /*size*/) {}
    virtual float GetWheelsSize() const { return 1; }
    float defaultTrackWidth = 0;                          // m, front-left wheel's sideways position
    float defaultRearTrackWidth = 0;                      // m, rear-left wheel's sideways position
};

class ICarController {
public:
    virtual ~ICarController() = default;
    virtual engine::Behaviour* AsBehaviour() = 0;
    void SetEnabled(bool value) {
        if (auto* b = AsBehaviour()) b->SetEnabled(value);
    }
    bool IsEnabled() { return AsBehaviour() && AsBehaviour()->enabled(); }

    virtual void ApplyFigures(const VehicleFigures& figures) = 0;
    virtual float GetFuelValue() const = 0;
    virtual void SetFuelValue(float value) = 0;  // 0..100
    virtual bool GetStateBrake() const = 0;
    virtual void SetStateBrake(bool value) = 0;
    virtual void StopEngine() = 0;
    // true: "car_broken" toast, smoke, car state Broken; false: "car_repaired", smoke off.
    virtual void SetCarBroken(bool value) = 0;
    virtual void CloneEngines() = 0;
    virtual void CloneGearbox() = 0;
    virtual void CloneSteer() = 0;
    virtual void ResetDriveWheels() = 0;
    virtual void SetMaxSteerAngle(float degrees) = 0;
    virtual int CurrentGearIndex() const = 0;  // gear + 1: 0 reverse
    virtual float SpeedInHour() const = 0;     // km/h (or mph by setting)
    virtual IWheelController* GetWheelController() = 0;
    virtual std::vector<engine::Renderer*> BaseViews() const { return {}; }
    virtual std::vector<engine::Renderer*> TuningViews() const { return {}; }

    engine::Action<int, bool> OnChangeGearAction;  // new gear (-1 reverse), shifted up

    // Kits on the drivetrain.
    virtual void EnableBoost(bool /*on*/) {}
    virtual void EnableTurbo(bool /*on*/) {}
    virtual void EnableSupercharger(bool /*on*/) {}
    virtual void EnableStraightCutGearbox(bool /*on*/) {}
    virtual void SetABS(bool /*on*/) {}
    virtual void SetTCS(bool /*on*/) {}
    virtual void SetCarKit(CarData::CarKit /*kit*/) {}
    virtual float GetBoostAmount() const { return 0; }
    virtual void SetBoostAmount(float /*amount*/) {}  // s of nitro flow
    virtual bool SuperchargerIsOn() const { return false; }
    virtual bool StraightCutGearboxIsOn() const { return false; }

    // What the lamps and the engine voice read every frame.
    virtual float EngineRPM() const { return 0; }       // rpm
    virtual float EngineLoad() const { return 0; }      // -1..1
    virtual bool InChangeGear() const { return false; }
    virtual bool EngineIsOn() const { return false; }
    virtual float CutOffRPM() const { return 0; }       // rpm
    virtual float EngineSpeedLimit() const { return 0; }  // km/h, 0 none
    virtual float CurrentBrake() const { return 0; }    // 0..1
    // Hits: the collision clip (volume factor) and the camera shake of the driven car.
    virtual void PlayHighSpeedCollisionSound(float /*volumeFactor*/) {}
    virtual void DamageShake() {}
    // The vehicle's sound effects, or none.
    virtual VehicleSFX* CarSFX() { return nullptr; }

    // Relayed from the drivetrain.
    engine::Action<> OnStartEngineAction;
    engine::Action<> OnStopEngineAction;
    engine::Action<> OnEngineKitChangeAction;
};

// The collision filter that reports hits to the damage model; the car states
// only switch it on and off.
class VehicleDamageControllerBase : public engine::Behaviour {};

// The player rig bound to the driven car: one per scene, hidden while the
// player walks.
class DrivingRig : public engine::Behaviour {
public:
    virtual void EnterInCar(ICarController* car) = 0;
    virtual void ExitFromCar() = 0;
    virtual void Uninitialize() = 0;
    virtual engine::Transform* CameraParentTransform() = 0;
    // The player asks to get out; the car answers with its exit search.
    engine::Action<ICarController*> OnExitAction;

    // The scene's rig, hidden or not; null when the scene has none.
    static DrivingRig* GetOrCreatePlayerController();
};
