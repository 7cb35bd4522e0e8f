#pragma once
// Draws the scene's particle emitters (one instanced billboard call per
// particle material) and trails (one call for every ribbon) for a camera,
// after its transparent pass. Needs a current GL context.
#include <memory>

#include "engine/render/Camera.h"

namespace engine::desktop {

class ParticleDrawer {
public:
    ParticleDrawer();
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    bool Init();
    // Returns the number of draw calls made.
    int Draw(const Camera& cam);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
