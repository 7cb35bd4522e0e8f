// The daily login calendar and the free gifts: the 24- and 48-hour rules, the
// wrap of the list, a clock set back, the doubling ad, the gift cooldowns
// across restarts, the wrap of the sets, and a car grant stopped between its
// two file writes. A soak plays 60 days of a player who claims everything
// while the clock jumps back and forth.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "base/hub/HubAds.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "model/save/GameManagerSave.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/time/TimerCore.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/office/OfficeSaveData.h"
#include "online/MaxAdManager.h"
#include "progression/DailyRewards.h"
#include "progression/FreeGifts.h"
#include "progression/RewardClaims.h"
#include "support/AdsSupport.h"
#include "support/ProcessState.h"

namespace {

using RT = Reward::RewardType;

Reward R(RT type, int amount, std::string unit = "") {
    Reward r;
    r.rewardType = type;
    r.reward = amount;
    r.unit = std::move(unit);
    r.name = "reward";
    return r;
}

class RewardsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        dir = carlot::test::FreshDataDir("carlot_login");
        engine::Application::SetPersistentDataPath(dir.string());
        data = std::make_shared<GameData>();
        data->firstLogin = 1;
        data->gameManagerSave->cash = 0;
        GameDataHandler::SetGameData(data);
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        CashManager::InitCash(0.0f);
        core = engine::CreateGameObject("TimerCore")->AddComponent<TimerCore>();
        core->now = At(10, 10);
        core->isInitialized = true;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static DateTime At(int day, int hour, int minute = 0) { return *DateTime::FromParts(2026, 3, day, hour, minute, 0); }
    // The game closed and started again: the money record as on disk, a fresh component.
    void Restart() {
        auto loaded = SaveManager::LoadSaveFiles().data;
        ASSERT_TRUE(loaded);
        data = loaded;
        GameDataHandler::SetGameData(data);
        CashManager::InitCash(float(data->gameManagerSave->cash));
    }
    std::filesystem::path dir;
    std::shared_ptr<GameData> data;
    TimerCore* core = nullptr;
};

class LoginCalendar : public RewardsWorld {
protected:
    DailyRewardsInterface* Start(std::vector<Reward> rewards = {R(RT::Money, 100), R(RT::HVCoin, 2), R(RT::Money, 300),
                                                                 R(RT::Case, 1, "Random Case")}) {
        if (ui) engine::DestroyImmediate(ui->gameObject());
        list = rewards;
        auto* go = engine::CreateGameObject("Calendar");
        calendar = go->AddComponent<DailyRewards>();
        calendar->rewards = std::move(rewards);
        ui = go->AddComponent<DailyRewardsInterface>();
        ui->dailyRewards = engine::Ref<DailyRewards>(calendar);
        ui->carsDataMobile = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        ui->InitializeTimer();
        return ui;
    }
    // Hours from now on the real-time clock, as a later start sees it.
    void StartAt(DateTime t) {
        core->now = t;
        Restart();
        if (list.empty()) Start();
        else Start(list);
    }
    std::vector<Reward> list;
    DailyRewards* calendar = nullptr;
    DailyRewardsInterface* ui = nullptr;
};

TEST_F(LoginCalendar, TheStreakByTheHoursSinceTheLastClaim) {
    Start();
    EXPECT_EQ(calendar->availableReward, 1);  // first start: day 1 at once
    // Claims of days 1, 2, 3 a day apart, the third at 10:00 on the 12th.
    for (int day = 1; day <= 3; ++day) {
        StartAt(At(9 + day, 10));
        ASSERT_EQ(calendar->availableReward, day);
        ui->OnClaimButton();
    }
    const struct {
        DateTime at;
        int available;
        const char* left;
    } cases[] = {
        {At(13, 9, 59), 0, "00:01:00"},  // one minute short of 24 hours
        {At(13, 10), 4, ""},              // 24 hours: the next day
        {At(14, 9, 59), 4, ""},           // still within 48 hours
        {At(14, 10), 1, ""},              // 48 hours: the streak starts again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.ToIsoString());
        StartAt(c.at);
        EXPECT_EQ(calendar->availableReward, c.available);
        if (*c.left) {
            EXPECT_EQ(DailyRewardsCore::GetFormattedTime(calendar->GetTimeDifference()), c.left);
        }
    }
    EXPECT_EQ(data->gameManagerSave->cash, 100 + 300);
    EXPECT_EQ(data->gameManagerSave->hvCoin, 2);
}

