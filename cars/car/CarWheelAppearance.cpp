/*
 * Holds the set of looks a wheel can take and puts one of them on its rim and brake, both the main
 * meshes and the level-of-detail ones. SetAppearanceData has to supply the looks before
 * ChangeAppearance can do anything, since without them the list is empty and each index is out of
 * range. Looks lacking level-of-detail meshes are completed in a copy that wheels can share.
 */
#include "cars/car/CarWheelAppearance.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace {
// One look without rim or brake level-of-detail meshes makes the whole set incomplete. An empty
// set counts as complete and is used as it is.
bool Complete(const CarWheelLooks& looks) {
    for (const auto& a : looks.appearances)
        if (a.wheelLodMesh.empty() || a.brakeLodMesh.empty()) return false;
    return true;
}
}  // namespace

void CarWheelAppearance::SetAppearanceData(const std::shared_ptr<const CarWheelLooks>& data) {
    if (!data) {
        looks_.reset();
        return;
    }
    if (Complete(*data)) {
        looks_ = data;
        return;
    }
    // The last looks completed, while any wheel still holds them: the cars'
    // wheels all take the same looks, so they share one copy.
    static std::weak_ptr<const CarWheelLooks> lastSource, lastCompleted;
    // An expired source locks to null and can't match, because data is non-null here. Only the
    // latest source is remembered; another incomplete one takes its place.
    if (lastSource.lock() == data) {
        if (auto done = lastCompleted.lock()) {
            looks_ = std::move(done);
            return;
        }
    }
    // The source is const and may be in use elsewhere, so the missing lists are filled in a copy.
    auto done = std::make_shared<CarWheelLooks>(*data);
    for (auto& a : done->appearances) {
        if (a.wheelLodMesh.empty()) a.wheelLodMesh.push_back(a.wheelMesh);
        if (a.brakeLodMesh.empty()) a.brakeLodMesh.push_back(a.brakeMesh);
    }
    lastSource = data;
    lastCompleted = done;
    looks_ = std::move(done);
}

// Gives an empty set instead of failing when no looks are set. Don't keep the reference across
// SetAppearanceData, which may release the looks behind it.
const CarWheelLooks& CarWheelAppearance::carWheelAppearanceData() const {
    static const CarWheelLooks none;
    return looks_ ? *looks_ : none;
}

void CarWheelAppearance::ChangeAppearance(int id) {
    const CarWheelLooks& looks = carWheelAppearanceData();
    if (id < 0 || id >= (int)looks.appearances.size()) return;
    const auto& a = looks.appearances[(size_t)id];
    if (wheelMeshFilter) wheelMeshFilter->SetMesh(a.wheelMesh);
    // The number of filters and of meshes may differ; the index test stops a look with one mesh
    // from being read past its end when the wheel has three filters.
    for (size_t i = 0; i < wheelLodMeshFilters.size(); ++i)
        if (wheelLodMeshFilters[i] && i < a.wheelLodMesh.size()) wheelLodMeshFilters[i]->SetMesh(a.wheelLodMesh[i]);
    if (brakeMeshFilter) brakeMeshFilter->SetMesh(a.brakeMesh);
    for (size_t i = 0; i < brakeLodMeshFilters.size(); ++i)
        if (brakeLodMeshFilters[i] && i < a.brakeLodMesh.size()) brakeLodMeshFilters[i]->SetMesh(a.brakeLodMesh[i]);
    if (wheelMeshRenderer) wheelMeshRenderer->SetSharedMaterials(a.wheelMaterials);
    for (auto& r : wheelLodMeshRenderers)
        if (r) r->SetSharedMaterials(a.wheelMaterials);
    if (brakeMeshRenderer) brakeMeshRenderer->SetSharedMaterials(a.brakeMaterials);
    for (auto& r : brakeLodMeshRenderers)
        if (r) r->SetSharedMaterials(a.brakeMaterials);
    // Reached only with a valid index, so a refused change keeps the former number.
    _currentWheelType = id;
}

void CarWheelAppearance::SetSize(float size) {
    const engine::Vector3 s(size, size, size);
    if (wheelMeshFilter) wheelMeshFilter->transform()->SetLocalScale(s);
    if (brakeMeshFilter) brakeMeshFilter->transform()->SetLocalScale(s);
    for (auto& f : wheelLodMeshFilters)
        if (f) f->transform()->SetLocalScale(s);
    for (auto& f : brakeLodMeshFilters)
        if (f) f->transform()->SetLocalScale(s);
}

// Reads the rim's x scale, as SetSize scales all axes alike. The sign is dropped, so -1.2 reads as
// 1.2; without a rim filter the size is 1.
float CarWheelAppearance::GetSize() const {
    return wheelMeshFilter ? std::fabs(wheelMeshFilter->transform()->localScale().x) : 1.0f;
}
