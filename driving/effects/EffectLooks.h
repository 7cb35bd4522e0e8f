#pragma once
// The emitters the driving code's default looks use: ground dust and tyre
// smoke for the ground configs, and a car's exhaust, sparks and flames.
#include <vector>

#include "driving/ground/GroundDetection.h"
#include "engine/render/Particles.h"

namespace VQ::effects {

enum class Look { TyreSmoke, Dust, Gravel, Exhaust, Sparks, Flame, Nitro, EngineSmoke };

// An emitter object named `name` under `parent`, set up for `look`. Emitters
// of the same look share `materials` so that they draw together.
struct LookMaterials {
    engine::ParticleMaterialPtr smoke, glow, grit;
};
LookMaterials MakeLookMaterials();
engine::ParticleSystem* MakeEmitter(Look look, const char* name, engine::Transform* parent, const LookMaterials& materials);

// Gives each default ground config its idle and slip effects, made under `holder`.
void AddGroundEffects(std::vector<GroundConfig>& configs, engine::Transform* holder);

}  // namespace VQ::effects
