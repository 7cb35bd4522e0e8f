/*
 * Polls the light and rewrites the material's emissive colour only when its on or off state
 * differs from the one last seen.
 */
#include "cars/car/Car_Light.h"

#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

void Car_Light::Awake() {
    if (!light) light = GetComponent<engine::Light>();
}

void Car_Light::Update() {
    engine::Light* l = light.get();
    if (!l || l->enabled() == setup) return;
    // Stored before the renderer and index checks, so those run once per switch and not each
    // frame.
    setup = l->enabled();
    engine::Renderer* r = renderer.get();
    if (!r) return;
    auto materials = r->materials();
    if (emissionColorID < 0 || emissionColorID >= (int)materials.size() || !materials[(size_t)emissionColorID]) return;
    materials[(size_t)emissionColorID]->SetColor("_EmissiveColor", setup ? l->color * multiplier : engine::Color(0, 0, 0, 1));
    r->SetMaterials(std::move(materials));
}