TEST_F(LoginCalendar, AfterTheLastDayTheListStartsOver) {
    reward_claims::SetInt(DailyRewards::LAST_REWARD, 4);
    reward_claims::SetString(DailyRewards::LAST_REWARD_TIME, reward_claims::StampText(At(9, 10)));
    Start();
    EXPECT_EQ(calendar->availableReward, 1);
    EXPECT_EQ(calendar->lastReward, 0);
    ui->OnClaimButton();
    EXPECT_EQ(data->gameManagerSave->cash, 100);
    EXPECT_EQ(reward_claims::GetInt(DailyRewards::LAST_REWARD), 1);
}

TEST_F(LoginCalendar, AClockSetBackEarnsNothingAndKeepsTheStreak) {
    reward_claims::SetInt(DailyRewards::LAST_REWARD, 2);
    reward_claims::SetString(DailyRewards::LAST_REWARD_TIME, reward_claims::StampText(At(10, 10)));
    SaveManager::SaveGameManagerData(*data);
    for (DateTime back : {At(9, 9), At(7, 10), At(1, 0)}) {
        StartAt(back);
        EXPECT_EQ(calendar->availableReward, 0) << back.ToIsoString();
        EXPECT_FALSE(calendar->ClaimPrize());
        EXPECT_GT(calendar->GetTimeDifference(), 86400.0);  // the wait runs to the last claim plus a day
    }
    StartAt(At(11, 10));
    EXPECT_EQ(calendar->availableReward, 3);  // the streak goes on
    EXPECT_EQ(data->gameManagerSave->cash, 0);
}

TEST_F(LoginCalendar, DoublingPaysTwiceOnlyWhenTheAdPays) {
    auto* ads = engine::CreateGameObject("Ads")->AddComponent<MaxAdManager>();
    for (bool pays : {true, false}) {
        SCOPED_TRACE(pays ? "the ad pays" : "the ad is closed early");
        reward_claims::DeleteKey(DailyRewards::LAST_REWARD_TIME);
        reward_claims::DeleteKey(DailyRewards::LAST_REWARD);
        data->gameManagerSave->cash = 0;
        CashManager::InitCash(0.0f);
        Start();
        ads_support::Use(ads, true, pays);
        ads->LoadRewardedAd();
        ui->DoubleItButton();
        EXPECT_EQ(data->gameManagerSave->cash, pays ? 200 : 100);
        EXPECT_FALSE(ui->doubleItAdReward.has_value() && pays);
        // A second double with nothing to claim asks for no ad and pays nothing.
        ui->DoubleItButton();
        EXPECT_EQ(data->gameManagerSave->cash, pays ? 200 : 100);
    }
}

TEST_F(LoginCalendar, CarsAndCasesGoWhereTheyBelongAndAnUnknownCarPaysItsWorth) {
    Reward car = R(RT::Car, 0, "Koda Fenix");
    Reward gone = R(RT::Car, 0, "No Such Car");
    gone.marketValue = 7000;
    Start({R(RT::Case, 2, "Currency Case"), R(RT::Case, 1, "Tin Case"), car, gone});
    for (const Reward* r : {calendar->GetReward(1), calendar->GetReward(2), calendar->GetReward(3), calendar->GetReward(4)})
        ui->GetReward(*r);
    EXPECT_EQ(data->gameManagerSave->currencyCaseCount, 2);
    EXPECT_EQ(data->gameManagerSave->randomCaseCount + data->gameManagerSave->carCaseCount, 0);
    ASSERT_EQ(data->officeData->caseCarDatas->size(), 1u);
    EXPECT_EQ((*data->officeData->caseCarDatas)[0]->GetName(), "Koda Fenix");
    EXPECT_EQ(data->gameManagerSave->cash, 7000);
    Restart();
    EXPECT_EQ(data->officeData->caseCarDatas->size(), 1u);
    EXPECT_EQ(data->gameManagerSave->rewardClaims.count("PendingCarGrant"), 0u);
}

