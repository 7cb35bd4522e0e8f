// The office computer while the first day's tutorial runs, played by the real
// binary: the day is played by input up to the step that posts the car, when
// the marker points at the computer. The player sits at the desk and gets up
// again with the escape key only, since the screen's close button stays
// locked while the tutorial runs: from the start page, from the upgrade page
// (one press back to the start page, one more to get up) and with the
// tutorial's line still over the screen. Then the car is still posted from the
// tablet and the tutorial goes on to the sale.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/road/RoadRun.h"

namespace {

using TutorialComputerPlayed = road::DataDirTest;

// The first day's words up to the posting step, as the tutorial road plays them.
constexpr const char* kToPutOnSale =
    "town;await=CollectTrash;heaps;await=UpdateSign;sign=Lot;await=GoNeighborhoodWithFastTravel;bus=1;"
    "await=OpenSkillTreeMenu;learn=trade;await=BuyCar;seller;inspect;await=CarBuyPricePanelShow;haggle=100;"
    "await=NiceDrive;drive;await=CarRepair;service=RepairLift1;repair=hc;await=ModifyCar;"
    "service=TuningBay;tune;await=ParkToOffice;park;await=PutOnSale;";

constexpr int kPlayerInput = 0;
constexpr int kComputerInput = 4;

TEST_F(TutorialComputerPlayed, EscapeGetsThePlayerUpFromTheDeskWhileTheCloseButtonIsLocked) {
    // After each word: at the desk or not, the page shown, the input mode and
    // whether a tutorial line is up. -1 leaves a field unchecked.
    const struct {
        const char* word;
        int working, page, input, lineUp;
    } kWords[] = {
        // The tutorial line comes up over the screen; escape gets up under it.
        {"desk", 1, 0, kComputerInput, 1},
        {"esc", 0, -1, kPlayerInput, -1},
        {"lines", 0, -1, kPlayerInput, 0},
        // The start page, the line read (or none shown).
        {"desk", 1, 0, kComputerInput, -1},
        {"lines", 1, 0, kComputerInput, 0},
        {"esc", 0, -1, kPlayerInput, 0},
        // Another page: the first press goes back to the start page.
        {"desk", 1, 0, kComputerInput, -1},
        {"upgrades", 1, 1, kComputerInput, 0},
        {"esc", 1, 0, kComputerInput, 0},
        {"esc", 0, -1, kPlayerInput, 0},
    };
    std::string script = kToPutOnSale;
    for (const auto& w : kWords) script += std::string(w.word) + ";";
    script += "photo=1;post=100;await=OnSell;close";

    auto p = road::Run(dir, script, road::Headless(3), {{"CARLOT_SKIP_TUTORIAL", "0"}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
    for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;

    // The steps of the desk words, after the posting step was reached.
    size_t at = 0;
    while (at < p.steps.size() && p.steps[at].word != "await=PutOnSale") ++at;
    ASSERT_LT(at, p.steps.size()) << p.run.output.substr(0, 4000);
    const auto& reached = p.steps[at].state;
    ASSERT_TRUE(reached.contains("tutorial"));
    EXPECT_EQ(reached["tutorial"].value("step", ""), "PutOnSale");
    // The step's marker is up (it points at the computer in the office).
    EXPECT_NE(reached["tutorial"].value("waypoint", 0), 0);

    ASSERT_GE(p.steps.size(), at + 1 + std::size(kWords)) << p.run.output;
    for (size_t i = 0; i < std::size(kWords); ++i) {
        const auto& w = kWords[i];
        const auto& s = p.steps[at + 1 + i];
        SCOPED_TRACE(std::to_string(i) + ": " + w.word);
        ASSERT_EQ(s.word, w.word);
        ASSERT_TRUE(s.state.contains("computer"));
        const auto& pc = s.state["computer"];
        EXPECT_EQ(pc.value("working", -1), w.working);
        if (w.page >= 0) {
            EXPECT_EQ(pc.value("page", -1), w.page);
        }
        EXPECT_EQ(s.state.value("input", -1), w.input);
        if (w.lineUp >= 0) {
            EXPECT_EQ(!s.state["tutorial"].value("line", "").empty(), w.lineUp == 1) << s.state["tutorial"].dump();
        }
        // The close button stays locked from the first sitting on.
        EXPECT_EQ(pc.value("close", -1), 0);
        EXPECT_EQ(s.state["tutorial"].value("step", ""), "PutOnSale");
    }

    // On his feet again, the player still posts the car and the tutorial moves on.
    const road::Step* sale = p.Find("await=OnSell");
    ASSERT_TRUE(sale && sale->state.contains("tutorial")) << p.run.output.substr(0, 4000);
    EXPECT_EQ(sale->state["tutorial"].value("step", ""), "OnSell");
    EXPECT_EQ(sale->state["tutorial"].value("waypoint", -1), 0);
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", p.run.output.c_str());
}

}  // namespace
