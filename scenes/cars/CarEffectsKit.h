#pragma once
// A town car's particle effects and skid trails.
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace VQ {
class CarVFX;
class CarSFX;
}

namespace cartemplates {

// `exhausts` and `engineAt` are in `view`'s frame.
VQ::CarVFX* FitCarEffects(engine::GameObject* root, engine::Transform* view, const std::vector<engine::Vector3>& exhausts,
                          const engine::Vector3& engineAt);

// Tyres, knocks, hits, scrapes, glass, crash, turbo, nitro, wind, horn,
// backfire and indicator sounds on generated clips.
VQ::CarSFX* FitCarSounds(engine::GameObject* root);

}  // namespace cartemplates
