// The weekly market with the real binary: it fills its ten spots, a car
// there is inspected and bought, and the closing market leaves the bought
// car standing while the others go.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "model/save/GameData.h"
#include "support/CarlotRun.h"
#include "support/WindowCapture.h"

namespace fs = std::filesystem;

namespace {

// Counts the places where the text occurs, moving on one character after each hit, so overlapping
// hits count too: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(TownMarket, ACarInspectedAndBoughtAtTheMarketOutlivesItsClosing) {
    // The process id keeps parallel runs in separate directories, and clearing the directory first
    // makes the game start without an earlier save.
    const std::string dir = (fs::temp_directory_path() / ("carlot_market_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    const std::string script = "market=fast;market=open;market=talk;market=inspect;market=back;market=buy;market=close;market=save";
    // 900 frames at 0.05 s give the script 45 s of game time, and the fixed seed keeps the random
    // choices the same from run to run.
    auto run = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "900", "--fixed-dt", "0.05", "--seed", "11"},
                               {{"CARLOT_SCRIPTED_UI", script}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Ten spots, the done line once after the last.
    EXPECT_TRUE(run.Contains("Market: open cars=10")) << run.output;
    EXPECT_EQ(Count(run.output, "Done Spawning Car Market"), 1) << run.output;
    EXPECT_TRUE(run.Contains("Market: report passed=")) << run.output;
    std::smatch m;
    // The first group is the car's name, the second its price: "Car bought: Red Van for 4200"
    // yields "Red Van" and "4200". The match points into run.output, which must stay unchanged
    // while m is in use.
    static const std::regex bought(R"(Car bought: (.+) for (\d+))");
    ASSERT_TRUE(std::regex_search(run.output, m, bought)) << run.output;
    EXPECT_EQ(Count(run.output, "Car bought:"), 1);
    EXPECT_TRUE(run.Contains("Market: closed cars=0 bought=1")) << run.output;
    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->officeData);
    int found = 0;
    // The name is optional, so it is tested before it is read. Another office car may share the
    // name, hence at least one match rather than exactly one.
    for (const auto& c : saved->officeData->carsData) found += c.name && *c.name == std::string(m[1]);
    EXPECT_GE(found, 1);
    fs::remove_all(dir);
}

using namespace window_capture;
using engine::Color32;

// Bright and never bluer than red: (240, 235, 220) passes, while a bluish white such as (230, 235,
// 245) does not.
bool Paper(Color32 c) { return c.r > 225 && c.g > 220 && c.b > 205 && c.r >= c.b; }
// Mid-bright with red and green close together: (120, 115, 110) passes, a grass green like (90,
// 130, 60) fails with a gap of 40.
bool Paving(Color32 c) { return std::abs(c.r - c.g) < 18 && c.r > 70 && c.r < 200 && c.b < c.r + 10; }

TEST(WindowCapture, MarketSquareAndInspectionReport) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_market_capture_" + std::to_string(::getpid()));
    const Shot square = Capture(dir, "square", "--scene 2 --frames 260 --fixed-dt 0.05 --seed 11",
                                "CARLOT_SCRIPTED_UI=market=fast;market=open;market=view");
    // This comes before the exit code check, so a capture that gives a reason to skip does not
    // count as a failure. The skip leaves the test at once, so the directory is removed first.
    if (!square.skip.empty()) {
        fs::remove_all(dir);
        GTEST_SKIP() << square.skip;
    }
    ASSERT_EQ(square.exitCode, 0) << square.log;
    ASSERT_TRUE(square.decoded) << square.log;
    // The paved square fills the middle of the view.
    EXPECT_GT(Share(square.img, 400, 380, 880, 560, Paving), 0.3f);

    const Shot report = Capture(dir, "report", "--scene 2 --frames 400 --fixed-dt 0.05 --seed 11",
                                "CARLOT_SCRIPTED_UI=market=fast;market=open;market=talk;market=inspect");
    ASSERT_EQ(report.exitCode, 0) << report.log;
    ASSERT_TRUE(report.decoded) << report.log;
    // The log must show that the inspection reached its report before the pixels are judged.
    ASSERT_NE(report.log.find("Market: report passed="), std::string::npos) << report.log;
    // The book's paper in the middle of the screen, 1240 x 960 units.
    EXPECT_GT(Share(report.img, 280, 120, 1000, 600, Paper), 0.6f);
    fs::remove_all(dir);
}

}  // namespace
