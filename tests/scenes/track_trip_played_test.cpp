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

#include "model/save/GameManagerSave.h"
#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

// The drive steers on what it sees of the car, so neither the town's draws
// (the seed) nor the frame length moves it off the gate.
TEST(TrackTrip, DriveToTheGatePayRaceAndReturn) {
    struct Case {
        const char* seed;
        const char* dt;
        int frames;  // 90 s of game time
    };
    for (const Case& c : {Case{"3", "0.05", 1800}, Case{"1", "0.05", 1800}, Case{"3", "0.0333", 2700}}) {
        SCOPED_TRACE(std::string("seed ") + c.seed + ", frame " + c.dt + " s");
        const std::string dir =
            (fs::temp_directory_path() / ("carlot_track_trip_" + std::to_string(::getpid()) + "_" + c.seed)).string();
        fs::remove_all(dir);
        auto run = carlot_run::Run(
            {"--headless", "--data-dir", dir, "--frames", std::to_string(c.frames), "--fixed-dt", c.dt, "--seed", c.seed},
            {{"CARLOT_SCRIPTED_UI", "gate=top;track=run;track=back"}});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(run.Contains("the drive stopped short")) << run.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Track gate: car in the gate yes, cash (\d+))")))
            << run.output;
        const int cash = std::stoi(m[1]);
        ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Track: 0-100 (\d+\.\d)/s, top (\d+) km/h)")))
            << run.output;
        EXPECT_GT(std::stof(m[1]), 3.0f);
        EXPECT_LT(std::stof(m[1]), 40.0f);
        EXPECT_GE(std::stoi(m[2]), 100);
        ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Track gate: back in town, cash (\d+))")))
            << run.output;
        EXPECT_EQ(std::stoi(m[1]), cash - 200);
        auto saved = carlot_run::SaveRecordIn(dir);
        ASSERT_TRUE(saved && saved->gameManagerSave);
        EXPECT_EQ(saved->gameManagerSave->cash, cash - 200);
        fs::remove_all(dir);
    }
}

}  // namespace
