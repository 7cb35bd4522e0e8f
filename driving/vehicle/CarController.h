#pragma once
// The drivetrain of a car: engine, gearbox, brakes, steering and the driving
// kits, stepped in a fixed order every physics step.
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "driving/vehicle/VehicleController.h"
#include "engine/core/AnimationCurve.h"

class ICar;

namespace VQ {

class TrailerController;

class CarController : public VehicleController {
public:
    struct EngineConfig {
        float MaxMotorTorque = 150;        // N·m of the whole engine
        float MotorTorqueMultiplier = 1;
        engine::AnimationCurve MotorTorqueFromRpmCurve{{0.0f, 0.6f}, {0.5f, 1.0f}, {1.0f, 0.8f}};  // factor over 1000 rpm
        float MaxRPM = 7000;               // rpm
        float MinRPM = 700;                // rpm
        float RPMEngineToRPMWheelsFast = 15;  // 1/s
        float RPMEngineToRPMWheelsSlow = 4;   // 1/s
        float SpeedLimit = 0;              // km/h or mph; 0 none
        float PercentCutOffRPM = 0.95f;
        float CutOffTime = 0.1f;           // s
        float PercentNextGearRPM = 0.8f;
        bool EnableTurbo = false;
        float TurboIncreaseSpeed = 3;      // 1/s
        float TurboDecreaseSpeed = 10;     // 1/s
        float TurboAdditionalTorque = 0.2f;
        bool EnableSupercharger = false;
        bool EnableBoost = false;
        float BoostAdditionalPower = 1;
        float ProbabilityBackfire = 0;     // 0..1

        float CutOffRPM() const { return MaxRPM * 0.95f; }
        float TargetCutOffRPM() const { return MaxRPM * 0.95f * 0.9f; }
        float RPMToNextGear() const;
        float RPMToPrevGear() const;
        static float MultiplyTheMultiplier(float multiplier, float multiple) { return (multiplier - 1) * multiple + 1; }
    };

    struct GearboxConfig {
        float ChangeUpGearTime = 0.3f;    // s
        float ChangeDownGearTime = 0.2f;  // s
        float ChangeGearZeroTime = 0.3f;  // s
        bool StraightCutGearbox = false;
        bool AutomaticGearBox = true;
        std::vector<float> GearsRatio;    // forward gears, first first
        float MainRatio = 3.5f;
        bool HasRGear = true;
        static float MultiplyTheMultiplier(float multiplier, float multiple) { return (multiplier - 1) * multiple + 1; }
    };

    struct SteerConfig {
        CarData::CarKit _kit = CarData::CarKit::DefaultKit;
        float MaxSteerAngle = 25;          // degrees
        bool EnableSteerLimit = true;
        engine::AnimationCurve SteerLimitCurve{{0.0f, 1.0f}, {15.0f, 0.5f}, {50.0f, 0.2f}};        // factor over m/s
        engine::AnimationCurve SteerChangeSpeedToVelocity{{0.0f, 60.0f}, {30.0f, 150.0f}};          // deg/s over degrees
        engine::AnimationCurve SteerChangeSpeedFromVelocity{{0.0f, 40.0f}, {30.0f, 90.0f}};         // deg/s over degrees
        float MaxVelocityAngleForHelp = 120;  // degrees
        float MinSpeedForHelp = 1.5f;         // m/s
        float HelpDriftIntensity = 0.8f;
        engine::AnimationCurve HandBrakeAngularHelpCurve{{-3.0f, 0.2f}, {0.0f, 1.0f}, {3.0f, 0.2f}};  // rad/s over rad/s
        engine::AnimationCurve DriftResistanceCurve{{-3.0f, 0.0f}, {0.0f, 0.5f}, {3.0f, 1.0f}};       // rad/s over rad/s
        float MaxSpeedForMaxAngularHelp = 20;  // m/s
        float DriftLimitAngle = 0;             // degrees
        float ABS = 0;
        float TCS = 0;
        static float MultiplyTheMultiplier(float multiplier, float multiple) { return (multiplier - 1) * multiple + 1; }
    };

    // --- base part ---
    float SteerWheelMaxAngle = 450;  // degrees of the steering-wheel mesh at full lock
    engine::Ref<engine::Transform> SteerWheel;
    float SteerWheelStartXAngle = 0;  // degrees, 0..360
    ICarControl* CarControl() const;
    void SetCarControl(ICarControl* control);
    bool BlockControl = false;
    ICar* car = nullptr;
    float HorizontalControl() const;
    bool InHandBrake() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void ResetVehicle() override;
    virtual void TryConnectDisconnectTrailer();

    // --- engine ---
    bool StartEngineInAwake = false;
    float StartEngineDellay = 0.5f;  // s
    float fuelValue = 90;            // litres
    float fuelConsumption = 0.01f;   // litres per second of running
    bool AIAccelerationMode = false;
    float AIAcceleration = 0;
    bool BoostAI = false;
    bool EngineCanOn = true;
    bool EngineCanConsumeFuel = true;
    EngineConfig Engine;
    engine::Action<float> OnStartEngineActionDelay;
    engine::Action<> OnStartEngineAction;
    engine::Action<> OnStopEngineAction;
    engine::Action<> BackFireAction;
    // Smoke shown while the car is broken down (the car's effects set it).
    engine::Ref<engine::GameObject> BrokenEngineEffect;
    static constexpr float FuelTankCapacity = 100;  // litres

