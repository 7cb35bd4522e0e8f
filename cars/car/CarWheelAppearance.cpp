#include "cars/car/CarWheelAppearance.h"

#include <cmath>

#include "engine/render/Renderer.h"

void CarWheelAppearance::SetAppearanceData(const std::shared_ptr<const CarWheelLooks>& data) {
    // Our own copy: the shared looks stay exactly as authored.
    looks_ = data ? *data : CarWheelLooks{};
    for (auto& a : looks_.appearances) {
        if (a.wheelLodMesh.empty()) a.wheelLodMesh.push_back(a.wheelMesh);
        if (a.brakeLodMesh.empty()) a.brakeLodMesh.push_back(a.brakeMesh);
    }
}

void CarWheelAppearance::ChangeAppearance(int id) {
    if (id < 0 || id >= (int)looks_.appearances.size()) return;
    const auto& a = looks_.appearances[(size_t)id];
    if (wheelMeshFilter) wheelMeshFilter->SetMesh(a.wheelMesh);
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

float CarWheelAppearance::GetSize() const {
    return wheelMeshFilter ? std::fabs(wheelMeshFilter->transform()->localScale().x) : 1.0f;
}