TEST_F(LoginCalendar, ACarGrantStoppedBetweenItsTwoWritesIsFinishedAtTheNextStart) {
    // The claim and the car's mark reached the money record; the office file did not.
    reward_claims::SetInt(DailyRewards::LAST_REWARD, 4);
    reward_claims::BeginCarGrant("case", "Koda Fenix", 1);
    SaveManager::SaveGameManagerData(*data);
    SaveManager::SaveOfficeData(*data);
    Restart();
    ASSERT_TRUE(data->officeData->caseCarDatas->empty());
    Start();
    ASSERT_EQ(data->officeData->caseCarDatas->size(), 1u);
    Restart();
    EXPECT_EQ(data->officeData->caseCarDatas->size(), 1u);  // on disk, and only once
    Start();
    EXPECT_EQ(data->officeData->caseCarDatas->size(), 1u);
}

TEST_F(LoginCalendar, SixtyDaysOfClaimsWithTheClockJumpingPayEachClaimOnce) {
    engine::Random::InitState(45);
    Start({R(RT::Money, 1), R(RT::Money, 10), R(RT::Money, 100), R(RT::HVCoin, 1)});
    const DateTime first = At(1, 8);
    DateTime clock = first;
    std::optional<DateTime> lastClaim;
    int claims = 0;
    while (clock < first.AddDays(60)) {
        // Mostly forwards by 6 to 30 hours, sometimes back by up to two days.
        const int jump = engine::Random::Range(0, 10) < 2 ? -engine::Random::Range(1, 49) : engine::Random::Range(6, 31);
        clock = clock.AddSeconds(jump * 3600.0);
        StartAt(clock);
        const long long worth = (long long)data->gameManagerSave->cash + data->gameManagerSave->hvCoin;
        ASSERT_GE(calendar->availableReward, 0);
        ASSERT_GE(calendar->lastReward, 0);
        if (calendar->ClaimPrize()) {
            ++claims;
            // Never two claims within 24 hours of the clock, however it jumped.
            if (lastClaim) {
                EXPECT_GE(lastClaim->SecondsUntil(clock), 86400.0) << clock.ToIsoString();
            }
            lastClaim = clock;
            EXPECT_GT((long long)data->gameManagerSave->cash + data->gameManagerSave->hvCoin, worth);
            EXPECT_FALSE(calendar->ClaimPrize());
        }
        EXPECT_GE(data->gameManagerSave->cash, 0);
        // What the record holds is what the next start reads.
        const GameManagerSave before = *data->gameManagerSave;
        Restart();
        EXPECT_EQ(data->gameManagerSave->cash, before.cash);
        EXPECT_EQ(data->gameManagerSave->hvCoin, before.hvCoin);
        EXPECT_EQ(data->gameManagerSave->rewardClaims, before.rewardClaims);
    }
    EXPECT_GT(claims, 20);
}

// --- free gifts ---

class FreeGiftsTest : public RewardsWorld {
protected:
    FreeGifts* Start(int cycleHours = 24) {
        if (gifts) engine::DestroyImmediate(gifts->gameObject());
        auto list = std::make_shared<FreeGiftsDataList_SO>();
        list->PerGiftCooldownHours = 2;
        list->FreeGiftsCycleTimerHours = cycleHours;
        for (int set = 0; set < 2; ++set) {
            FreeGiftsData_SO s;
            for (int i = 0; i < 3; ++i) s.freeGiftParts.push_back({"Money", 100 * (set + 1) + i, "", "reward_money", FreeGiftRewardType::Money, ""});
            list->freeGiftsData.push_back(s);
        }
        auto* go = engine::CreateGameObject("Gifts");
        for (int i = 0; i < 3; ++i) {
            auto* w = engine::CreateGameObject("Part")->AddComponent<FreeGiftUIPart>();
            w->giftIndex = i;
            parts.emplace_back(w);
        }
        gifts = go->AddComponent<FreeGifts>();
        gifts->freeGiftsDataList = list;
        gifts->freeGiftsUIPart = parts;
        gifts->InitializeTimer();
        return gifts;
    }
    // What the ad manager does when the gift's ad pays: the grant, then the gifts move on.
    void Paid() {
        CashManager::AddCash((float)gifts->CurrentPart()->reward, false);
        EventManager::OnSetCurrentGiftPart.Invoke();
        SaveManager::SaveGameManagerData(*data);
    }
    void RestartAt(DateTime t) {
        core->now = t;
        Restart();
        parts.clear();
        Start(gifts->freeGiftsDataList->FreeGiftsCycleTimerHours);
    }
    FreeGifts* gifts = nullptr;
    std::vector<engine::Ref<FreeGiftUIPart>> parts;
};

