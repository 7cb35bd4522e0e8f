// The luxury showroom played with the real binary on a saved game's
// Wednesday morning (an opening day), continued from the main menu: the
// player goes to a display slot, buys that car for cash, goes to the next
// and buys it with a sticker;
// both cars stand on the delivery bays outside, and the save holds the money
// and the two cars, the sticker one with its selection. Window captures of
// the hall from the road and of the customisation panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "model/save/GameManagerSave.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/office/OfficeSaveData.h"
#include "support/CarlotRun.h"
#include "support/ProcessState.h"
#include "support/WindowCapture.h"

namespace fs = std::filesystem;

namespace {

// A started game saved on its third day, a Wednesday, at eight in the morning.
void SavedWednesday(const std::string& dataDir) {
    engine::Application::SetPersistentDataPath(dataDir);
    auto data = std::make_shared<GameData>();
    data->firstLogin = 1;
    data->timeSave = std::make_shared<TimeManager::TimeDataSave>();
    data->timeSave->clock = 8;
    data->timeSave->totalDay = data->timeSave->day = data->timeSave->currentDayIndex = 3;
    GameDataHandler::SetGameData(data);
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    engine::PlayerPrefs::SetString("mm_tutorial_key", "-");  // the menu's first visit is behind him
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    carlot::test::ResetProcessState();
}

class LuxuryPlayed : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("carlot_luxury_played_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(LuxuryPlayed, TwoCarsBoughtInTheShowroomArriveOutsideAndAreSaved) {
    // The test gives the money a new player lacks for such cars.
    const std::string script =
        "lux=cash=600000;lux=walk;lux=buycash;lux=coins=500;lux=walk;lux=sticker=0;lux=buycoins;lux=save";
    SavedWednesday(dir);
    auto run = carlot_run::Run({"--headless", "--data-dir", dir, "--frames", "900", "--fixed-dt", "0.05", "--seed", "3"},
                               {{"CARLOT_SCRIPTED_ROAD", "continue"}, {"CARLOT_SCRIPTED_UI", script}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.Contains("Luxury showroom: open with 3 cars")) << run.output;
    std::smatch m;
    const std::regex slot(R"(Luxury: at slot (\d) panel=([^\n]+?) price=(\d+) coinprice=(\d+) cash=(\d+) coins=(\d+))");
    std::string names[2];
    int prices[2] = {0, 0}, cashBefore = 0;
    auto it = std::sregex_iterator(run.output.begin(), run.output.end(), slot);
    int first = -1;
    for (int i = 0; i < 2; ++i, ++it) {
        ASSERT_NE(it, std::sregex_iterator()) << run.output;
        // Each walk goes to a stand further along: the first one's car is sold.
        EXPECT_GT(std::stoi((*it)[1]), first);
        first = std::stoi((*it)[1]);
        names[i] = (*it)[2];
        prices[i] = std::stoi((*it)[3]);
        EXPECT_GT(prices[i], 0);
        if (i == 0) cashBefore = std::stoi((*it)[5]);
    }
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(Luxury: sticker 0 coinprice=(\d+))"))) << run.output;
    const int sticker = std::stoi(m[1]);
    EXPECT_GT(sticker, 0);
    // Delivery: the last free bay first, C then B.
    ASSERT_TRUE(std::regex_search(run.output, m,
                                  std::regex(R"(Luxury: buycash at=(\w+) cash=(\d+) coins=(\d+) open=1 slots=[01]{3})")))
        << run.output;
    EXPECT_EQ(m[1], "LuxuryDeliveryC");
    EXPECT_EQ(std::stoi(m[2]), cashBefore - prices[0]);
    // A cash car with a sticker costs its cash price and the sticker's coins.
    ASSERT_TRUE(std::regex_search(run.output, m,
                                  std::regex(R"(Luxury: buycoins at=(\w+) cash=(\d+) coins=(\d+) open=1 slots=[01]{3})")))
        << run.output;
    EXPECT_EQ(m[1], "LuxuryDeliveryB");
    const int cashEnd = std::stoi(m[2]), coinsEnd = std::stoi(m[3]);
    EXPECT_EQ(cashEnd, cashBefore - prices[0] - prices[1]);
    EXPECT_EQ(coinsEnd, 500 - sticker);
    ASSERT_TRUE(run.Contains("Luxury: saved")) << run.output;

    auto saved = carlot_run::SaveRecordIn(dir);
    ASSERT_TRUE(saved && saved->gameManagerSave && saved->officeData) << run.output;
    EXPECT_EQ(saved->gameManagerSave->cash, cashEnd);
    EXPECT_EQ(saved->gameManagerSave->hvCoin, coinsEnd);
    const auto& cars = saved->officeData->carsData;
    auto named = [&](const std::string& n, bool luxury) {
        return std::count_if(cars.begin(), cars.end(), [&](const CarSaveData& c) {
            return c.name && *c.name == n && c.isCarLuxury == luxury;
        });
    };
    EXPECT_GE(named(names[0], false), 1) << names[0];
    EXPECT_EQ(named(names[1], true), 1) << names[1];
    for (const CarSaveData& c : cars)
        if (c.isCarLuxury) {
            EXPECT_EQ(c.luxuryCarSelection.stickerIndex, 0);
            EXPECT_EQ(c.currentColorHex.value_or(""), c.factoryColorHex.value_or("?"));
        }
}

using namespace window_capture;

// A lit or shaded pixel of `hex`'s hue: the channels in the same proportions.
bool Like(engine::Color32 p, const std::string& hex) {
    const int r = std::stoi(hex.substr(0, 2), nullptr, 16), g = std::stoi(hex.substr(2, 2), nullptr, 16),
              b = std::stoi(hex.substr(4, 2), nullptr, 16);
    const float pm = std::max({p.r, p.g, p.b}), cm = std::max({r, g, b});
    if (pm < 60 || cm < 1) return false;
    return std::abs(p.r / pm - r / cm) < 0.15f && std::abs(p.g / pm - g / cm) < 0.15f && std::abs(p.b / pm - b / cm) < 0.15f;
}
// The more colourful of two hex codes (the spread of its channels).
std::string Saturated(const std::string& a, const std::string& b) {
    auto spread = [](const std::string& h) {
        const int r = std::stoi(h.substr(0, 2), nullptr, 16), g = std::stoi(h.substr(2, 2), nullptr, 16),
                  bl = std::stoi(h.substr(4, 2), nullptr, 16);
        return std::max({r, g, bl}) - std::min({r, g, bl});
    };
    return spread(a) >= spread(b) ? a : b;
}
bool Dark(engine::Color32 c) { return c.r < 35 && c.g < 35 && c.b < 40; }

class LuxuryCapture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("carlot_luxury_capture_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        SavedWednesday((dir / "data").string());
    }
    // A failing capture stays for a look.
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(LuxuryCapture, TheHallFromTheRoad) {
    // From the pavement: the sign over the open front and the cars inside.
    const Shot shot = Capture(dir, "hall", "--scene 2 --frames 300 --fixed-dt 0.05 --seed 3",
                              "CARLOT_SCRIPTED_UI=lux=look=76,0,180,-4");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    ASSERT_NE(shot.log.find("Luxury showroom: open with 3 cars"), std::string::npos) << shot.log;
    // The dark sign board across the upper middle, with the white lettering on it.
    EXPECT_GT(Share(shot.img, 440, 100, 840, 140, Dark, 2), 0.5f);
    EXPECT_GT(Share(shot.img, 440, 100, 840, 140, Field, 2), 0.03f);
}

TEST_F(LuxuryCapture, TheCustomisationPanelWithAStickerOnTheCar) {
    // At a slot: the panel on the right, the car under the orbit camera on the left.
    const Shot shot = Capture(dir, "panel", "--scene 2 --frames 300 --fixed-dt 0.05 --seed 3",
                              "CARLOT_SCRIPTED_UI=lux=walk;lux=sticker=last");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(shot.log, m, std::regex(R"(Luxury: sticker \d coinprice=\d+ colours=(\w{6}),(\w{6}))")))
        << shot.log;
    const std::string hue = Saturated(m[1], m[2]);
    EXPECT_GT(Share(shot.img, 830, 400, 1250, 480, Slate, 2), 0.6f);
    // The chosen sticker's colour on the car's body in the middle of the view.
    EXPECT_GT(Share(shot.img, 480, 260, 800, 500, [&](engine::Color32 c) { return Like(c, hue); }, 2), 0.08f) << hue;
}

}  // namespace
