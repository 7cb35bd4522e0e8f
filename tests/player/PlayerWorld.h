/*
 * Builds the player rig by hand and clears shared state around each test, so tests in one process
 * do not see each other's objects. PlayerTest calls ResetAll before and after a test; loops over
 * cases also call it themselves to start afresh. MakePlayer adds the components first and then
 * links them through their public pointers, and Step advances the runtime in frames of dt.
 */
#pragma once
// A headless world for the on-foot player: a ground box, a player capsule
// with its camera, and helpers to step frames.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Localization.h"
#include "ui/input/InputManager.h"
#include "ui/player/FirstPerson.h"
#include "ui/player/GameLayers.h"
#include "support/ProcessState.h"

namespace playertest {

using engine::Vector2;
using engine::Vector3;

// The layers are set up after the reset, because the objects built next read their layer numbers
// from GameLayers.
inline void ResetAll() {
    carlot::test::ResetProcessState();
    GameLayers::Setup();
}

// Has a collider but no rigid body, so it stays where it is put unless the caller adds one.
inline engine::GameObject* Box(const char* name, const Vector3& pos, const Vector3& size, int layer = 0) {
    auto* go = engine::CreateGameObject(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

// Plain pointers into the runtime's objects: nothing here owns or frees them, and they must not be
// used after ResetAll.
struct Player {
    engine::GameObject* go = nullptr;
    engine::Rigidbody* rb = nullptr;
    FirstPersonMovement* move = nullptr;
    FirstPersonLook* look = nullptr;
    GroundCheck* ground = nullptr;
    FirstPersonAudio* audio = nullptr;
    engine::Camera* cam = nullptr;
};

inline Player MakePlayer(const Vector3& at) {
    Player p;
    p.go = engine::CreateGameObject("Player");
    p.go->tag = "Player";
    p.go->layer = GameLayers::Player;
    p.go->transform()->SetPosition(at);
    auto* capsule = p.go->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.35f);
    // Half of the 1.8 m height, which puts the bottom of the capsule at the object's origin; the
    // position given to MakePlayer is therefore where the feet are.
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetMaterial(0.0f, 0.0f);
    p.rb = p.go->AddComponent<engine::Rigidbody>();
    p.rb->SetMass(1.0f);
    // Without this the capsule would tip over at the first push.
    p.rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* feet = engine::CreateGameObject("GroundCheck", p.go->transform());
    feet->transform()->SetLocalPosition({0, 0.05f, 0});
    p.ground = feet->AddComponent<GroundCheck>();
    auto* head = engine::CreateGameObject("Head", p.go->transform());
    // Eye height: a player placed at y = 50 looks out from 51.65, and the aim tests put their
    // targets at that height.
    head->transform()->SetLocalPosition({0, 1.65f, 0});
    p.cam = head->AddComponent<engine::Camera>();
    head->tag = "MainCamera";
    p.look = head->AddComponent<FirstPersonLook>();
    p.audio = p.go->AddComponent<FirstPersonAudio>();
    p.ground->audio = p.audio;
    p.move = p.go->AddComponent<FirstPersonMovement>();
    p.move->groundCheck = p.ground;
    p.move->look = p.look;
    p.move->audio = p.audio;
    return p;
}

inline void Step(float seconds, float dt = 1.0f / 50.0f) {
    engine::Runtime::Current().StepSeconds(seconds, dt);
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
};

}  // namespace playertest
