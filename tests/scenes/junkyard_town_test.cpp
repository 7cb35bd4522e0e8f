// The junkyard and the dealer played through with the real binary: the
// player buys the hammer and a catalogue look from the dealer, beats a wreck
// to scrap, picks the pieces up and sells them to the man; the save holds the
// hammer, no metal and the cash of it all. Lock picks bought from the dealer
// are kept in the save and are what a later game picks the yard's lock with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "model/save/GameData.h"
#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

class JunkyardTown : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_junkyard_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(JunkyardTown, HammerFromTheDealerScrapToTheMan) {
    const std::string script =
        "junk=yard;junk=dealer;junk=buyhammer;junk=catalogue;junk=close;junk=hit=30;junk=pick;junk=sell;junk=save";
    auto run = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "900", "--fixed-dt", "0.05", "--seed", "3"},
                               {{"CARLOT_SCRIPTED_UI", script}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    // A new game's first day fills the yard: 2 to 4 wrecks and some scrap.
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Junkyard: wrecks=(\d+) scrap=(\d+))"))) << run.output;
    EXPECT_GE(std::stoi(m[1]), 2);
    EXPECT_LE(std::stoi(m[1]), 4);
    const int scrap = std::stoi(m[2]);
    EXPECT_GE(scrap, 3);
    // The hammer (50) and one catalogue look (250).
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Junkyard: hammer cash=(\d+)->(\d+) owned=1)")))
        << run.output;
    const int start = std::stoi(m[1]);
    EXPECT_EQ(start - std::stoi(m[2]), 50);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Junkyard: catalogue cash=(\d+)->(\d+))"))) << run.output;
    EXPECT_EQ(std::stoi(m[1]) - std::stoi(m[2]), 250);
    // Every swing knocks one piece off until the wreck is done.
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Junkyard: hit pieces=(\d+) of (\d+) done=1)")))
        << run.output;
    const int pieces = std::stoi(m[1]);
    EXPECT_EQ(pieces, std::stoi(m[2]));
    EXPECT_GE(pieces, 20);
    EXPECT_LE(pieces, 24);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Junkyard: picked (\d+) metal=(\d+))"))) << run.output;
    EXPECT_EQ(std::stoi(m[1]), pieces + scrap);
    const int metal = std::stoi(m[2]);
    EXPECT_EQ(metal, pieces + scrap);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Junkyard: sold cash=(\d+)->(\d+) earning=(\d+))")))
        << run.output;
    EXPECT_EQ(std::stoi(m[2]) - std::stoi(m[1]), metal * 15);
    EXPECT_EQ(std::stoi(m[3]), metal * 15);
    const int end = std::stoi(m[2]);
    ASSERT_TRUE(run.Contains("Junkyard: saved")) << run.output;

    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->inventorySave && saved->gameManagerSave);
    EXPECT_EQ(saved->inventorySave->hammerCount, 1);
    EXPECT_EQ(saved->inventorySave->metalCount, 0);
    EXPECT_EQ(saved->gameManagerSave->cash, end);
    EXPECT_EQ(end, start - 50 - 250 + metal * 15);
}

TEST_F(JunkyardTown, LockPicksFromTheDealerAreSavedAndTakeToTheYardsLock) {
    auto run = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "400", "--fixed-dt", "0.05", "--seed", "3"},
                               {{"CARLOT_SCRIPTED_UI", "junk=dealer;junk=buypick;junk=buypick;junk=close;junk=save"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::regex bought(R"(Junkyard: lockpick cash=(\d+)->(\d+) picks=(\d+))");
    int picks = 0;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), bought); it != std::sregex_iterator(); ++it) {
        ++picks;
        EXPECT_EQ(std::stoi((*it)[1]) - std::stoi((*it)[2]), 150) << "each pick's price";
        EXPECT_EQ(std::stoi((*it)[3]), picks);
    }
    ASSERT_EQ(picks, 2) << run.output;
    ASSERT_TRUE(run.Contains("Junkyard: saved")) << run.output;
    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->inventorySave);
    EXPECT_EQ(saved->inventorySave->lockPickCount, 2);

    // The saved game continued: E at the locked car's door brings up the pick with the two carried.
    auto later = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "700", "--fixed-dt", "0.05", "--seed", "3"},
                                 {{"CARLOT_SCRIPTED_ROAD", "continue"}, {"CARLOT_SCRIPTED_UI", "pick=carried"}});
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_TRUE(later.Contains("Lockpick: picks 2 in hand=1")) << later.output;
}

}  // namespace
