#pragma once
// What the drivetrain needs of a wheel. The wheel components derive from this,
// so the vehicle reaches them through weak handles and never the other way round.
#include "engine/core/Object.h"

namespace VQ {

class VehicleWheel : public engine::Behaviour {
public:
    bool DriveWheel = false;
    bool IsSteeringWheel = false;
    // Read live: a wheel set may change which wheels drive.
    virtual bool IsDrive() const { return DriveWheel; }
    virtual bool IsSteering() const { return IsSteeringWheel; }

    virtual float RPM() const = 0;
    // Forward slip divided by the extremum slip of the forward friction curve.
    virtual float ForwardSlipNormalized() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool HasSideSlip() const = 0;

    // torque in N·m; force sends it even when unchanged.
    virtual void SetMotorTorque(float torque, bool force = false) = 0;
    // Pedal share 0..1 of the wheel's full brake torque.
    virtual void SetBrakeTorque(float share) = 0;
    virtual void SetHandBrake(bool on) = 0;
    virtual void SetSteerAngle(float degrees) = 0;
    // kg·m² of the wheel's spin; 0 when not known.
    virtual float SpinInertia() const { return 0; }
    // Rolling radius in m; 0 when not known.
    virtual float Radius() const { return 0; }
};

}  // namespace VQ
