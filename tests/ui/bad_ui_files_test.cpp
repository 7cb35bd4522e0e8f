// The settings file and the input asset damaged in each way found in the
// field: settings fall back to the defaults (the file kept aside), the
// controls to the built-in ones, and the player is told.
#include <gtest/gtest.h>

#include <filesystem>

#include "InputTestWorld.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubPaths.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "support/BadFiles.h"
#include "ui/input/GameControls.h"
#include "ui/settings/SettingsManager.h"
#include "carlot/SourceDir.h"

namespace fs = std::filesystem;
using bad_files::Damage;

namespace {

// Built from the source directory known at compile time, so the shipped assets are found whatever
// directory the tests are run from.
const std::string kShippedAssets = std::string(CARLOT_SOURCE_DIR) + "/assets";

// Plants a damaged settings file for one kind of damage at a time, then lets SettingsManager load
// it from there. The file has to be in place before Instance() is called, because the settings are
// checked straight after it without any explicit load.
TEST(BadUiFiles, EveryDamageOfTheSettingsFileGivesTheDefaultsAndKeepsTheFileAside) {
    for (Damage d : bad_files::kAll) {
        ResetInputWorld();
        TempDataDir dir;
        engine::Directory::CreateDirectory(EventManager::GetGameSavePath());
        const std::string path = EventManager::GetSettingsSaveJson();
        ASSERT_TRUE(bad_files::Write(path, bad_files::Damaged(R"({"fps":30,"qualityIndex":2})", d), d));
        auto* m = SettingsManager::Instance();
        ASSERT_TRUE(m);
        // This kind leaves the JSON readable, so the written fps of 30 has to survive; the other
        // kinds have to end in the defaults.
        if (d == Damage::HugeNumbers) {
            EXPECT_EQ(m->settings.fps, 30) << bad_files::Name(d);
        } else {
            // Compared with a freshly built Settings and not with a literal, so a changed default
            // does not break the check.
            EXPECT_EQ(m->settings.fps, SettingsManager::Settings{}.fps) << bad_files::Name(d);
            // The damaged file is kept next to the original under the same name plus this suffix.
            EXPECT_TRUE(fs::exists(path + ".unreadable")) << bad_files::Name(d);
            // Replaced by a readable file with the defaults.
            EXPECT_TRUE(engine::ReadJsonFile(path, engine::DataKind::Settings)) << bad_files::Name(d);
        }
        // Runs before the TempDataDir of this pass is destroyed, so the world is torn down while
        // its directory still exists.
        ResetInputWorld();
    }
}

// Guards the fallback copy against drifting from the shipped file: it must parse without errors
// and hold as many maps as the asset. Only the number of maps is compared, not their contents.
TEST(BadUiFiles, TheBuiltInControlsAreTheShippedAsset) {
    auto shipped = engine::ParseJson(engine::File::ReadAllText(kShippedAssets + "/Resources/Input/GameControls.json").value());
    ASSERT_TRUE(shipped);
    auto builtIn = GameControls::BuiltIn();
    ASSERT_TRUE(builtIn);
    EXPECT_TRUE(builtIn->errors.empty());
    EXPECT_EQ(builtIn->asset->actionMaps().size(), (*shipped)["maps"].size());
}

// Points the engine at a private assets folder in which a test can break the controls file without
// touching the shipped one.
class BadControls : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputWorld();
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        root = fs::temp_directory_path() / ("carlot_badcontrols_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Resources/Input");
        // The icon table is copied intact, so the controls file is the only input asset that is
        // damaged or absent.
        fs::copy_file(kShippedAssets + "/Resources/Input/GamePadIcons.json", root / "Resources/Input/GamePadIcons.json");
        previous = engine::Application::assetsPath();
        engine::Application::SetAssetsPath(root.string());
    }
    // The world goes first, while its assets path is still valid; then the old path comes back and
    // the folder is deleted.
    void TearDown() override {
        ResetInputWorld();
        engine::Application::SetAssetsPath(previous);
        fs::remove_all(root);
    }
    fs::path root;
    std::string previous;
};

TEST_F(BadControls, EveryDamageOfTheInputAssetFallsBackToTheBuiltInControlsAndSaysSo) {
    const std::string shipped = engine::File::ReadAllText(kShippedAssets + "/Resources/Input/GameControls.json").value();
    const std::string path = (root / "Resources/Input/GameControls.json").string();
    for (Damage d : bad_files::kAll) {
        ResetInputWorld();
        engine::Application::SetAssetsPath(root.string());
        ASSERT_TRUE(bad_files::Write(path, bad_files::Damaged(shipped, d), d));
        std::vector<std::string> toasts;
        int owner = 0;
        // Subscribed before the manager exists, so a notice raised while it loads or in its first
        // frame is caught too.
        EventManager::NewNotification.Add(&owner, [&](std::string text, float) { toasts.push_back(text); });
        auto* manager = engine::CreateGameObject("InputManager")->AddComponent<InputManager>();
        StepFrame();
        ASSERT_TRUE(manager->controls) << bad_files::Name(d);
        auto* player = manager->controls->asset->FindActionMap("Player");
        ASSERT_TRUE(player) << bad_files::Name(d);
        EXPECT_TRUE(player->FindAction("Escape")) << bad_files::Name(d);
        // Two mode switches after the fallback. The toast list is later compared with exactly one
        // entry, so a notice repeated at a switch would fail.
        manager->EnableInput(InputManager::InputType::Player);
        manager->EnableInput(InputManager::InputType::Car);
        if (d == Damage::HugeNumbers) {
            // Unknown members do not stop the asset from loading.
            EXPECT_TRUE(manager->controls->fallbackNotice.empty());
            EXPECT_TRUE(toasts.empty());
        } else {
            EXPECT_EQ(manager->controls->fallbackNotice,
                      "The controls file Input/GameControls.json could not be read; the default controls are used.")
                << bad_files::Name(d);
            EXPECT_EQ(toasts, std::vector<std::string>{manager->controls->fallbackNotice}) << bad_files::Name(d);
        }
        // The handler writes to this pass's local list and must be gone before that list goes out
        // of scope.
        EventManager::NewNotification.RemoveAll(&owner);
    }
    // No file at all.
    ResetInputWorld();
    engine::Application::SetAssetsPath(root.string());
    fs::remove(path);
    auto* manager = engine::CreateGameObject("InputManager")->AddComponent<InputManager>();
    StepFrame();
    ASSERT_TRUE(manager->controls);
    EXPECT_FALSE(manager->controls->fallbackNotice.empty());
}

}  // namespace
