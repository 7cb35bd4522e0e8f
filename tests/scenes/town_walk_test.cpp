// A scripted walk through the town as the scene builder lays it out: the
// player spawns at the office, walks over the yard, the road and the grass,
// turns, climbs the ramp onto the deck, jumps, and is brought back by the
// fall saver after being pushed off the map. Inputs go through the keys and
// the mouse as a player's would.
#include <gtest/gtest.h>

#include <set>

#include "base/hub/OfficeEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Widgets.h"
#include "office/OfficeDoor.h"
#include "office/Office.h"
#include "scenes/SceneKit.h"
#include "ui/input/InputManager.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/player/FirstPerson.h"
#include "ui/player/PlayerControls.h"
#include "support/ProcessState.h"

using engine::Key;
using engine::Vector2;
using engine::Vector3;

namespace {

class TownWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::CreateGameObject("InputManager")->AddComponent<InputManager>();
        scenekit::BuildWorld("Town", engine::Color(0.3f, 0.4f, 0.2f), Vector3(0, 1.7f, -6), false);
        scenekit::GameUi ui;
        scenekit::BuildTownGround();
        scenekit::BuildTownWorld(ui);
        player = engine::GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        move = player->GetComponent<FirstPersonMovement>();
        look = player->GetComponentInChildren<FirstPersonLook>();
        audio = player->GetComponent<FirstPersonAudio>();
        spawn = engine::GameObject::Find("PlayerSpawn")->transform()->position();
        Frames(10);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        carlot::test::ResetProcessState();
    }
    // Steps frames at 60 per second, recording the lowest height and the
    // footstep surfaces met.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Runtime::Current().Step(1.0f / 60.0f);
            const Vector3 p = player->transform()->position();
            lowest = std::min(lowest, p.y);
            if (audio->currentLibrary) surfaces.insert((int)audio->currentLibrary->type);
        }
    }
    Vector3 Pos() const { return player->transform()->position(); }
    // Turns by a mouse travel of `pixels` in one frame.
    void Turn(float pixels) {
        engine::Input::InjectMouseDelta({pixels, 0});
        Frames(1);
    }

    engine::GameObject* player = nullptr;
    FirstPersonMovement* move = nullptr;
    FirstPersonLook* look = nullptr;
    FirstPersonAudio* audio = nullptr;
    Vector3 spawn;
    float lowest = 1e9f;
    std::set<int> surfaces;
};

TEST_F(TownWalkTest, WalksOverBothSurfacesAndTheRampJumpsAndIsSavedFromAFall) {
    EXPECT_LT(Vector3::Distance(Pos(), spawn), 0.3f);  // spawned at the office

    // 30 m north: the yard (stone), grass, the road (stone), grass again.
    engine::Input::InjectKey(Key::W, true);
    const Vector3 start = Pos();
    Frames(6 * 60 + 10);
    engine::Input::InjectKey(Key::W, false);
    Frames(10);
    EXPECT_GT(Pos().z - start.z, 30.0f);
    EXPECT_TRUE(surfaces.count((int)AudioClipLibrary::LibraryType::Stone));
    EXPECT_TRUE(surfaces.count((int)AudioClipLibrary::LibraryType::Grass));
    EXPECT_GT(lowest, -0.15f);  // contact depth at a slab edge, never through

    // Back to the spawn through the fall saver's own route is not needed:
    // walk back south running, then turn east to the ramp.
    engine::Input::InjectKey(Key::S, true);
    engine::Input::InjectKey(Key::LeftShift, true);
    while (Pos().z > spawn.z + 0.1f && engine::Time::frameCount < 5000) Frames(1);
    engine::Input::InjectKey(Key::S, false);
    engine::Input::InjectKey(Key::LeftShift, false);
    Frames(20);
    // A quarter turn to the right: 90 degrees at 0.16 degrees per pixel.
    Turn(90.0f / (look->settingsSensitivity * FirstPersonLook::kPointerScale));
    EXPECT_NEAR(look->rotation.x, 90.0f, 0.5f);
    engine::Input::InjectKey(Key::W, true);
    while (Pos().x < 31.0f && engine::Time::frameCount < 8000) Frames(1);
    engine::Input::InjectKey(Key::W, false);
    Frames(30);
    EXPECT_GT(Pos().x, 30.0f);
    EXPECT_NEAR(Pos().y, 1.95f, 0.1f);  // on the deck
    EXPECT_TRUE(surfaces.count((int)AudioClipLibrary::LibraryType::Wood));
    EXPECT_GT(lowest, -0.15f);  // contact depth at a slab edge, never through

    // Jump on the deck: up and back down on it.
    const float deckY = Pos().y;
    int jumps = 0;
    move->Jumped.Add(this, [&] { ++jumps; });
    engine::Input::InjectKey(Key::Space, true);
    Frames(1);
    engine::Input::InjectKey(Key::Space, false);
    float top = deckY;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        top = std::max(top, Pos().y);
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_GT(top, deckY + 0.4f);
    EXPECT_NEAR(Pos().y, deckY, 0.1f);
    move->Jumped.Remove(this);

    // Pushed off the map: he falls into the saver and stands at the spawn again.
    player->transform()->SetPosition({150, 2, 0});
    bool saved = false;
    for (int i = 0; i < 600 && !saved; ++i) {
        Frames(1);
        saved = Vector3::Distance(Pos(), spawn) < 1.0f;
    }
    EXPECT_TRUE(saved);
    Frames(60);
    EXPECT_LT(Vector3::Distance(Pos(), spawn), 1.0f);
    EXPECT_GT(Pos().y, -0.05f);
}

TEST_F(TownWalkTest, TheOfficeDoorPromptsAndOpensWithTheInteractKey) {
    // Face the door from the porch: it is south of the spawn.
    player->transform()->SetPosition({9.6f, 0.2f, -14.0f});
    Turn(180.0f / (look->settingsSensitivity * FirstPersonLook::kPointerScale));
    Frames(30);
    auto* interact = player->GetComponent<PlayerInteract>();
    ASSERT_NE(interact->triggerInteract, nullptr);
    EXPECT_EQ(interact->triggerInteract->Interact_ID(), IInteractable::InteractID::Open_Office);
    engine::Input::InjectKey(Key::E, true);
    Frames(1);
    engine::Input::InjectKey(Key::E, false);
    Frames(60);
    auto* door = engine::GameObject::Find("OfficeDoor")->GetComponent<OfficeDoor>();
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(door->Interact_ID(), IInteractable::InteractID::Close_Office);
    ASSERT_NE(EventManager::OfficeEvents.Office(), nullptr);
    EXPECT_TRUE(EventManager::OfficeEvents.Office()->isOpen);
    // Swung aside, out of the aim: the prompt is gone.
    EXPECT_EQ(interact->triggerInteract, nullptr);
    // Walking into the office wall stops him there; he climbs no walls.
    engine::Input::InjectKey(Key::W, true);
    Frames(120);
    engine::Input::InjectKey(Key::W, false);
    EXPECT_GT(Pos().z, -16.0f);
    EXPECT_LT(Pos().y, 0.3f);
}

}  // namespace
