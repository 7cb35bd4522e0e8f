// A new player who does nothing the tutorial asks, played by the real
// binary at a fixed step: the wake-up line waits for him, each objective of
// the first morning stays on screen for ten minutes with nothing moving it
// on or taking it (or the means to do it) away, and the step is still his
// to take afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/road/RoadRun.h"


namespace {

class TutorialIdle : public road::DataDirTest {};

std::string Minutes(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "wait=60;";
    return out;
}

// The runs of one-minute waits in a play, in order.
std::vector<std::vector<const road::Step*>> IdleStretches(const road::Play& p) {
    std::vector<std::vector<const road::Step*>> out;
    bool in = false;
    for (const auto& s : p.steps) {
        const bool idle = s.word == "wait=60";
        if (idle && !in) out.emplace_back();
        if (idle) out.back().push_back(&s);
        in = idle;
    }
    return out;
}

TEST_F(TutorialIdle, ANewPlayerWhoIgnoresTheObjectivesForTenMinutesIsNeverStuck) {
    const struct {
        const char* name;
        int minutes;
        const char* step;
        const char* objective;  // null: under the unread line
        long cash;
    } stretches[] = {
        {"the wake-up line unread", 2, "CollectTrash", nullptr, 0},
        {"the heaps' objective", 10, "CollectTrash", "Clear the trash piles around the office (0/5)", 0},
        // The lines after the heaps pay the 1 000 the sign costs.
        {"the sign's objective", 10, "UpdateSign", "Pay for the office sign", 2000},
    };
    // 20 frames a second of play: ten minutes are 12 000 frames whatever the machine.
    const std::string script = "town;wait=4;" + Minutes(stretches[0].minutes) + "lines;" + Minutes(stretches[1].minutes) +
                               "heaps;wait=2;lines;" + Minutes(stretches[2].minutes) + "close";
    auto p = road::Run(dir, script, {"--headless", "--dev", "--fixed-dt", "0.05", "--seed", "5"},
                       {{"CARLOT_SKIP_TUTORIAL", "0"}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
    for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
    const road::Step* woke = p.Find("wait=4");
    ASSERT_TRUE(woke && woke->state.contains("tutorial")) << p.run.output.substr(0, 3000);
    const std::string firstLine = woke->state["tutorial"].value("line", "");
    EXPECT_FALSE(firstLine.empty()) << "no line on waking";

    const auto idle = IdleStretches(p);
    ASSERT_EQ(idle.size(), std::size(stretches)) << p.run.output.substr(0, 3000);
    for (size_t i = 0; i < idle.size(); ++i) {
        const auto& want = stretches[i];
        SCOPED_TRACE(want.name);
        ASSERT_EQ((int)idle[i].size(), want.minutes);
        // The marker the step put up (or none) is the one still up at its end.
        const int waypoint = idle[i].front()->state["tutorial"].value("waypoint", -9);
        for (size_t m = 0; m < idle[i].size(); ++m) {
            SCOPED_TRACE("minute " + std::to_string(m + 1));
            const auto& s = idle[i][m]->state;
            const auto& t = s["tutorial"];
            EXPECT_EQ(t.value("on", 0), 1);
            EXPECT_EQ(t.value("step", ""), want.step);
            EXPECT_EQ(t.value("waypoint", -9), waypoint);
            if (want.objective) {
                EXPECT_EQ(t.value("line", ""), "");
                EXPECT_EQ(t.value("objective", ""), want.objective);
            } else {
                EXPECT_EQ(t.value("line", ""), firstLine);
            }
            // The clock stays at the first morning; nothing pays or takes money.
            EXPECT_NEAR(s.value("clock", 0.0), 7.0, 0.05);
            EXPECT_EQ(s.value("cash", -1L), want.cash);
            EXPECT_EQ(s.value("errors", -1), 0) << s.value("firstError", "");
        }
    }

    // The steps are still there to take: the unread line reads on, the heaps
    // clear and the tutorial moves on to the sign.
    const road::Step* read = p.Find("lines");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->state["tutorial"].value("line", "?"), "");
    const road::Step* cleared = p.Find("heaps");
    ASSERT_TRUE(cleared);
    EXPECT_NE(cleared->state["tutorial"].value("step", ""), "CollectTrash");
    const road::Step* last = p.Find("close");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->state["tutorial"].value("step", ""), "UpdateSign");
    RecordProperty("wall_seconds", std::to_string((int)p.seconds));
}

}  // namespace
