// The clock, the taxes and the credit inside the game saver's load and save.
#include <gtest/gtest.h>

#include "base/hub/TimeEvents.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "tax_support.h"

using namespace calendar_test;
using Info = TimeManager::DayInfo::InfoType;

namespace {

// Starts from a saved game on day 8, a Monday at 15:00, with 3000 of office tax unpaid and 10000
// in cash. The record is handed over before the saver exists, and the test then lets the saver
// load it instead of calling Load on the managers.
class SavedGameTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        data = std::make_shared<GameData>();
        data->firstLogin = 1;  // a started game
        data->timeSave->clock = 15;
        data->timeSave->totalDay = 8;
        data->timeSave->day = 8;
        data->timeSave->currentDayIndex = 1;
        data->taxSave->officeTax = 3000;
        GameDataHandler::SetGameData(data);
        CashManager::InitCash(10000.0f);
        clock = MakeClock();
        auto* go = engine::CreateGameObject("Managers");
        go->AddComponent<BankManager>();
        taxes = go->AddComponent<TaxManager>();
        saver = engine::CreateGameObject("GameSaver")->AddComponent<GameSaver>();
        engine::CreateGameObject("SceneLoader")->AddComponent<SceneLoader>();
        EventManager::TimeEvents.NewClock.Add(this, [this](int h) { hours.push_back(h); });
    }
    std::shared_ptr<GameData> data;
    TimeManager* clock = nullptr;
    TaxManager* taxes = nullptr;
    GameSaver* saver = nullptr;
    std::vector<int> hours;
};

TEST_F(SavedGameTest, TheSaverLoadsTheCalendarAndTheSleepWaitsForItsSave) {
    // Loading is spread over frames; the limit of 600 makes a load that never ends fail at the
    // next line instead of hanging.
    for (int i = 0; i < 600 && !saver->loadFinished(); ++i) Frames(1);
    ASSERT_TRUE(saver->loadFinished());
    EXPECT_TRUE(clock->init);
    EXPECT_EQ(clock->totalDay, 8);
    ASSERT_FALSE(hours.empty());
    EXPECT_EQ(hours.front(), 15);
    // Loaded on a Monday with the bill due: collected, not billed again.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 7000.0f);
    EXPECT_FALSE(taxes->tax.HaveTax());

    // 20.5 lies past the end hour, so one frame is enough to bring the night that comes before
    // Sleep.
    clock->SetTime(20.5f);
    Frames(1);
    ASSERT_TRUE(clock->isNight);
    clock->Sleep();
    Frames(2);
    EXPECT_TRUE(saver->isSaving);
    EXPECT_TRUE(clock->SleepCoRef);  // waits for the save
    // Sleep's coroutine ends after the saver is done, hence one more frame below before it is
    // checked.
    for (int i = 0; i < 60 * 10 && saver->isSaving; ++i) Frames(1);
    EXPECT_FALSE(saver->isSaving);
    Frames(1);
    EXPECT_FALSE(clock->SleepCoRef);
    // The record must hold the new morning, day 9 at 7:00 and not night, so the day has changed
    // before the save is written.
    EXPECT_EQ(data->timeSave->totalDay, 9);
    EXPECT_EQ(data->timeSave->clock, 7);
    EXPECT_FALSE(data->timeSave->inNight);
    EXPECT_EQ(data->taxSave->officeTax, 0);
}

}  // namespace
