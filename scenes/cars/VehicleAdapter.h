#pragma once
// Binds the car object to the drivable stand-in: the car states reach the
// vehicle controller and its wheels through this component.
#include "cars/car/VehicleLink.h"
#include "driving/vehicle/CarController.h"

class VehicleAdapter : public engine::Behaviour, public ICarController, public IWheelController {
public:
    VQ::CarController* vehicle = nullptr;

    // ICarController
    engine::Behaviour* AsBehaviour() override { return vehicle; }
    void ApplyFigures(const VehicleFigures& f) override;
    float GetFuelValue() const override { return vehicle ? vehicle->fuelValue : 0; }
    void SetFuelValue(float v) override { if (vehicle) vehicle->fuelValue = v; }
    bool GetStateBrake() const override { return vehicle && vehicle->StateBrake; }
    void SetStateBrake(bool v) override { if (vehicle) vehicle->StateBrake = v; }
    void StopEngine() override { if (vehicle) vehicle->StopEngine(); }
    void SetCarBroken(bool v) override;
    void CloneEngines() override { if (vehicle) vehicle->CloneEngines(); }
    void CloneGearbox() override { if (vehicle) vehicle->CloneGearbox(); }
    void CloneSteer() override { if (vehicle) vehicle->CloneSteer(); }
    void ResetDriveWheels() override { if (vehicle) vehicle->ResetDriveWheels(); }
    void SetMaxSteerAngle(float d) override { if (vehicle) vehicle->Steer.MaxSteerAngle = d; }
    int CurrentGearIndex() const override { return vehicle ? vehicle->CurrentGearIndex() : 1; }
    float SpeedInHour() const override { return vehicle ? vehicle->SpeedInHour() : 0; }
    IWheelController* GetWheelController() override { return this; }
    std::vector<engine::Renderer*> BaseViews() const override;

    // IWheelController
    void SetCarController(ICarController*) override {}
    void SetBrakeTorque(float torque) override;
    void SetTransmissionSystem(WheelController::TransmissionSystemType) override {}
    void ResetSteerKitConfig() override {}
    void SetStiffness(float v) override;
    void EnableWheelCollider(bool value) override;
    float GetFrontWheelsTrackWidth() const override;

    void Awake() override;
};
