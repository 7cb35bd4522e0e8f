/*
 * Runs the hammer's swing and impact, releases the pieces of a breakable prop, and swaps car body
 * textures for rust and back. LeftClick starts the Swing coroutine, which calls Hit at the moment
 * of impact and OnIdle at the end; isAttack stays set in between and turns further clicks away.
 */
#include "ui/inventory/HandTools.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "ui/player/GameLayers.h"

void Hammer::Start() {
    if (!cam) cam = engine::Camera::main();
}

void Hammer::LeftClick() {
    engine::Debug::Log("left click!");
    if (isAttack) return;
    isAttack = true;
    attackID = (float)engine::Random::Range(0, 2);
    StartCoroutine(Swing());
}

// Takes the current rotation as the rest pose, which holds because isAttack keeps a second swing
// from starting while the hand is tilted. The way down takes 0.2 s and the way back the remaining
// 0.25 s.
engine::Coroutine Hammer::Swing() {
    // The swing as a tween of the hand: a tilt forward and back.
    const engine::Quaternion rest = transform()->localRotation();
    const float tilt = attackID < 0.5f ? -70.0f : -55.0f;
    engine::Tweens::LocalRotate(transform(), rest * engine::Quaternion::Euler(tilt, attackID < 0.5f ? 0.0f : 20.0f, 0.0f),
                                kImpactTime);
    co_await engine::WaitForSeconds(kImpactTime);
    Hit();
    engine::Tweens::LocalRotate(transform(), rest, kSwingTime - kImpactTime);
    co_await engine::WaitForSeconds(kSwingTime - kImpactTime);
    OnIdle();
}

void Hammer::Hit() {
    if (cam) {
        engine::RaycastHit hit;
        engine::Transform* c = cam->transform();
        // The mask holds the RustCar layer alone, so colliders on other layers neither count as
        // hits nor block the ray.
        if (engine::Physics::Raycast(c->position(), c->forward(), hit, kReach, 1 << GameLayers::RustCar) &&
            hit.collider) {
            if (OnHitRust.IsSet()) OnHitRust.Invoke(hit.collider, hit.point);
            if (sparkEffect) engine::Instantiate(sparkEffect, hit.point, engine::Quaternion::identity());
            if (source) source->pitch = engine::Random::Range(hitRandomPicth.x, hitRandomPicth.y);
        }
    }
    // Plays on a miss too, with the pitch left from the last hit.
    if (source) source->Play();
}

void BrakableObject::Broke() {
    for (auto& rb : rigidbodies)
        if (rb) rb->SetIsKinematic(false);
}

void BrakableObject::Broke2() {
    for (auto& rb : rigidbodies) {
        if (!rb) continue;
        // A kinematic body ignores forces, so this must come before AddForce.
        rb->SetIsKinematic(false);
        // Sideways the push may go either way (-125 to 125), but with the default upForce it is
        // always upward (125 to 250).
        const float x = engine::Random::Range(sideForce.x, sideForce.y);
        const float y = engine::Random::Range(upForce.x, upForce.y);
        const float z = engine::Random::Range(sideForce.x, sideForce.y);
        rb->AddForce(engine::Vector3(x, y, z));
    }
}

void RustCar::Start() {
    for (Item& item : items) {
        item.backUpTex.clear();
        if (!item.body) continue;
        // A missing material still gets a null entry, so backUpTex keeps the same indexes as the
        // body's materials for ToBackup.
        for (const auto& m : item.body->materials()) item.backUpTex.push_back(m ? m->GetTexture("_BaseColorMap") : nullptr);
    }
}

void RustCar::Update() {
    if (!developerKeys) return;
    if (engine::Input::GetKeyDown(engine::Key::S)) ToRust();
    if (engine::Input::GetKeyDown(engine::Key::D)) ToBackup();
}

void RustCar::ToRust() {
    for (Item& item : items)
        if (item.body)
            for (const auto& m : item.body->materials())
                if (m) m->SetTexture("_BaseColorMap", rustTexture);
}

// Pairs materials with saved textures by index and stops at the shorter list, so materials beyond
// those seen in Start keep what they have.
void RustCar::ToBackup() {
    for (Item& item : items) {
        if (!item.body) continue;
        auto mats = item.body->materials();
        for (size_t i = 0; i < mats.size() && i < item.backUpTex.size(); ++i)
            if (mats[i]) mats[i]->SetTexture("_BaseColorMap", item.backUpTex[i]);
    }
}
