// A new player's first start, played by the real binary: the new game wakes
// into the tutorial, whose first step counts the yard's trash heaps; with the
// development switch the same start plays without it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/road/RoadRun.h"

namespace fs = std::filesystem;

namespace {

class TutorialRoad : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_tutroad_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

std::vector<std::string> Headless(unsigned seed) {
    return {"--headless", "--dev", "--fixed-dt", "0.02", "--seed", std::to_string(seed)};
}

TEST_F(TutorialRoad, ANewGameWakesIntoTheTutorialAndTheSwitchLeavesItOut) {
    const struct {
        const char* name;
        const char* skip;
        bool runs;
    } cases[] = {
        {"a new player", "0", true},
        {"the development switch", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        auto p = road::Run(dir, "wait=30;quit", Headless(7),
                           {{"CARLOT_SKIP_TUTORIAL", c.skip}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
        ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
        for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
        EXPECT_EQ(p.run.Contains("Tutorial step 0: CollectTrash"), c.runs) << p.run.output.substr(0, 4000);
        // The timed steps never run ahead of the heaps: the first step waits for them.
        EXPECT_FALSE(p.run.Contains("Tutorial step 1:"));
    }
}

}  // namespace
