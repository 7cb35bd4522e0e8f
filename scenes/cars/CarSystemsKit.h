#pragma once
// Fits a car template with its look systems: one body shell with material
// slots (paint, glass, plate, lamps), the new-tuning part holders and their
// procedural part lists, wheel looks, plate textures, lamps with their scene
// lights and the engine sound sets.
#include "scenes/cars/CarTemplates.h"

class BaseCar;
class CarLightingSystem;
class VehicleAdapter;
namespace VQ {
class CarController;
}

#include "cars/car/VehicleLink.h"
#include "driving/damage/VehicleDamageController.h"


// Joins the car model to the driving code's collision filter: the car states
// switch the filter through this, and its reports reach the damage system.
class CarDamageLink : public VehicleDamageControllerBase, public VQ::IVehicleDamageTarget {
public:
    static constexpr float kPartReach = 1.3f;           // m from the impact
    static constexpr float kPartDamagePerSpeed = 4.0f;  // health per m/s of impact at the point
    bool IsBuyable() const override;
    void AddDamagePoint(const engine::Vector3& point, float amount) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace cartemplates {

// Material slots of the body shell.
enum ShellSlot : int { Paint = 0, Glass = 1, Plate = 2, Head = 3, Tail = 4, SignalL = 5, SignalR = 6, Reverse = 7, Count = 8 };

void FitCarSystems(const BodyShape& s, engine::GameObject* root, BaseCar* car, VQ::CarController* vehicle,
                   VehicleAdapter* adapter, CarLightingSystem* lighting, engine::Transform* view);

}  // namespace cartemplates