TEST_F(FreeGiftsTest, APartLocksTheNextForTwoHoursAcrossARestart) {
    Start();
    EXPECT_FALSE(gifts->isGiftTimerActive);  // ready at once
    EXPECT_EQ(gifts->currentGiftIndex, 0);
    Paid();
    EXPECT_EQ(data->gameManagerSave->cash, 100);
    EXPECT_TRUE(gifts->isGiftTimerActive);
    RestartAt(At(10, 11));
    EXPECT_TRUE(gifts->isGiftTimerActive);
    EXPECT_EQ(gifts->currentGiftIndex, 1);
    EXPECT_EQ(gifts->TimerText(), "01:00:00");
    gifts->WatchRewardVideo();  // no ad while it runs
    core->now = At(10, 12);
    gifts->UpdateTimer(core->now);
    EXPECT_FALSE(gifts->isGiftTimerActive);
    EXPECT_EQ(reward_claims::GetInt(FreeGifts::IS_GIFT_TIMER_ACTIVE), 0);
}

TEST_F(FreeGiftsTest, TheLastPartOfTheLastSetWrapsToSetZeroAfterTheWholeCycle) {
    Start(30);
    for (int set = 0; set < 2; ++set)
        for (int part = 0; part < 3; ++part) {
            SCOPED_TRACE("set " + std::to_string(set) + " part " + std::to_string(part));
            ASSERT_EQ(gifts->currentFreeGiftDataIndex, set);
            ASSERT_EQ(gifts->currentGiftIndex, part);
            Paid();
            core->now = core->now.AddSeconds(part == 2 ? 30 * 3600.0 : 2 * 3600.0);
            if (set == 1 && part == 2) {
                // Four hours into the 30-hour wait: the whole time left, days and all.
                RestartAt(gifts->LastGiftTime().AddSeconds(4 * 3600.0));
                EXPECT_EQ(gifts->TimerText(), "26:00:00");
                for (auto& w : parts) EXPECT_TRUE(w->IsCycleWait());
                core->now = core->now.AddSeconds(26 * 3600.0);
            }
            gifts->UpdateTimer(core->now);
        }
    EXPECT_EQ(gifts->currentFreeGiftDataIndex, 0);
    EXPECT_EQ(gifts->currentGiftIndex, 0);
    EXPECT_FALSE(gifts->isGiftTimerActive);
    EXPECT_EQ(data->gameManagerSave->cash, 100 + 101 + 102 + 200 + 201 + 202);
}

TEST_F(FreeGiftsTest, TheStateIsInTheSameWriteAsThePartItPaid) {
    Start();
    Paid();
    // The preference store lost its last writes: the record on disk still knows.
    engine::PlayerPrefs::DeleteKey(FreeGifts::CURRENT_GIFT_INDEX);
    engine::PlayerPrefs::DeleteKey(FreeGifts::IS_GIFT_TIMER_ACTIVE);
    RestartAt(At(10, 10, 30));
    EXPECT_EQ(gifts->currentGiftIndex, 1);
    EXPECT_TRUE(gifts->isGiftTimerActive);
    EXPECT_EQ(data->gameManagerSave->cash, 100);
}

}  // namespace
