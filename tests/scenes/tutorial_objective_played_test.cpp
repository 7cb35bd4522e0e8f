// The tutorial's objective line as a new player meets it: hidden while a
// spoken line is up (the wake-up line, and the line of a step that a timer
// brings on under it), and shown as soon as he has read the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/road/RoadRun.h"

namespace {

class TutorialObjectivePlayed : public road::DataDirTest {};

TEST_F(TutorialObjectivePlayed, TheObjectiveWaitsUnderEveryLineAndShowsOnceItIsRead) {
    const struct {
        const char* word;
        const char* step;  // null: either, the word takes its own time
        bool lineUp;
        const char* objective;
    } checks[] = {
        {"wait=4", "CollectTrash", true, ""},  // the wake-up line
        {"lines", "CollectTrash", false, "Clear the trash piles around the office (0/5)"},
        {"heaps", nullptr, true, ""},
        // The clean yard's pause ends by its timer: the sign's step is set up under the line.
        {"wait=6", "UpdateSign", true, ""},
        {"lines", "UpdateSign", false, "Pay for the office sign"},
    };
    std::string script = "town;";
    for (const auto& c : checks) script += std::string(c.word) + ";";
    script += "close";
    auto p = road::Run(dir, script, {"--headless", "--dev", "--fixed-dt", "0.05", "--seed", "5"},
                       {{"CARLOT_SKIP_TUTORIAL", "0"}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
    for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
    // The words' states in order, after the town's.
    ASSERT_GE(p.steps.size(), std::size(checks) + 2) << p.run.output.substr(0, 3000);
    for (size_t i = 0; i < std::size(checks); ++i) {
        const auto& want = checks[i];
        const road::Step& s = p.steps[i + 1];
        SCOPED_TRACE(std::to_string(i) + ": " + want.word);
        ASSERT_EQ(s.word, want.word);
        ASSERT_TRUE(s.state.contains("tutorial"));
        const auto& t = s.state["tutorial"];
        EXPECT_EQ(t.value("on", 0), 1);
        if (want.step) {
            EXPECT_EQ(t.value("step", ""), want.step);
        }
        EXPECT_EQ(!t.value("line", "").empty(), want.lineUp) << t.value("line", "");
        EXPECT_EQ(t.value("objective", "?"), want.objective);
    }
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", p.run.output.c_str());
}

}  // namespace
