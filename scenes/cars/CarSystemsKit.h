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

namespace engine {
struct Collision;
}

// The car's collision filter until the driving code brings its own: an impact's
// approach speed becomes the damage model's force figure (m/s / 3).
class CarImpactFilter : public VehicleDamageControllerBase {
public:
    static constexpr float kSpeedPerForce = 3.0f;  // m/s per force unit: 1.75 is about 19 km/h
    void OnCollisionEnter(const engine::Collision& collision) override;
};

namespace cartemplates {

// Material slots of the body shell.
enum ShellSlot : int { Paint = 0, Glass = 1, Plate = 2, Head = 3, Tail = 4, SignalL = 5, SignalR = 6, Reverse = 7, Count = 8 };

void FitCarSystems(const BodyShape& s, engine::GameObject* root, BaseCar* car, VQ::CarController* vehicle,
                   VehicleAdapter* adapter, CarLightingSystem* lighting, engine::Transform* view);

}  // namespace cartemplates
