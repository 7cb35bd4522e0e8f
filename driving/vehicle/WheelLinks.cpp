/*
 * Carries questions from the wheels to their vehicle, and wheel inertia and radius to the
 * drivetrain. Every answer has a fallback for when the vehicle or car is gone: false, 0, or 1 for
 * the kit percentages.
 */
#include "driving/vehicle/WheelLinks.h"

#include <algorithm>

namespace VQ {

void WheelVehicleLink::SetCar(CarController* car) {
    SetVehicle(car);
}

void WheelVehicleLink::SetVehicle(VehicleController* vehicle) {
    // Drop the old subscription first, so linking the same vehicle twice does not raise the
    // wheels' event twice.
    if (vehicle_) vehicle_->AfterResetVehicleAction.RemoveAll(this);
    vehicle_ = vehicle;
    // Null for a vehicle that is not a car, such as a trailer; the car-only answers then use their
    // fallbacks.
    car_ = dynamic_cast<CarController*>(vehicle);
    // The wheels listen here; the vehicle raises its own event.
    if (vehicle) vehicle->AfterResetVehicleAction.Add(this, [this] { AfterResetVehicleAction.Invoke(); });
}

void WheelVehicleLink::OnDestroy() {
    // The handler captures this, so it must not outlive the link.
    if (vehicle_) vehicle_->AfterResetVehicleAction.RemoveAll(this);
}

bool WheelVehicleLink::VehicleIsVisible() const { return vehicle_ && vehicle_->VehicleIsVisible(); }
bool WheelVehicleLink::InHandBrake() const { return car_ && car_->InHandBrake(); }
bool WheelVehicleLink::IsDriveState() const { return car_ && car_->IsPlayerVehicle; }
void WheelVehicleLink::ResetDriveWheels() {
    if (car_) car_->ResetDriveWheels();
}
float WheelVehicleLink::CurrentSpeed() const { return vehicle_ ? vehicle_->CurrentSpeed() : 0.0f; }
int WheelVehicleLink::VehicleDirection() const { return vehicle_ ? vehicle_->VehicleDirection() : 0; }
float WheelVehicleLink::RacingKitGeneralPercent() const { return car_ ? car_->RacingKitGeneralPercent : 1.0f; }
float WheelDriveLink::SpinInertia() const {
    const engine::WheelCollider* c = wheel ? wheel->WheelCollider() : nullptr;
    if (!c) return 0;
    // As the collider spins it.
    const float r = std::max(1e-3f, c->radius);
    // Solid disc, half m r squared: 20 kg at 0.35 m gives 1.225 kg·m². The floor keeps a known
    // wheel above 0, which means not known.
    return std::max(1e-3f, 0.5f * c->mass * r * r);
}

float WheelDriveLink::Radius() const {
    const engine::WheelCollider* c = wheel ? wheel->WheelCollider() : nullptr;
    return c ? std::max(0.0f, c->radius) : 0.0f;
}

float WheelVehicleLink::DriftKitGeneralPercent() const { return car_ ? car_->DriftKitGeneralPercent : 1.0f; }

}  // namespace VQ
