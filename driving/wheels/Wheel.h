#pragma once
// A wheel of a drivable car over the physics wheel collider: smoothed slips,
// grip from the ground under it, eased brakes, anti-roll, off-road bumps, a
// slip "temperature" for the effects, and the drawing of the wheel mesh.
#include <map>
#include <vector>

#include "driving/damage/DamageableObject.h"
#include "driving/ground/GroundDetection.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"

namespace VQ {

class IWheelVehicle;

class Wheel : public MoveableDO {
public:
    static constexpr float TemperatureChangeSpeed = 0.1f;  // per second

    // Editor fields.
    float SteerPercent = 0.0f;  // share of the car's steer angle
    bool DriveWheel = false;
    bool IsRightWheel = false;
    bool IsFrontWheel = false;
    float MaxBrakeTorque = 2000.0f;         // N·m
    float OffRoadSuspensionForce = 0.06f;   // share of the spring per bump
    bool HandBrakeWheel = false;
    engine::Ref<engine::Transform> WheelView;
    std::vector<engine::Ref<engine::Transform>> OtherWheelLODViews;
    engine::Ref<engine::Transform> WheelHub;
    std::vector<engine::Ref<engine::Transform>> OtherWheelLODHubs;
    float MaxVisualDamageAngle = 5.0f;  // degrees at full damage
    float AntiRollBar = 0.0f;
    engine::Ref<Wheel> AntiRollWheel;
    float MaxSuspensionWheelAngle = 0.0f;  // degrees of camber over the travel
    bool DependentSuspension = false;

    // Run-time state.
    float CurrentForwardSlip = 0, CurrentSidewaysSlip = 0;
    float ForwardSlipNormalized = 0, SidewaysSlipNormalized = 0, SlipNormalized = 0;
    float SuspensionPos = 0, PrevSuspensionPos = 0, SuspensionPosDiff = 0;  // 0 extended .. 1 compressed
    float WheelTemperature = 0;                                            // 0..1
    engine::Vector3 HitPoint;
    bool StopEmitFX = false;
    engine::Vector3 LocalPositionOnAwake;
    std::vector<engine::Ref<engine::Transform>> ViewChilds;
    std::map<engine::Transform*, engine::Quaternion> InitialChildRotations;
    engine::Ref<engine::Transform> InitialParent;
    engine::Vector3 Position;  // collider's world pose
    engine::Quaternion Rotation;
    engine::Vector3 LocalPosition;  // wheel centre in the wheel object's frame
    float CurrentRotateAngle = 0;   // degrees
    float GroundStiffness = 1.0f;
    float BrakeSpeed = 2.0f;        // easing rate, per second
    float CurrentBrakeTorque = 0;   // N·m asked for
    bool _isAnimationPlaying = false;

    engine::WheelCollider* WheelCollider() const { return collider_.get(); }
    IWheelVehicle* Vehicle() const;
    const engine::WheelHit& GetHit() const { return hit_; }
    bool HasHit() const { return hasHit_; }

    // Drivetrain.
    void SetMotorTorque(float motorTorque, bool forceSetTroque = false);
    void SetBrakeTorque(float brakeTorque);  // pedal share 0..1
    void SetHandBrake(bool handBrake);
    void SetSteerAngle(float steerAngle);  // degrees
    bool IsGrounded() const;
    float RPM() const;
    float Radius() const;
    bool IsSteeringWheel() const;
    float CurrentMaxSlip() const { return std::max(CurrentForwardSlip, CurrentSidewaysSlip); }
    bool HasForwardSlip() const;
    bool HasSideSlip() const;
    bool HasForwardSlipF(float threshold) const;
    bool HasSideSlipF(float threshold) const;
    GroundConfigPtr DefaultGroundConfig() const { return GroundDetection::GetDefaultGroundConfig(); }
    GroundConfigPtr CurrentGroundConfig() const { return groundConfig_; }
    void SetCurrentGroundConfig(GroundConfigPtr config);

    // Wheel set.
    void Init();
    void UpdateVisuals() { Draw(false); }

    // Damage.
    void SetDamage(float amount) override;
    void RestoreObject() override;

    // One physics step; FixedUpdate runs it with the fixed step time.
    void PhysicsStep(float dt);
    // Its stages, in step order.
    void ApplyStiffness();
    float ApplyOffRoadForce();  // the bump force applied, N
    void ApplyBrake(float dt);
    void ApplyAntiRollForce();

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override { PhysicsStep(engine::Time::fixedDeltaTime); }
    void LateUpdate() override;
    void DoDeath() override;
    virtual void Draw(bool honourScriptedSpin);
    void ReadPose();
    float SuspensionFrom(float localY) const;
    void OnVehicleReset();

    engine::Ref<engine::WheelCollider> collider_;
    IWheelVehicle* vehicle_ = nullptr;
    engine::Ref<engine::Component> vehicleRef_;  // tells whether vehicle_ is still alive
    engine::WheelHit hit_;
    bool hasHit_ = false;
    GroundConfigPtr groundConfig_;
};

// A wheel of a single-track vehicle: spins its view, nothing more.
class BikeWheel : public Wheel {
public:
    engine::Vector3 StartLocalPos;
    void RestoreObject() override;
    void MoveObject(const engine::Vector3& offset) override;

protected:
    void Start() override;
    void Draw(bool honourScriptedSpin) override;
};

}  // namespace VQ
