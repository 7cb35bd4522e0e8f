/*
 * Drives the town's small scenery, each component on its own and with no state shared between
 * them. Figures are drawn when their group is enabled, and shuttles move in the physics step. A
 * breakable prop swaps itself for pieces on a hard enough hit, and a camera is rendered by hand at
 * a limited rate. The last component only logs collisions with traffic.
 */
#include "office/TownProps.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

void RandomPeopleGroup::OnEnable() {
    // Clamps the bounds to a usable range. The +1 makes max reachable, as the integer draw leaves
    // out its upper end: 2 and 4 draw from 2 to 4. Swapped bounds such as 5 and 3 give 3, and
    // negative ones count as 0.
    const int lo = std::max(0, std::min(min, max));
    shown = engine::Random::Range(lo, std::max(lo, max) + 1);
    for (int i = 0; i < (int)peoples.size(); ++i)
        if (engine::GameObject* p = peoples[(size_t)i].get()) p->SetActive(i < shown);
}

void RandomPeopleGroup::Start() {
    for (auto& p : peoples) {
        auto* anim = p ? p->GetComponentInChildren<engine::Animator>(true) : nullptr;
        if (!anim) continue;
        // Both are drawn, in order, whether or not this figure's animator has them.
        const int blend = engine::Random::Range(0, kBlendVariants);
        const float speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
        using P = engine::AnimatorControllerParameterType;
        // Sets a parameter only if both name and type match, so animators built without it are
        // left alone.
        for (const auto& param : anim->parameters()) {
            if (param.name == "Blend" && param.type == P::Int) anim->SetInteger("Blend", blend);
            if (param.name == "Speed" && param.type == P::Float) anim->SetFloat("Speed", speed);
        }
    }
}

// Fixes both ends in world space once, so a parent that moves later does not carry the path with
// it.
void MoveRB::Start() {
    if (!RB) RB = gameObject()->GetComponent<engine::Rigidbody>();
    engine::Transform* parent = transform()->parent();
    GlobalStartPosition = parent ? parent->TransformPoint(StartPosition) : StartPosition;
    GlobalEndPosition = parent ? parent->TransformPoint(EndPosition) : EndPosition;
    if (RB)
        RB->SetPosition(GlobalStartPosition);
    transform()->SetPosition(GlobalStartPosition);
    TargetPosition = GlobalEndPosition;
}

void MoveRB::FixedUpdate() {
    const engine::Vector3 at = RB ? RB->position() : transform()->position();
    // The exact comparison works because TargetPosition is always a copy of one of the two ends.
    if (engine::Vector3::Distance(TargetPosition, at) < kReached)
        TargetPosition = TargetPosition == GlobalStartPosition ? GlobalEndPosition : GlobalStartPosition;
    const engine::Vector3 way = TargetPosition - at;
    const float left = way.magnitude();
    const float step = Speed * engine::Time::fixedDeltaTime;
    // The last step is cut short to land on the target. Elsewhere step / left is the share of the
    // way to cover: 0.2 m of 4 m left is 0.05. The zero test keeps the division valid.
    const engine::Vector3 next =
        left <= step || left <= 0.0f ? TargetPosition : engine::Vector3(at + way * (step / left));
    if (UseRBMovePosition && RB)
        RB->MovePosition(next);
    else {
        if (RB) RB->SetPosition(next);
        transform()->SetPosition(next);
    }
}

void Breakable::OnCollisionEnter(const engine::Collision& collision) {
    if (_broken) return;
    const float speed = collision.relativeVelocity.magnitude();
    if (speed < _breakForce) return;
    const engine::Vector3 contact =
        collision.contactCount() > 0 ? collision.GetContact(0).point : transform()->position();
    Break(speed, contact, collision.rigidbody ? collision.rigidbody->gameObject() : nullptr);
}

// Can be called directly, without the force test. The flag is set first so that the prop breaks
// once, and the prop goes even when no replacement is built.
void Breakable::Break(float impactSpeed, const engine::Vector3& contact, engine::GameObject* hitter) {
    if (_broken) return;
    _broken = true;
    if (_replacement) {
        if (engine::GameObject* pieces = _replacement(nullptr)) {
            pieces->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
            if (breakClip) {
                // The sound sits on the pieces because the prop itself is destroyed below.
                auto* source = pieces->AddComponent<engine::AudioSource>();
                source->spatialBlend = 1.0f;
                source->PlayOneShot(breakClip);
            }
            // The pieces start where the prop stood, which is where the hitter is
            // going: they fly off it, not into it (that would throw a car aside).
            if (hitter)
                for (engine::Collider* own : hitter->GetComponentsInChildren<engine::Collider>())
                    for (engine::Collider* piece : pieces->GetComponentsInChildren<engine::Collider>())
                        engine::Physics::IgnoreCollision(own, piece);
            for (engine::Rigidbody* body : pieces->GetComponentsInChildren<engine::Rigidbody>()) {
                // Brings the body to the pose just given through the transform, since the blast
                // depends on where the body is relative to the contact. A hit at 5 m/s with the
                // default multiplier pushes with 500.
                body->SetPosition(body->transform()->position());
                body->AddExplosionForce(impactSpeed * _collisionMultiplier, contact, kBlastRadius);
            }
        }
    }
    engine::Destroy(gameObject());
}

void CameraRender::Update() {
    time += engine::Time::unscaledDeltaTime;
    if (fps <= 0.0f || time <= 1.0f / fps) return;
    // The excess is dropped, not carried over, so fps is an upper limit: at 10 fps with frames of
    // 0.03 s it renders every 0.12 s.
    time = 0.0f;
    if (cam) {
        cam->Render();
        ++renders;
    }
}

void ColliderDisabler::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject() && collision.gameObject()->tag == "Traffic")
        engine::Debug::LogWarning("ColliderDisabler: traffic ran into " + gameObject()->name);
}
