// The bar played through with the real binary: the player walks in at the
// door, buys a beer from the barman, plays a hand of blackjack to the end,
// leaves the next one mid-hand, then drinks the beer and the camera sways;
// and the back room's timing game played to its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "support/CarlotRun.h"

namespace fs = std::filesystem;

namespace {

class BarTown : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_bar_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    carlot_run::Result Play(const std::string& script, int frames) {
        return carlot_run::Run({"--headless", "--data-dir", dir, "--scene", "2", "--frames", std::to_string(frames),
                                "--fixed-dt", "0.05", "--seed", "3"},
                               {{"CARLOT_SCRIPTED_UI", script}});
    }
    std::string dir;
};

TEST_F(BarTown, BeerAHandOfBlackjackAndTheDrunkCamera) {
    auto run = Play("bar=door;bar=beer;bar=table;bar=deal;bar=stand;bar=deal;bar=leave;bar=drink;bar=sway", 1200);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    // Inside, with the night's guests drawn on the seven seats.
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Bar: inside=1 guests=(\d+))"))) << run.output;
    EXPECT_LE(std::stoi(m[1]), 7);
    // One beer at the economy's price of 3.
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Bar: beer cash=(\d+)->(\d+) beers=1)"))) << run.output;
    EXPECT_EQ(std::stoi(m[1]) - std::stoi(m[2]), 3);
    const int afterBeer = std::stoi(m[2]);
    ASSERT_TRUE(run.Contains("Bar: table open=1")) << run.output;

    // The slider starts at half the cash (under 40 000) and the bet leaves at the deal.
    const std::regex dealt(R"(Bar: dealt cash=(\d+)->(\d+) bet=(\d+) hand=([\d,]+) vs ([\d,]+) shown=(\S+))");
    auto it = std::sregex_iterator(run.output.begin(), run.output.end(), dealt);
    ASSERT_NE(it, std::sregex_iterator()) << run.output;
    const std::smatch first = *it;
    EXPECT_EQ(std::stoi(first[1]), afterBeer);
    const int bet = std::stoi(first[3]);
    EXPECT_EQ(bet, afterBeer / 2);
    EXPECT_EQ(std::stoi(first[1]) - std::stoi(first[2]), bet);
    // Two cards each.
    EXPECT_EQ(std::count(first[4].first, first[4].second, ','), 2);
    EXPECT_EQ(std::count(first[5].first, first[5].second, ','), 2);

    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Bar: stand hand=\S+ vs \S+ done=1 result=(\w+) cash=(\d+))")))
        << run.output;
    const std::string result = m[1];
    const int afterHand = std::stoi(m[2]);
    const int back = result == "win" ? 2 * bet : result == "draw" ? bet : 0;
    EXPECT_EQ(afterHand, afterBeer - bet + back) << result;

    // The next hand, left mid-way: its bet is lost, nothing is paid, the player is back.
    ASSERT_NE(++it, std::sregex_iterator()) << run.output;
    const std::smatch second = *it;
    EXPECT_EQ(std::stoi(second[1]), afterHand);
    const int bet2 = std::stoi(second[3]);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Bar: left shown=0 player=1 cash=(\d+))"))) << run.output;
    EXPECT_EQ(std::stoi(m[1]), afterHand - bet2);

    // The bottle empties in the hand and the drink goes to his head.
    ASSERT_TRUE(std::regex_search(run.output, m,
                                  std::regex(R"(Bar: drank item=\d+ beers=1->0 drunk=([\d.]+) on=1)")))
        << run.output;
    EXPECT_GT(std::stof(m[1]), 20.0f);
    EXPECT_LE(std::stof(m[1]), 25.0f);
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Bar: sway roll=([\d.]+) fov=([\d.]+) amp=([\d.]+))")))
        << run.output;
    EXPECT_TRUE(std::stof(m[1]) > 0 || std::stof(m[2]) > 60) << m[0];
    EXPECT_FLOAT_EQ(std::stof(m[3]), 3.0f);
}

// The back room from its door: four taps in the zone take the dance to its
// last step, the scene closes and the player is back in the bar.
TEST_F(BarTown, TheBackRoomsFourStepsEndTheVisit) {
    auto run = Play("bar=door;bar=backroom=4", 700);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int step = 1; step <= 4; ++step)
        EXPECT_TRUE(run.Contains("Bar: backroom step=" + std::to_string(step))) << run.output;
    EXPECT_TRUE(run.Contains("Bar: backroom over=1 player=1")) << run.output;
}

// Four bottles in a row knock him out: the faint camera shows, he wakes
// eight seconds later on open ground, fully drunk.
TEST_F(BarTown, FourBeersKnockHimOutAndHeWakesFullyDrunk) {
    auto run = Play("bar=door;bar=beer;bar=beer;bar=beer;bar=beer;bar=drink;bar=drink;bar=drink;bar=drink;bar=wake",
                    1200);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Bar: beer cash=\d+->\d+ beers=4)"))) << run.output;
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Bar: drank item=\d+ beers=1->0 drunk=([\d.]+))")))
        << run.output;
    ASSERT_TRUE(run.Contains("Bar: fainted=1 player=0 cam=1")) << run.output;
    ASSERT_TRUE(std::regex_search(run.output, m,
                                  std::regex(R"(Bar: woke after=([\d.]+) at=(-?[\d.]+),(-?[\d.]+) drunk=([\d.]+) player=1)")))
        << run.output;
    EXPECT_LE(std::stof(m[1]), 8.05f);
    EXPECT_GE(std::stof(m[4]), 99.0f);
    // One of the wake-up places: the pavement, the office yard or the bar's floor.
    const std::string at = std::string(m[2]) + "," + std::string(m[3]);
    EXPECT_TRUE(at == "-30,7" || at == "-5,7" || at == "25,7" || at == "10,-7" || at == "12,16") << at;
}

}  // namespace
