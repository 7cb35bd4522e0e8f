#pragma once
// Wheel looks: meshes and materials of the rim and the brake for each look,
// swapped on one wheel and scaled with it.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshFilter;
class Renderer;
}  // namespace engine

// The looks a wheel can take, resolved to meshes and materials.
class CarWheelLooks {
public:
    struct Appearance {
        engine::MeshPtr wheelMesh;
        std::vector<engine::MeshPtr> wheelLodMesh;
        std::vector<engine::MaterialPtr> wheelMaterials;
        engine::MeshPtr brakeMesh;
        std::vector<engine::MeshPtr> brakeLodMesh;
        std::vector<engine::MaterialPtr> brakeMaterials;
    };
    std::vector<Appearance> appearances;
};

class CarWheelAppearance : public engine::Behaviour {
public:
    int _currentWheelType = 0;  // the look shown
    engine::Ref<engine::MeshFilter> wheelMeshFilter;
    std::vector<engine::Ref<engine::MeshFilter>> wheelLodMeshFilters;
    engine::Ref<engine::Renderer> wheelMeshRenderer;
    std::vector<engine::Ref<engine::Renderer>> wheelLodMeshRenderers;
    engine::Ref<engine::MeshFilter> brakeMeshFilter;
    std::vector<engine::Ref<engine::MeshFilter>> brakeLodMeshFilters;
    engine::Ref<engine::Renderer> brakeMeshRenderer;
    std::vector<engine::Ref<engine::Renderer>> brakeLodMeshRenderers;

    // Takes the (possibly shared) looks completed: a look without
    // level-of-detail meshes gets its main mesh as the only one. The shared
    // looks stay as authored; every wheel given the same looks shares one
    // completed copy.
    void SetAppearanceData(const std::shared_ptr<const CarWheelLooks>& data);
    const CarWheelLooks& carWheelAppearanceData() const;

    // Out-of-range indexes leave the wheel as it is.
    void ChangeAppearance(int id);
    void SetSize(float size);
    float GetSize() const;

private:
    std::shared_ptr<const CarWheelLooks> looks_;
};
