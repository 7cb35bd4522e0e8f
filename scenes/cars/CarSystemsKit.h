#pragma once
// Fits a car template with its look systems: one body shell with material
// slots (paint, glass, plate, lamps), the new-tuning part holders and their
// procedural part lists, wheel looks, plate textures, lamps with their scene
// lights and the engine sound sets.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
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
    void AddPartDamage(const engine::Vector3& point, float speed) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace cartemplates {

// Material slots of the body shell.
enum ShellSlot : int { Paint = 0, Glass = 1, Plate = 2, Head = 3, Tail = 4, SignalL = 5, SignalR = 6, Reverse = 7, Count = 8 };

void FitCarSystems(const BodyShape& s, engine::GameObject* root, BaseCar* car, VQ::CarController* vehicle,
                   VehicleAdapter* adapter, CarLightingSystem* lighting, engine::Transform* view);

// A mesh every car may draw, made by `make` on the first ask for `key` and
// kept for the runtime's life. Shared meshes are never changed in place.
engine::MeshPtr SharedMesh(const std::string& key, const std::function<engine::MeshPtr()>& make);
// A lit material of one colour under `key`, shared the same way; a renderer
// that recolours asks for its own instance (Renderer::material()).
engine::MaterialPtr SharedLit(const std::string& key, const engine::Color& colour);
// The material engine::CreateMeshObject would give a part of that name and
// colour, one for every car, for parts drawn in a colour no car changes.
engine::MaterialPtr SharedColour(const char* name, const engine::Color& colour);
// A set of textures under `key`, made by `make` once, shared the same way.
using TextureSet = std::vector<std::shared_ptr<engine::Texture>>;
const TextureSet& SharedTextures(const std::string& key, const std::function<TextureSet()>& make);

}  // namespace cartemplates
