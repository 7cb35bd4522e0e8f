// Money: the live cash, the saved figure, premium currency, cases and displays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/hub/AudioEvents.h"
#include "base/hub/MissionEvents.h"
#include "core/money/CashManager.h"
#include "model/save/GameDataHandler.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Log.h"
#include "support/ProcessState.h"

namespace {

// Filled by the listeners that SetUp registers. A test clears it with rec = {}, which keeps the
// object's address, so the listeners stay attached.
struct Recorder {
    int cashSounds = 0;
    std::vector<std::pair<MissionEventType, int>> metrics;
};

// The reset leaves CashManager without a cash record, so a test that needs live cash calls
// InitCash itself. The save record exists from the start, which is why the premium and case tests
// work without InitCash.
class MoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        EventManager::AudioEvents.PlayCash.Add(&rec, [this] { ++rec.cashSounds; });
        EventManager::MissionEvents.OnMetricMissionEvent.Add(
            &rec, [this](MissionEventType t, int v) { rec.metrics.push_back({t, v}); });
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    // Looks the record up on each call, so it needs a current GameData in GameDataHandler.
    GameManagerSave& Saved() { return *GameDataHandler::gameData->gameManagerSave; }
    Recorder rec;
};

// One UpdateText overrides the function of both interfaces, so the count does not tell which
// registry made the call. Each test object is therefore put into one registry only.
struct Display : ICashDisplay, IHVCoinDisplay {
    int updates = 0;
    void UpdateText() override { ++updates; }
};

}  // namespace

TEST_F(MoneyTest, AddCashOrderOfEffects) {
    struct Case {
        float start, add;
        bool sound;
        float live;
        int saved;
        MissionEventType type;
        int reported;
    };
    // The mission event carries the requested amount cut to a whole number, not the change that
    // took effect. Spending 150 from 100 leaves 0 but reports 150, and earning 0.9 reports 0. An
    // add of 0 counts as earned.
    const Case cases[] = {
        {100, -150, true, 0, 0, MissionEventType::MoneySpent, 150},  // clamped; saved never negative
        {100, 0.9f, false, 100.9f, 100, MissionEventType::MoneyEarned, 0},
        {100, -2.5f, true, 97.5f, 97, MissionEventType::MoneySpent, 2},
        {0.5f, 0.6f, true, 1.1f, 1, MissionEventType::MoneyEarned, 0},  // saved follows the live total
        {100, 0, true, 100, 100, MissionEventType::MoneyEarned, 0},
        {1e10f, 1, true, 1e10f, std::numeric_limits<int>::max(), MissionEventType::MoneyEarned, 1},
    };
    for (const auto& c : cases) {
        // InitCash comes before rec is cleared, so whatever it triggers is not counted as an
        // effect of AddCash.
        CashManager::InitCash(c.start);
        rec = {};
        CashManager::AddCash(c.add, c.sound);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, c.live) << c.start << " + " << c.add;
        EXPECT_EQ(Saved().cash, c.saved) << c.start << " + " << c.add;
        EXPECT_EQ(rec.cashSounds, c.sound ? 1 : 0);
        ASSERT_EQ(rec.metrics.size(), 1u);
        EXPECT_EQ(rec.metrics[0].first, c.type);
        EXPECT_EQ(rec.metrics[0].second, c.reported);
    }
}

// The save record is there but the live one is not. AddCash must then stop before its sound and
// its mission event, or missions would count money that nobody received.
TEST_F(MoneyTest, NoCashRecordMeansNothingHappens) {
    engine::LogCapture log;
    CashManager::AddCash(100, true);
    EXPECT_TRUE(rec.metrics.empty());
    EXPECT_EQ(rec.cashSounds, 0);
    EXPECT_FALSE(CashManager::CheckCash(1));
    EXPECT_TRUE(log.ContainsExact("Cash Is Null"));
    EXPECT_EQ(CashManager::GetCash(), "?");
}

// Having exactly the price is enough. An amount that is not a number is refused, so a broken price
// cannot be paid.
TEST_F(MoneyTest, CheckCash) {
    CashManager::InitCash(100);
    EXPECT_TRUE(CashManager::CheckCash(100));
    EXPECT_FALSE(CashManager::CheckCash(100.01f));
    EXPECT_FALSE(CashManager::CheckCash(std::nanf("")));
    CashManager::cash->infinity = true;
    EXPECT_TRUE(CashManager::CheckCash(1e9f));
    CashManager::InitCash(5);  // a new record: infinity does not survive
    EXPECT_FALSE(CashManager::cash->infinity);
    EXPECT_FALSE(CashManager::CheckCash(6));
}

