#pragma once
// Small pieces that make the town look alive: groups of passers-by, shuttling
// platforms, props that shatter when hit hard, and cameras that render at a
// fixed rate. None of them saves anything.
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Rigidbody;
struct Collision;
}  // namespace engine

// Shows a drawn number of its figures each time it is enabled, and gives each
// figure's animator its own idle pose and pace.
class RandomPeopleGroup : public engine::MonoBehaviour {
public:
    static constexpr int kBlendVariants = 3;              // "Blend" 0, 1 or 2
    static constexpr float kMinSpeed = 0.4f, kMaxSpeed = 1.0f;

    int min = 1, max = 1;  // visible members, both included
    std::vector<engine::Ref<engine::GameObject>> peoples;
    int shown = 0;  // members shown by the last draw

    void OnEnable() override;
    void Start() override;
};

// A kinematic shuttle between two ends, turning at each.
class MoveRB : public engine::MonoBehaviour {
public:
    static constexpr float kReached = 0.00001f;  // m

    engine::Vector3 StartPosition, EndPosition;  // relative to the parent when there is one
    float Speed = 10.0f;                         // m/s
    bool UseRBMovePosition = false;
    engine::Vector3 GlobalStartPosition, GlobalEndPosition, TargetPosition;
    engine::Ref<engine::Rigidbody> RB;

    void Start() override;
    void FixedUpdate() override;
};

// Replaced by its broken version when something hits it at breakForce or faster.
class Breakable : public engine::MonoBehaviour {
public:
    using Replacement = std::function<engine::GameObject*(engine::Transform* parent)>;
    static constexpr float kBlastRadius = 2.0f;  // m

    Replacement _replacement;
    float _breakForce = 2.0f;            // m/s of impact speed
    float _collisionMultiplier = 100.0f;
    bool _broken = false;
    engine::AudioClipPtr breakClip;      // optional: glass or wood, played where it broke

    void OnCollisionEnter(const engine::Collision& collision) override;
    // The break itself, at the impact speed and contact point given; the
    // pieces do not collide with the `hitter` object's colliders.
    void Break(float impactSpeed, const engine::Vector3& contact, engine::GameObject* hitter = nullptr);
};

// Renders its camera by hand about fps times a second, in unscaled time.
class CameraRender : public engine::MonoBehaviour {
public:
    float fps = 0.0f;
    float time = 0.0f;  // s since the last render
    engine::Ref<engine::Camera> cam;
    int renders = 0;

    void Update() override;
};

// Traffic running into it is only reported.
class ColliderDisabler : public engine::MonoBehaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
