#pragma once
// The hammer, a breakable prop and the rusty-body preview.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
}

class Hammer : public engine::MonoBehaviour {
public:
    static constexpr float kReach = 2.0f;       // m
    static constexpr float kSwingTime = 0.45f;  // s from the start of a swing to its end
    static constexpr float kImpactTime = 0.2f;  // s from the start of a swing to the impact
    bool isAttack = false;
    engine::Ref<engine::Camera> cam;
    float attackID = 0.0f;  // which swing
    engine::Ref<engine::AudioSource> source;
    engine::Vector2 hitRandomPicth{0.85f, 1.15f};
    engine::Prefab sparkEffect = nullptr;
    // A collider hit on the "RustCar" layer, with the hit point (the junkyard's wrecks listen).
    engine::Action<engine::Collider*, engine::Vector3> OnHitRust;

    void Start() override;
    void LeftClick();
    void Hit();
    void OnIdle() { isAttack = false; }

private:
    engine::Coroutine Swing();
};

class BrakableObject : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    engine::Vector2 upForce{125.0f, 250.0f};     // N
    engine::Vector2 sideForce{-125.0f, 125.0f};  // N
    void Broke();
    void Broke2();
};

// Previews a rusty body on the chosen renderers; S rusts, D restores. A
// developer tool: the keys only work while `developerKeys` is on.
class RustCar : public engine::MonoBehaviour {
public:
    struct Item {
        engine::Ref<engine::Renderer> body;
        std::vector<std::shared_ptr<engine::Texture>> backUpTex;
    };
    std::vector<Item> items;
    std::shared_ptr<engine::Texture> rustTexture;
    bool developerKeys = false;

    void Start() override;
    void Update() override;
    void ToRust();
    void ToBackup();
};
