// What the game tells the player at start: a settings file that cannot be
// read (set aside, replaced by the defaults, told once) and a data folder that
// another running game holds (refused without writing), with the real binary.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SettingsNotice, AnUnreadableSettingsFileIsToldOnceInTheMenu) {
    const std::string dir = (fs::temp_directory_path() / ("carlot_settings_notice_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    // A started game, so the menu opens with Continue.
    const std::string previous = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dir);
    auto game = std::make_shared<GameData>();
    game->firstLogin = 1;
    GameDataHandler::SetGameData(game);
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    GameDataHandler::ResetForTests();
    engine::Application::SetPersistentDataPath(previous);
    std::ofstream(dir + "/Data/Settings.json") << "{\"qualityIndex\": 2, broken";

    const std::string said = "MainMenu: Your settings could not be read; the default settings are used";
    auto first = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "120"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(Count(first.output, said), 1) << first.output;
    EXPECT_TRUE(fs::exists(dir + "/Data/Settings.json.unreadable"));
    auto second = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "120"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Count(second.output, said), 0) << "told once";
    fs::remove_all(dir);
}

TEST(DataFolderLock, ASecondGameOnTheSameFolderIsRefusedAndWritesNothing) {
    const std::string dir = (fs::temp_directory_path() / ("carlot_second_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The first game holds the folder's lock while it runs.
    const int fd = ::open((dir + "/.carlot.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    auto second = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "60"});
    ::close(fd);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_TRUE(second.Contains("is in use by another carlot that is running")) << second.output;
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.path().filename() != ".carlot.lock";
    EXPECT_EQ(files, 0) << "the refused game wrote into the folder";
    fs::remove_all(dir);
}

}  // namespace
