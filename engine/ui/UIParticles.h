#pragma once
// A particle system shown on a canvas. The system on the same object runs in
// its own frame (worldSpace off) in canvas units from this object's pivot;
// each live particle is drawn as one of a pool of plain rects under this
// object, so the effect needs no drawing of its own, also headless.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Particles.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIParticleEffect : public Behaviour {
public:
    Vector2 pieceShape{1.0f, 1.5f};  // a piece's width and height at size 1 (canvas units × size)
    float spinDegreesPerSecond = 300;  // pieces turn as they fly

    // The system on this object, added (in its own frame) when missing; there
    // from the start even while the object is inactive.
    ParticleSystem* system();
    // Pieces shown now (one per live particle).
    int shownPieces() const { return shown_; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<ParticleSystem> system_;
    std::vector<Ref<Image>> pieces_;
    int shown_ = 0;
};

}  // namespace engine
