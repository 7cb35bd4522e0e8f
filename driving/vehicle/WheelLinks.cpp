#include "driving/vehicle/WheelLinks.h"

namespace VQ {

void WheelVehicleLink::SetCar(CarController* car) {
    if (car_) car_->AfterResetVehicleAction.RemoveAll(this);
    car_ = car;
    // The wheels listen here; the car raises its own event.
    if (car) car->AfterResetVehicleAction.Add(this, [this] { AfterResetVehicleAction.Invoke(); });
}

void WheelVehicleLink::OnDestroy() {
    if (car_) car_->AfterResetVehicleAction.RemoveAll(this);
}

bool WheelVehicleLink::VehicleIsVisible() const { return car_ && car_->VehicleIsVisible(); }
bool WheelVehicleLink::InHandBrake() const { return car_ && car_->InHandBrake(); }
bool WheelVehicleLink::IsDriveState() const { return car_ && car_->IsPlayerVehicle; }
void WheelVehicleLink::ResetDriveWheels() {
    if (car_) car_->ResetDriveWheels();
}
float WheelVehicleLink::CurrentSpeed() const { return car_ ? car_->CurrentSpeed() : 0.0f; }
int WheelVehicleLink::VehicleDirection() const { return car_ ? car_->VehicleDirection() : 0; }
float WheelVehicleLink::RacingKitGeneralPercent() const { return car_ ? car_->RacingKitGeneralPercent : 1.0f; }
float WheelVehicleLink::DriftKitGeneralPercent() const { return car_ ? car_->DriftKitGeneralPercent : 1.0f; }

}  // namespace VQ
