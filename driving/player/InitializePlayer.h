#pragma once
// The common binding of the player rig's parts: Initialize with the vehicle
// the player takes, Uninitialize when he leaves it. A part is active exactly
// while it is bound.
#include "engine/core/Object.h"

namespace VQ {

class VehicleController;
class CarController;

class InitializePlayer : public engine::Behaviour {
public:
    // Bound at the start step when set (rig templates leave it empty).
    engine::Ref<VehicleController> TargetVehicle;

    VehicleController* Vehicle() const { return vehicle_.get(); }
    CarController* carController() const { return carController_.get(); }
    bool IsInitialized() const { return initialized_ && vehicle_; }

    void Start() override;
    virtual bool Initialize(VehicleController* vehicle);
    virtual void Uninitialize();

private:
    engine::Ref<VehicleController> vehicle_;
    engine::Ref<CarController> carController_;
    bool initialized_ = false;
};

}  // namespace VQ
