#pragma once
// Mirrors a lamp's light into its glass: the emissive colour of one material
// follows the light being on or off.
#include "engine/core/Object.h"

namespace engine {
class Light;
class Renderer;
}

class Car_Light : public engine::Behaviour {
public:
    engine::Ref<engine::Light> light;
    bool setup = false;  // the light state last mirrored
    engine::Ref<engine::Renderer> renderer;
    int emissionColorID = 0;  // index in the renderer's materials
    float multiplier = 1;

    void Awake() override;
    void Update() override;
};