// NaN needs a case of its own because every ordered comparison with it is false, so a plain test
// for "below zero" would let it through.
TEST_F(MoneyTest, InitCashNeverStartsNegative) {
    CashManager::InitCash(-50);
    EXPECT_EQ(CashManager::cash->cash, 0);
    CashManager::InitCash(std::nanf(""));
    EXPECT_EQ(CashManager::cash->cash, 0);
}

// The saved figure is cut, not rounded: 25000.75 is kept live and saved as 25000.
TEST_F(MoneyTest, SetCashWritesTheWholePartWithoutSoundOrMission) {
    CashManager::InitCash(10);
    CashManager::SetCash(25000.75f, true);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 25000.75f);
    EXPECT_EQ(Saved().cash, 25000);
    EXPECT_EQ(rec.cashSounds, 0);
    EXPECT_TRUE(rec.metrics.empty());
}

TEST_F(MoneyTest, PremiumCurrency) {
    struct Case {
        int balance, v;
        bool allowed;
    };
    // The check ignores the sign: the balance must reach the size of the amount even when it is
    // added. With a balance of 20, both 30 and -30 are refused and the 20 stays, without a sound.
    const Case cases[] = {{100, -30, true}, {100, 30, true}, {20, 30, false}, {20, -30, false}, {30, -30, true}};
    for (const auto& c : cases) {
        Saved().hvCoin = c.balance;
        EXPECT_EQ(CashManager::CheckHVCoin(c.v), c.allowed);
        EXPECT_EQ(CashManager::CheckHVCoin(-c.v), c.allowed);
        rec = {};
        CashManager::AddHVCoin(c.v);
        EXPECT_EQ(Saved().hvCoin, c.allowed ? c.balance + c.v : c.balance);
        EXPECT_EQ(rec.cashSounds, c.allowed ? 1 : 0);
        EXPECT_TRUE(rec.metrics.empty());
    }
    Saved().hvCoin = 0;
    rec = {};
    // A purchase skips that check, so 30 coins arrive on a balance of 0.
    CashManager::AddHVCoinOnPurchase(30);
    EXPECT_EQ(Saved().hvCoin, 30);
    EXPECT_EQ(rec.cashSounds, 1);
    EXPECT_EQ(CashManager::GetHVCoin(), "30");
    GameDataHandler::ResetForTests();
    EXPECT_EQ(CashManager::GetHVCoin(), "?");
}

// The three amounts differ so that two swapped counters would show.
TEST_F(MoneyTest, CaseCounters) {
    CashManager::AddBronzeCase(2);
    CashManager::AddSilverCase(3);
    CashManager::AddGoldCase(4);
    EXPECT_EQ(Saved().randomCaseCount, 2);
    EXPECT_EQ(Saved().currencyCaseCount, 3);
    EXPECT_EQ(Saved().carCaseCount, 4);
}

TEST_F(MoneyTest, DisplayRegistries) {
    Display a, b;
    CashManager::AddCashDisplayer(&a);  // no cash record yet: no refresh
    EXPECT_EQ(a.updates, 0);
    // Registering the same display twice keeps one entry; otherwise each refresh would reach it
    // twice and the counts below would be off.
    CashManager::AddCashDisplayer(&a);
    EXPECT_EQ(CashManager::CashDisplayers().size(), 1u);
    CashManager::InitCash(10);  // refreshes cash and premium displays
    EXPECT_EQ(a.updates, 1);
    CashManager::AddCashDisplayer(&b);
    EXPECT_EQ(b.updates, 1);
    CashManager::AddCash(5, false);
    EXPECT_EQ(a.updates, 2);
    EXPECT_EQ(b.updates, 2);
    CashManager::RemoveCashDisplayer(&a);
    CashManager::RemoveCashDisplayer(&a);  // not registered: nothing
    CashManager::UpdateDisplayers();
    EXPECT_EQ(a.updates, 2);
    EXPECT_EQ(b.updates, 3);

    // Premium displays need just the save record, so the first registration refreshes at once. The
    // repeated one neither adds an entry nor refreshes, which leaves the count at 1.
    Display h;
    CashManager::AddHVCoinDisplayer(&h);  // refreshed at once
    CashManager::AddHVCoinDisplayer(&h);
    EXPECT_EQ(h.updates, 1);
    CashManager::AddHVCoinOnPurchase(1);
    EXPECT_EQ(h.updates, 2);
    CashManager::RemoveHVCoinDisplayer(&h);
    CashManager::UpdateHVCoinDisplayers();
    EXPECT_EQ(h.updates, 2);
}

TEST_F(MoneyTest, GetCashUsesTheMoneyCountFormat) {
    CashManager::InitCash(1234567.8f);
    EXPECT_EQ(CashManager::GetCash(), HVHelper::GetFormatWithMoneyCount(1234567.8f));
}
