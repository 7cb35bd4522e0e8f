// The look speed follows the player's settings: the live record, read every
// frame, so a change on the settings page shows before it is saved.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/hub/HubPaths.h"
#include "engine/core/Files.h"
#include "player/PlayerWorld.h"
#include "ui/settings/SettingsManager.h"

using namespace playertest;

namespace {

// The settings live in a singleton and in a file under the persistent data path, so each test
// starts with the singleton reset and an empty directory of its own.
class LookSettingsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        SettingsManager::ResetForTests();
        // The process id keeps test processes running side by side out of each other's settings
        // file.
        dir = std::filesystem::temp_directory_path() / ("carlot_look_" + std::to_string(::getpid()));
        // An earlier process with the same id may have left a directory behind, and its saved
        // sensitivity would leak into this run.
        std::filesystem::remove_all(dir);
        engine::Application::SetPersistentDataPath(dir.string());
    }
    void TearDown() override {
        PlayerTest::TearDown();
        SettingsManager::ResetForTests();
        std::filesystem::remove_all(dir);
    }
    // Yaw after 100 px of mouse travel in one frame.
    static float YawAfterTravel(Player& p) {
        // Starting from zero makes the result the turn of this frame alone; otherwise repeated
        // calls would add up and the ratios below would fail.
        p.look->rotation = {0, 0};
        p.look->OnLookDelta({100, 0});
        Step(1.0f / 50.0f, 1.0f / 50.0f);
        return p.look->rotation.x;
    }
    std::filesystem::path dir;
};

TEST_F(LookSettingsTest, WithoutSettingsTheDefaultSensitivityTurns) {
    Player p = MakePlayer({0, 50, 0});
    // There is no floor here, so a kinematic body keeps the player from falling while the look is
    // measured.
    p.rb->SetIsKinematic(true);
    Step(0.1f);
    const float yaw = YawAfterTravel(p);
    EXPECT_FLOAT_EQ(p.look->sensitivity, FirstPersonLook::kDefaultSensitivity);
    EXPECT_GT(yaw, 0.0f);
}

TEST_F(LookSettingsTest, SensitivityComesFromTheLiveRecordWithoutASave) {
    SettingsManager* manager = SettingsManager::Instance();
    ASSERT_NE(manager, nullptr);
    Player p = MakePlayer({0, 50, 0});
    p.rb->SetIsKinematic(true);
    Step(0.1f);
    const float atDefault = YawAfterTravel(p);  // the record's default 8
    ASSERT_GT(atDefault, 0.0f);
    // The dereference needs the file to exist already, although this test never calls
    // SaveSettings.
    const std::string fileBefore = *engine::File::ReadAllText(EventManager::GetSettingsSaveJson());

    struct Case {
        float sensitivity;
        float ratio;  // turn relative to the default
    } cases[] = {{4, 0.5f}, {8, 1}, {16, 2}, {1, 0.125f}, {20, 2.5f}};
    // Each ratio is the sensitivity divided by 8, so 20 must turn 20 / 8 = 2.5 times as far.
    for (const auto& c : cases) {
        manager->settings.mouseSensitivity = c.sensitivity;  // as the page's slider writes it
        EXPECT_NEAR(YawAfterTravel(p), atDefault * c.ratio, 1e-3f) << c.sensitivity;
        EXPECT_FLOAT_EQ(p.look->sensitivity, c.sensitivity);
    }
    // Nothing reached the file.
    EXPECT_EQ(*engine::File::ReadAllText(EventManager::GetSettingsSaveJson()), fileBefore);
}

TEST_F(LookSettingsTest, ASavedSensitivityTurnsAfterARestart) {
    {
        SettingsManager* manager = SettingsManager::Instance();
        manager->settings.mouseSensitivity = 16;
        manager->SaveSettings();
    }
    // World and singleton are both dropped, so the 16 can only come back through the file. It
    // differs from the default 8, which a failed load would leave.
    engine::Runtime::Reset();
    SettingsManager::ResetForTests();
    SettingsManager::Instance();
    Player p = MakePlayer({0, 50, 0});
    p.rb->SetIsKinematic(true);
    Step(0.1f);
    // The yaw is not needed; the call runs a frame with the look active before its sensitivity is
    // checked.
    YawAfterTravel(p);
    EXPECT_FLOAT_EQ(p.look->sensitivity, 16.0f);
}

}  // namespace
