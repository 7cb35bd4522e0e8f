// A trip to the top-speed track played with the real binary on the keys,
// the mouse and the panels: out of the yard and in under the gate's arch,
// E at the booth, the panel's top-speed button, a launch on the straight
// and the pause screen's Back to Town; the game goes on saved at the gate,
// the entry price paid once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "core/game/GameManagerSave.h"
#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

TEST(TrackTrip, MarathonDriveToTheGatePayRaceAndReturn) {
    const std::string dir = (fs::temp_directory_path() / ("carlot_track_trip_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    auto run = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "1800", "--fixed-dt", "0.05", "--seed", "3"},
                               {{"CARLOT_SCRIPTED_UI", "gate=top;track=run;track=back"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Track gate: car in the gate yes, cash (\d+))")))
        << run.output;
    const int cash = std::stoi(m[1]);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Track: 0-100 (\d+\.\d)/s, top (\d+) km/h)")))
        << run.output;
    EXPECT_GT(std::stof(m[1]), 3.0f);
    EXPECT_LT(std::stof(m[1]), 40.0f);
    EXPECT_GE(std::stoi(m[2]), 100);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Track gate: back in town, cash (\d+))"))) << run.output;
    EXPECT_EQ(std::stoi(m[1]), cash - 200);
    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->gameManagerSave);
    EXPECT_EQ(saved->gameManagerSave->cash, cash - 200);
    fs::remove_all(dir);
}

}  // namespace
