// A new player's first start, played by the real binary: the new game wakes
// into the tutorial, whose first step counts the yard's trash heaps; with the
// development switch the same start plays without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/road/RoadRun.h"

namespace fs = std::filesystem;

namespace {

using TutorialRoad = road::DataDirTest;

using road::Headless;

// The tutorial's state in a step's "RoadState" line.
std::string StepOf(const road::Play& p, const std::string& word) {
    const road::Step* s = p.Find(word);
    if (!s || !s->state.contains("tutorial")) return "(none)";
    return s->state["tutorial"].value("step", "");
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
        auto p = road::Run(dir, "town;wait=5;close", Headless(7),
                           {{"CARLOT_SKIP_TUTORIAL", c.skip}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
        for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
        const road::Step* woke = p.Find("wait");
        ASSERT_TRUE(woke && woke->state.contains("tutorial")) << p.run.output.substr(0, 3000);
        const auto& t = woke->state["tutorial"];
        EXPECT_EQ(t.value("on", 0), c.runs ? 1 : 0);
        if (c.runs) {
            EXPECT_EQ(t.value("step", ""), "CollectTrash");
            EXPECT_EQ(t.value("objective", ""), "Clear the trash piles around the office (0/5)");
            // A new game's tutorial starts with nothing in the till.
            EXPECT_EQ(woke->state.value("cash", -1L), 0);
        } else {
            EXPECT_EQ(t.value("index", 0), -1);
            EXPECT_GT(woke->state.value("cash", 0L), 0);
        }
    }
}

// The heaps cleared by walking up to each and pressing the interact key,
// then the timed step after them and the sign's step that waits.
TEST_F(TutorialRoad, TheMorningsHeapsAreClearedOnFootAndTheTutorialMovesOn) {
    for (unsigned seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        fs::remove_all(dir);
        auto p = road::Run(dir, "town;wait=4;heaps;wait=2;lines;wait=8;close", Headless(seed),
                           {{"CARLOT_SKIP_TUTORIAL", "0"}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
        for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
        EXPECT_EQ(StepOf(p, "wait=4"), "CollectTrash");
        const road::Step* cleared = p.Find("heaps");
        ASSERT_TRUE(cleared) << p.run.output.substr(0, 3000);
        EXPECT_NE(StepOf(p, "heaps"), "CollectTrash");
        // The sign's step waits for the sign, with no timer to run past it.
        EXPECT_EQ(StepOf(p, "close"), "UpdateSign");
        const road::Step* last = p.Find("close");
        ASSERT_TRUE(last);
        EXPECT_EQ(last->state["tutorial"].value("objective", ""), "Pay for the office sign");
        // The clock stands at the first morning while the tutorial holds it.
        EXPECT_NEAR(last->state.value("clock", 0.0), 7.0, 0.05);
        // The lines after the heaps pay what the sign costs (1 000), so the
        // step that waits for it can be done.
        EXPECT_EQ(last->state.value("cash", -1L), 2000);
        EXPECT_TRUE(p.run.Contains("Tutorial step 1: AllTrashCollected"));
    }
}

}  // namespace
