// The game as a new player starts it: the real binary from an empty data
// folder, headless at its fixed default step, entry -> menu -> town with
// nothing wired by hand; it plays past 8:00, auto-saves, quits, and a second
// start resumes the saved game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

class PlayedThrough : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_played_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

// "Game loaded: day 1, 09:04, cash 15000" -> {day, hour, cash}.
bool LoadedState(const std::string& output, int& day, int& hour, long& cash) {
    std::smatch m;
    // The clock reads as on the HUD: "01:05 pm" is 13:05.
    static const std::regex line(R"(Game loaded: day (\d+), (\d\d):\d\d (am|pm), cash (-?\d+))");
    if (!std::regex_search(output, m, line)) return false;
    day = std::stoi(m[1]);
    hour = std::stoi(m[2]);
    if (m[3] == "pm" && hour != 12) hour += 12;
    cash = std::stol(m[4]);
    return true;
}

TEST_F(PlayedThrough, NewGameAutoSavesAndTheNextStartResumesIt) {
    // About 140 s of game time: past the first game hour and the 120 s auto-save.
    auto first = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "8400"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(first.Contains("Game loaded: day 1, 07:00 am")) << first.output;
    EXPECT_TRUE(first.Contains("Saving is done!")) << first.output;
    EXPECT_FALSE(first.Contains("<b>")) << "rich text reached the console";

    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->timeSave && saved->gameManagerSave);
    EXPECT_EQ(saved->firstLogin, 1);
    EXPECT_EQ(saved->timeSave->totalDay, 1);
    EXPECT_GT(saved->timeSave->clock, 8.0f);  // the clock ran past 8:00 before the save

    auto second = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "600"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    int day = 0, hour = 0;
    long cash = 0;
    ASSERT_TRUE(LoadedState(second.output, day, hour, cash)) << second.output;
    EXPECT_EQ(day, saved->timeSave->totalDay);
    EXPECT_EQ(hour, (int)saved->timeSave->clock);
    EXPECT_EQ(cash, (long)saved->gameManagerSave->cash);
}

// Every bad start says what is wrong and exits non-zero before any scene runs.
TEST_F(PlayedThrough, BadOptionsAndFoldersAreRefused) {
    fs::create_directories(dir);
    const std::string file = dir + "/plain-file";
    { std::ofstream(file) << "x"; }
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"--fixed-dt", "nan"}, 2, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "inf"}, 2, "--fixed-dt needs seconds"},
        {{"--seed", "-5"}, 2, "--seed needs a number from 0 up"},
        {{"--scene", "-1"}, 2, "--scene needs a number from 0 up"},
        {{"--scene", "7"}, 2, "--scene is at most 6"},
        {{"--scene", "1.5"}, 2, "--scene needs a whole number"},
        {{"--frames", "99999999999999999999"}, 2, "--frames is at most"},
        {{"--headless", "--screenshot", "s.png"}, 2, "--screenshot needs a window"},
        {{"--screenshot", "s.jpg"}, 2, "ending in .png"},
        {{"--data-dir", ""}, 2, "--data-dir needs a folder name"},
        {{"--headless", "--frames", "1", "--data-dir", file}, 1, "is a file, not a folder"},
        {{"--headless", "--frames", "1", "--data-dir", file + "/below"}, 1, "cannot be created"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        auto r = carlot_run::Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_TRUE(r.Contains(c.message)) << r.output;
    }
}

// A display that is named but cannot be reached opens no real window: the game
// says so and stops instead of running unseen.
TEST_F(PlayedThrough, AnUnreachableDisplayIsRefused) {
    auto r = carlot_run::Run({"--frames", "30", "--data-dir", dir},
                             {{"DISPLAY", ":999"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    if (r.Contains("Built without the desktop backend")) GTEST_SKIP() << "no desktop backend in this build";
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.Contains("could not open the game window")) << r.output;
}

}  // namespace