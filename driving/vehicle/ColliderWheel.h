#pragma once
// A plain wheel over the engine's wheel collider: full motor torque, a brake
// share of `maxBrakeTorque` and the hand brake on the rear axle.
#include "driving/vehicle/VehicleWheel.h"
#include "engine/physics/WheelCollider.h"

namespace VQ {

class ColliderWheel : public VehicleWheel {
public:
    engine::Ref<engine::WheelCollider> collider;
    float maxBrakeTorque = 2000;      // N·m at full pedal
    float handBrakeTorque = 5000;     // N·m on hand-brake wheels
    bool handBrakeWheel = false;
    float steerShare = 1;             // share of the drivetrain's steer angle

    void Awake() override;
    float RPM() const override;
    float ForwardSlipNormalized() const override;
    bool IsGrounded() const override;
    bool HasSideSlip() const override;
    void SetMotorTorque(float torque, bool force = false) override;
    void SetBrakeTorque(float share) override;
    void SetHandBrake(bool on) override;
    void SetSteerAngle(float degrees) override;

private:
    bool handBrake_ = false;
};

}  // namespace VQ
