#pragma once
// Joins the drivetrain to the game's wheel components: the car side answers
// the wheels' questions, the wheel side carries the drivetrain's commands.
#include "driving/vehicle/CarController.h"
#include "driving/wheels/Wheel.h"
#include "driving/wheels/WheelVehicle.h"

namespace VQ {

// On a car's root, beside its CarController, before the wheels wake.
class WheelVehicleLink : public engine::Behaviour, public IWheelVehicle {
public:
    void SetCar(CarController* car);
    // A trailer's wheels: no drivetrain, no kits.
    void SetVehicle(VehicleController* vehicle);
    bool VehicleIsVisible() const override;
    bool InHandBrake() const override;
    bool IsDriveState() const override;
    void ResetDriveWheels() override;
    float CurrentSpeed() const override;
    int VehicleDirection() const override;
    float RacingKitGeneralPercent() const override;
    float DriftKitGeneralPercent() const override;

protected:
    void OnDestroy() override;

private:
    engine::Ref<VehicleController> vehicle_;
    engine::Ref<CarController> car_;
};

// On a wheel's object, beside its Wheel.
class WheelDriveLink : public VehicleWheel {
public:
    engine::Ref<Wheel> wheel;
    bool IsDrive() const override { return wheel && wheel->DriveWheel; }
    bool IsSteering() const override { return wheel && wheel->IsSteeringWheel(); }
    float RPM() const override { return wheel ? wheel->RPM() : 0.0f; }
    float ForwardSlipNormalized() const override { return wheel ? wheel->ForwardSlipNormalized : 0.0f; }
    bool IsGrounded() const override { return wheel && wheel->IsGrounded(); }
    bool HasSideSlip() const override { return wheel && wheel->HasSideSlip(); }
    float SpinInertia() const override;
    float Radius() const override;
    void SetMotorTorque(float torque, bool force = false) override {
        if (wheel) wheel->SetMotorTorque(torque, force);
    }
    void SetBrakeTorque(float share) override {
        if (wheel) wheel->SetBrakeTorque(share);
    }
    void SetHandBrake(bool on) override {
        if (wheel) wheel->SetHandBrake(on);
    }
    void SetSteerAngle(float degrees) override {
        if (wheel) wheel->SetSteerAngle(degrees);
    }
};

}  // namespace VQ
