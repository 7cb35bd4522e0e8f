/*
 * Declares the behaviours that surround a vehicle: a speed-based aerodynamic force, a
 * centre-of-mass setter, a trailer and a motorbike. TrailerController is itself a
 * VehicleController and holds references to the towing car and to the joint between them, with the
 * joint's limits grouped in ConfigurableJointConfig. BikeController extends CarController and
 * overrides its step, draw and reset hooks, keeping its tuning in one nested struct. Limits are
 * plain public fields with defaults, so each carries its unit beside it.
 */
#pragma once
// Small companions of the vehicle: down-force, centre of mass, trailer, motorbike.
#include "driving/vehicle/CarController.h"
#include "engine/physics/Joints.h"

namespace VQ {

class AerodynamicForce : public engine::Behaviour {
public:
    float MaxForvardForce = 0;  // N at MaxSpeed
    float MaxUpForce = -1000;   // N at MaxSpeed; negative presses down
    float MaxSpeed = 100;       // m/s
    engine::Ref<VehicleController> Vehicle;
    void Start() override;
    // CurrentForce is const, so the force can be read for display or a test without being applied.
    void FixedUpdate() override;
    // The force this step would apply, in world space (N).
    engine::Vector3 CurrentForce() const;
};

class SetCOMRB : public engine::Behaviour {
public:
    engine::Vector3 ComPos;  // local, m
    void Start() override;
};

struct ConfigurableJointConfig {
    engine::Vector3 Axis{0, 1, 0};
    engine::ConfigurableJointMotion XMotion = engine::ConfigurableJointMotion::Locked;
    engine::ConfigurableJointMotion YMotion = engine::ConfigurableJointMotion::Limited;
    engine::ConfigurableJointMotion ZMotion = engine::ConfigurableJointMotion::Locked;
    engine::ConfigurableJointMotion AngularXMotion = engine::ConfigurableJointMotion::Limited;
    engine::ConfigurableJointMotion AngularYMotion = engine::ConfigurableJointMotion::Limited;
    engine::ConfigurableJointMotion AngularZMotion = engine::ConfigurableJointMotion::Limited;
    // The X axis has separate high and low bounds, while Y and Z have one number each.
    float HighAngularXLimit = 100, LowAngularXLimit = -100;  // degrees
    float AngularYLimit = 20, AngularZLimit = 13;            // degrees
    float BrakeForce = 5000000;                              // N
    float BreakTorque = 5000000;                             // N·m
};

class TrailerController : public VehicleController {
public:
    engine::Ref<engine::Transform> TrailerConnectorPosition;
    engine::Ref<engine::GameObject> TrailerSupportObject;
    engine::Vector3 ConnectedSupportPosition, DisconnectedSupportPosition;  // local, m
    // A rate, not a speed in metres: its unit is per second.
    float ConnectSpeed = 2;  // 1/s
    ConfigurableJointConfig JointConfig;
    engine::Ref<CarController> ConnectedToCar;
    engine::Ref<engine::ConfigurableJoint> ConfigurableJoint;
    engine::Vector3 SupportTargetPos;
    bool AfterJointCreate = false;

    void Awake() override;
    void FixedUpdate() override;
    void ConnectVehicle(CarController* car);

private:
    void CreateJoint(CarController& car);
};

class BikeController : public CarController {
public:
    struct BikeConfig {
        // No lean at a standstill and the full share at 30 m/s.
        engine::AnimationCurve SpeedRollAngle{{0.0f, 0.0f}, {30.0f, 1.0f}};        // lean share over m/s
        // The limit itself widens with speed, from 10 degrees at rest to 45 at 30 m/s.
        engine::AnimationCurve RollAngualrLimit{{0.0f, 10.0f}, {30.0f, 45.0f}};    // degrees over m/s
        float WheelOffsetInMaxRoll = 0.1f;             // m
        float MaxHeightDiffWheelsForChangeCom = 0.3f;  // m
        float MaxPitchAngularInAir = 2;                // rad/s
        float MaxYawAngularInAir = 2;                  // rad/s
        float MaxReverseSpeedForCrash = 3;             // m/s
        // A squared length, so no root is needed to compare: 400 stands for a velocity change of
        // 20 m/s within one step.
        float MaxSqrGForceForCrash = 400;              // (m/s)^2 per step
        float TargetReverseSpeed = 2;                  // m/s
    };
    BikeConfig Bike;
    engine::Ref<engine::Transform> Handlebar, FrontFork, RearForkParent, RearFork, FrontComPosition, RearComPosition;
    engine::Action<> OnCrashAction;
    bool InCrash = false;
    float CurrentRollAngle = 0;  // degrees

    void FixedUpdate() override;
    void LateUpdate() override;
    void ResetVehicle() override;

private:
    engine::Vector3 prevLocalVelocity_;
    // False until prevLocalVelocity_ holds a real sample. Measured against its initial value, a
    // bike already moving at 25 m/s would show a squared change of 625, above the crash limit of
    // 400.
    bool hasPrev_ = false;
};

}  // namespace VQ