    bool EngineIsOn() const { return engineIsOn_; }
    float EngineRPM = 0;   // rpm
    float TargetRPM = 0;   // rpm
    float EngineLoad = 0;  // -1..1
    float MaxMotorTorque = 0;  // N·m per drive wheel
    float CutOffTimer = 0;     // s
    bool InCutOff = false;
    float CurrentAcceleration = 0;
    float CurrentTurbo = 0;    // 0..1
    float BoostAmount = 0;     // s of nitro flow
    bool InBoost = false;

    void StartEngine();
    void StopEngine();
    void SetCarBroken(bool value);
    bool IsCarBroken() const { return carBroken_; }
    float CurrentMotorTorque() const;
    void PlayBackfireWithProbability();
    void PlayBackfireWithProbability(float probability);
    bool StartRampRunning() const { return startRamp_ && startRamp_->IsRunning(); }
    bool FuelRoutineRunning() const { return fuelRoutine_ && fuelRoutine_->IsRunning(); }

    // --- gearbox ---
    float maxFirstRatio = 12;
    GearboxConfig Gearbox;
    engine::Action<int, bool> OnChangeGearAction;
    float ChangeGearTimer = 0;        // s
    float GearZeroToFowardTimer = 0;  // s
    float GearZeroToBackTimer = 0;    // s
    std::vector<float> AllGearsRatio;
    std::vector<engine::Ref<VehicleWheel>> DriveWheels;

    int CurrentGear() const { return currentGear_; }
    void SetCurrentGear(int gear);
    int CurrentGearIndex() const { return currentGear_ + 1; }
    bool InChangeGear() const { return ChangeGearTimer > 0; }
    bool WaitForZeroGear() const { return GearZeroToFowardTimer != 0 || GearZeroToBackTimer != 0; }
    bool NGear() const { return currentGear_ == 1; }
    int _wheelCount() const { return (int)DriveWheels.size(); }
    void NextGear();
    void PrevGear();
    // False (with a log line) when the gearbox cannot be used; the last good table stays.
    bool CalculateAllGearsRatio();
    void ResetDriveWheels();
    void SetGearCount(int gearCount);

    // --- brakes and steering ---
    float CurrentBrake = 0;  // 0..1
    float TCSMultiplayer = 1;
    SteerConfig Steer;
    float PrevSteerAngle = 0;  // degrees
    float CurrentSteerAngle = 0;  // degrees
    std::vector<engine::Ref<VehicleWheel>> SteeringWheels;
    bool ABSIsActive = false;
    bool StateBrake = false;
    bool Drifting() const;
    void HelpAngularVelocity();

    // --- kits ---
    float RacingKitGeneralPercent = 1;
    float DriftKitGeneralPercent = 1;
    float RacingKitEngineMultiplier = 1.2f, DriftKitEngineMultiplier = 1.2f;
    EngineConfig _defaultEngine, _racingKitEngine, _driftKitEngine;
    engine::Action<> OnEngineKitChangeAction;
    std::vector<float> TorqueAnimationCurveDefaultTimeKeys;
    float RacingKitSteerMultiplier = 1.2f, DriftKitSteerMultiplier = 1.2f;
    SteerConfig _defaultSteer, _racingKitSteer, _driftKitSteer;
    float RacingKitGearboxMultiplier = 1.5f, DriftKitGearboxMultiplier = 1.5f;
    GearboxConfig _defaultGearbox, _racingKitGearbox, _driftKitGearbox;

    void CloneEngines();
    void CloneGearbox();
    void CloneSteer();
    // Each returns false (logged, nothing changed) for a value that is not a driving kit.
    bool SetCarKit(CarData::CarKit kitType);
    bool SetEngine(CarData::CarKit kit);
    bool SetGearbox(CarData::CarKit kit);
    bool SetSteer(CarData::CarKit kit);
    void EnableTurbo(bool enable);
    void EnableBoost(bool enable);
    void EnableSupercharger(bool enable);
    void EnableStraightCutGearbox(bool enable);
    void SetABS(float value);
    void SetTCS(float value);

    // --- trailer ---
    int TrailerConnectorMask = 0;
    engine::Ref<engine::Transform> TrailerConnectorPosition;
    engine::Action<> OnConnectTrailer;
    bool CanConnectTrailer = false;
    engine::Ref<TrailerController> ConnectedTrailer;
    engine::Ref<TrailerController> NearestTrailer;

protected:
    void EngineStep(float dt);
    void TransmissionStep(float dt);
    void BrakeStep();
    void SteerStep(float dt);
    void RaiseNotice(const char* key);
    engine::Coroutine StartRamp();
    engine::Coroutine FuelRoutine();

    bool engineIsOn_ = false;
    bool carBroken_ = false;
    int currentGear_ = 0;
    ICarControl* control_ = nullptr;
    // Set when the control source is a scene object, so a destroyed one reads as none.
    engine::Ref<engine::Object> controlObject_;
    bool controlIsObject_ = false;
    std::shared_ptr<engine::RoutineState> startRamp_;
    std::shared_ptr<engine::RoutineState> fuelRoutine_;
    // A start request that failed on an empty tank or a broken car notifies once per pedal press.
    bool refusedStartNotified_ = false;
};

// Writes a car record's figures into the drivetrain and derives the kit copies.
void ApplyCarRecord(CarController& controller, const CarData& record);

}  // namespace VQ
