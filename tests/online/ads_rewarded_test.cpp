/*
 * Runs MaxAdManager against a scripted ad provider and counts what reaches the game. Each test
 * first installs a provider through ads_support::Use, then asks the manager for an ad. The outcome
 * is read from three places: the RecordingHooks counters, the EventManager channels and the
 * analytics event counts. With a deferred provider the ad stays on screen until
 * ads_support::Finish, and this is how the tests look at the frozen game in between. The fixture
 * resets the process state before and after each test, so expected counts are absolute and start
 * from zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/hub/HubAds.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameDataHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "support/AdsSupport.h"
#include "support/ProcessState.h"

namespace {

// Takes the place of the game behind the manager. The reward amounts are fixed and cash and coins
// are summed, so a double payment shows as 1000 or 6 instead of 500 or 3.
struct RecordingHooks : AdGameHooks {
    // Seconds between interstitials. The countdown tests step just past this value, so changing it
    // means changing their steps too.
    float interstitial = 10.0f;
    float cash = 0.0f;
    int hvCoin = 0, gameSaves = 0, officeSaves = 0, caseRefreshes = 0, paid = 0;
    // Keeps the row of each reset in call order, so one comparison checks both the number of calls
    // and their argument.
    std::vector<int> missionResets;
    float InterstitialTime() override { return interstitial; }
    int HcRewardedAmount() override { return 3; }
    int MoneyRewardedAmount() override { return 500; }
    void AddCash(float v) override { cash += v; }
    void AddHVCoin(int v) override { hvCoin += v; }
    void SaveGameManagerData() override { ++gameSaves; }
    void SaveOfficeData() override { ++officeSaves; }
    void RefreshCaseData() override { ++caseRefreshes; }
    void ChangeDailyMission(int i) override { missionResets.push_back(i); }
    void RewardPaid() override { ++paid; }
};

// The manager owns the hooks and the fixture only borrows them, so `hooks` must not be used once
// the manager is destroyed.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        // Tests write straight into the save objects inside this GameData, so a default one has to
        // come with them already made.
        GameDataHandler::SetGameData(std::make_shared<GameData>());
        ads = engine::CreateGameObject("Ads")->AddComponent<MaxAdManager>();
        auto h = std::make_unique<RecordingHooks>();
        // The raw pointer is taken before the move, because `h` is null after it.
        hooks = h.get();
        ads->SetHooks(std::move(h));
        // Only the ad-watching type counts, so other mission events raised on the way do not
        // disturb the number.
        EventManager::MissionEvents.OnGameplayMissionEvent.Add(&missions, [this](MissionEventType t, hub::CarLevel) {
            if (t == MissionEventType::WatchRewardedAd) ++missions;
        });
    }
    void TearDown() override { carlot::test::ResetProcessState(); }
    // The place name has to match the last part of the event id exactly; a misspelt one reads as
    // zero rather than failing by itself.
    int Watched(const std::string& where) { return GameAnalyticsEventManager::Count("Extras:Watch_Reward_Ads:" + where); }

    MaxAdManager* ads = nullptr;
    RecordingHooks* hooks = nullptr;
    int missions = 0;
};

// The first three fields script the provider. `resultsBeforeEnd` is how often the caller has been
// answered when the show call returns: 1 for an immediate ad or a refusal, 0 for a deferred ad
// still running.
struct RewardCase {
    bool ready, finished, deferred;
    int resultsBeforeEnd;
    bool rewarded;
};
class PayTaxAdTest : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

// The callback has to come once in each row, whether the ad ran out, was broken off or was never
// ready. Counting calls apart from the value catches a second answer that happens to agree with
// the first.
TEST_P(PayTaxAdTest, OnlyAnAdThatRanToItsEndPaysAndTheCallerHearsOnce) {
    const auto& c = GetParam();
    ads_support::Use(ads, c.ready, c.finished, c.deferred);
    engine::LogCapture logs;
    int calls = 0;
    bool rewarded = false;
    ads->ShowPayTaxAd([&](bool r) {
        ++calls;
        rewarded = r;
    });
    EXPECT_EQ(ads->basicRewardAdType, MaxAdManager::BasicRewardAdType::PayWeeklyTax);
    // Checked before the deferred branch, as Finish would raise the count to 1 and hide an answer
    // given too early.
    EXPECT_EQ(calls, c.resultsBeforeEnd);
    if (!c.ready) {
        EXPECT_TRUE(logs.ContainsExact("Rewarded ad not ready yet."));
    }
    if (c.deferred) {
        EXPECT_TRUE(ads->AdOnScreen());
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        ads_support::Finish(ads, c.finished);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_EQ(Watched("PayWeeklyTax"), c.rewarded ? 1 : 0);
    EXPECT_EQ(missions, c.rewarded ? 1 : 0);  // an ad that never ran counts for no mission
    EXPECT_EQ(hooks->paid, c.rewarded ? 1 : 0);  // the watched notice only for a paid ad
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// The third row has `finished` true but no ad ready: nothing ran, so the caller hears false. The
// last two rows repeat the first two with the end arriving later.
INSTANTIATE_TEST_SUITE_P(Table, PayTaxAdTest,
                         ::testing::Values(RewardCase{true, true, false, 1, true}, RewardCase{true, false, false, 1, false},
                                           RewardCase{false, true, false, 1, false},
                                           RewardCase{true, true, true, 0, true}, RewardCase{true, false, true, 0, false}));

TEST_F(AdsTest, InterstitialsComeAtTheirCountdownAndARequestDuringItDoesNothing) {
    auto* p = ads_support::Use(ads, true);
    engine::Runtime::Current().StepFrames(1);
    ads->StartInterstitialAdsCountdown();
    EXPECT_FLOAT_EQ(ads->adCountdownDuration, 10.0f);
    engine::Runtime::Current().StepSeconds(5.0f);
    // Taken just before the request, so the equality below shows that asking too early leaves the
    // running countdown as it was.
    const float elapsed = ads->elapsedAdTime;
    EventManager::OnShowInterstitialAd.Invoke(MaxAdManager::InterstitialAdType::CarBuy);
    EXPECT_EQ(p->shows, 0);
    EXPECT_FLOAT_EQ(ads->elapsedAdTime, elapsed);  // not restarted
    EXPECT_EQ(GameAnalyticsEventManager::Count("Ads: CarBuy Showed"), 0);

    // 5 + 5.5 = 10.5 s, half a second past the countdown of 10 s, which leaves room for frame
    // steps that do not add up exactly.
    engine::Runtime::Current().StepSeconds(5.5f);
    EXPECT_TRUE(ads->isInterstitialAdReady);
    EventManager::OnShowInterstitialAd.Invoke(MaxAdManager::InterstitialAdType::EndDay);
    EXPECT_EQ(p->shows, 1);
    EXPECT_EQ(GameAnalyticsEventManager::Count("Ads: EndDay Showed"), 1);
    EXPECT_EQ(GameAnalyticsEventManager::Count("Ads:IntersititialVideoStarted"), 1);
    EXPECT_FALSE(ads->isInterstitialAdReady);
    EXPECT_TRUE(ads->CountdownRunning());  // a fresh countdown

    // Stops the countdown that the shown ad has just started. The 12 s that follow would have
    // completed it, so readiness can only stay false if the stop took hold.
    ads->StopInterstitialAdsCountdown();
    engine::Runtime::Current().StepSeconds(12.0f);
    EXPECT_FALSE(ads->isInterstitialAdReady);

    // Disabling the manager also gives up the channel, so a later request finds no handler instead
    // of a disabled manager.
    ads->SetEnabled(false);
    EXPECT_FALSE(EventManager::OnShowInterstitialAd.IsSet());
}

// Either exemption alone is enough to keep the channel quiet. The facade does not look at them and
// shows an ad in all four rows.
TEST_F(AdsTest, RemovedAdsOrTheClubGetNoInterstitialFromTheChannelButTheFacadeStillShowsOne) {
    struct Case {
        bool club;
        int removeAd;
        bool ready;
    };
    for (const Case c : {Case{false, 0, true}, Case{true, 0, false}, Case{false, 1, false}, Case{true, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.club) + "/" + std::to_string(c.removeAd));
        // A new provider for each row, so `shows` starts at zero again.
        auto* p = ads_support::Use(ads, true);
        GameDataHandler::gameData->gameManagerSave->isSubscriptionNoAds = c.club;
        GameDataHandler::gameData->userProgressData->removeAd = c.removeAd;
        // Stopped first so that the row begins a full countdown of its own, whatever the row
        // before left behind.
        ads->StopInterstitialAdsCountdown();
        ads->StartInterstitialAdsCountdown();
        engine::Runtime::Current().StepSeconds(10.5f);
        EXPECT_EQ(ads->isInterstitialAdReady, c.ready);
        EXPECT_FALSE(ads->CountdownRunning());
        ads->OnShowInterstitialAd(MaxAdManager::InterstitialAdType::CarSell);
        EXPECT_EQ(p->shows, c.ready ? 1 : 0);
        auto* facade = engine::CreateGameObject("Button")->AddComponent<AdController>();
        facade->ShowInterstitialAd();
        // The count runs on from the channel request: 1 + 1 where the channel showed an ad, 0 + 1
        // where it was blocked.
        EXPECT_EQ(p->shows, c.ready ? 2 : 1);
    }
}

TEST_F(AdsTest, TheRemoveAdsOfferFollowsOnlyTheFirstTwoInterstitials) {
    ads_support::Use(ads, true);
    int offers = 0;
    EventManager::UIEvents.OnShowRemoveAdPanel.Add(&offers, [&] { ++offers; });
    // Running totals, not offers per ad: the third and fourth interstitials add nothing.
    const int expected[] = {1, 2, 2, 2};
    for (int i = 0; i < 4; ++i) {
        ads->ShowInterstitial();
        EXPECT_EQ(offers, expected[i]) << "interstitial " << i + 1;
    }
    // Four interstitials were shown, yet this event stops at two, in step with the offers.
    EXPECT_EQ(GameAnalyticsEventManager::Count("Ads:IntersititialVideoDisplayed"), 2);
}

TEST_F(AdsTest, AFailedLoadIsRetriedAfterItsDelayEvenWithTheGamePaused) {
    // Both ad units share one attempt count. The interstitial fails first and waits 2^1 = 2 s,
    // then the rewarded ad fails as the second attempt and waits 2^2 = 4 s.
    auto* p = ads_support::Use(ads, false);  // both first loads fail: 2 s, then 4 s
    EXPECT_EQ(ads->retryAttempt, 2);
    EXPECT_FLOAT_EQ(ads->PendingReloadDelay(ads::AdUnit::Interstitial), 2.0f);
    EXPECT_FLOAT_EQ(ads->PendingReloadDelay(ads::AdUnit::Rewarded), 4.0f);
    // Set before any time passes, so the pending retries are the first loads to succeed.
    p->fill = ads::AdFill::Fill;
    // With the time scale at zero, a reload timed in game time would never come due; the delay has
    // to run on unscaled time.
    engine::Time::timeScale = 0.0f;
    // 2.2 s is past the first delay but short of the second. The later 2 s bring the total to 4.2
    // s and the rewarded ad follows.
    engine::Runtime::Current().StepSeconds(2.2f);
    EXPECT_TRUE(p->IsReady(ads::AdUnit::Interstitial));
    EXPECT_FALSE(p->IsReady(ads::AdUnit::Rewarded));
    EXPECT_EQ(ads->retryAttempt, 0);  // a loaded interstitial resets the shared count
    engine::Runtime::Current().StepSeconds(2.0f);
    EXPECT_TRUE(p->IsReady(ads::AdUnit::Rewarded));
    engine::Time::timeScale = 1.0f;
}

TEST_F(AdsTest, TheDelaysRunTwoToSixtyFour) {
    ads_support::Use(ads, true);
    // The delay doubles with each failure, and the exponent stops at 6, so the seventh failure
    // waits 64 s again. No time passes between the calls; each new delay replaces the pending one.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (float delay : expected) {
        ads->OnAdFailedToLoad(ads::AdUnit::Interstitial);
        EXPECT_FLOAT_EQ(ads->PendingReloadDelay(ads::AdUnit::Interstitial), delay);
    }
}

TEST_F(AdsTest, TheGameIsFrozenOnlyWhileAnAdIsOnScreen) {
    auto* p = ads_support::Use(ads, true, true, true);
    ads->ShowRewardedHC();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause);
    // Losing and regaining focus must not lift the freeze, because the ad still covers the game.
    ads->OnApplicationFocus(false);
    ads->OnApplicationFocus(true);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);  // still on screen
    ads_support::Finish(ads, true);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause);

    // The ad loads but fails when shown. The caller must still be answered and the time scale must
    // not stay at zero.
    p->fill = ads::AdFill::FailShow;
    ads->LoadRewardedAd();
    // Starts as true, so a false afterwards proves that the callback ran.
    bool heard = true;
    ads->ShowRepairAd([&](bool r) { heard = r; });
    EXPECT_FALSE(heard);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // A manager removed while its ad is on screen lets the game run again.
    p->fill = ads::AdFill::Fill;
    ads->LoadRewardedAd();
    ads->ShowRewardedHC();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Destroyed at once rather than at the end of the frame, so the time scale can be checked on
    // the next line. `ads` and `hooks` dangle from here on, so this step has to stay last.
    engine::DestroyImmediate(ads->gameObject());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(AdsTest, ARewardReportedTwiceForOneAdPaysOnce) {
    auto* p = ads_support::Use(ads, true);
    p->fill = ads::AdFill::RewardTwice;
    engine::LogCapture logs;
    ads->ShowRewardedMoney();
    // A second ad right after the doubled one: the guard against duplicates has to start afresh
    // for each ad, or this one would pay nothing.
    ads->ShowRewardedHC();
    EXPECT_FLOAT_EQ(hooks->cash, 500.0f);
    EXPECT_EQ(hooks->hvCoin, 3);
    EXPECT_TRUE(logs.ContainsExact("[RewardedEvent] Reward already given. Skipping duplicate."));
    EXPECT_EQ(Watched("RewardedMoneyAd"), 1);
    EXPECT_EQ(Watched("RewardedAd"), 1);
    EXPECT_EQ(hooks->paid, 2);
}

TEST_F(AdsTest, EachPurposeRoutesItsReward) {
    ads_support::Use(ads, true);
    int repairs = 0, decorations = 0, cases = 0, doubles = 0, gifts = 0;
    std::vector<bool> freeRewards;
    EventManager::OnSuccessfulWatchingRepairAd.Add(&repairs, [&] { ++repairs; });
    EventManager::OnSuccessfulWatchingDecorationAd.Add(&decorations, [&] { ++decorations; });
    EventManager::UIEvents.OnOpenBronzeCaseByAd.Add(&cases, [&] { ++cases; });
    EventManager::UIEvents.OnDoubleItDailyRewardAdShowed.Add(&doubles, [&] { ++doubles; });
    EventManager::OnSetCurrentGiftPart.Add(&gifts, [&] { ++gifts; });
    // The flag tells the two free rewards apart: false for the coin ad, true for the money ad.
    EventManager::UIEvents.OnGetFreeReward.Add(&freeRewards, [&](bool cash) { freeRewards.push_back(cash); });

    ads->ShowRewardedHC();
    EXPECT_EQ(hooks->hvCoin, 3);
    EXPECT_EQ(GameAnalyticsEventManager::Count("Extras:Earn_HVCoin"), 1);
    ads->ShowRewardedMoney();
    EXPECT_FLOAT_EQ(hooks->cash, 500.0f);
    EXPECT_EQ(freeRewards, (std::vector<bool>{false, true}));
    EXPECT_EQ(hooks->caseRefreshes, 2);
    // Called without a callback, which is optional; the reward goes out on the channel all the
    // same.
    ads->ShowRepairAd();
    ads->ShowDecorationItemAd();
    ads->ShowRewardedCase(0);
    ads->ShowRewardedDaily();
    EXPECT_EQ(repairs, 1);
    EXPECT_EQ(decorations, 1);
    EXPECT_EQ(cases, 1);
    EXPECT_EQ(doubles, 1);
    for (const char* where : {"Repair", "DecorationItemAd", "BronzeCaseAd", "DailyRewardedAd"})
        EXPECT_EQ(Watched(where), 1) << where;
    EXPECT_EQ(ads->location, "DailyRewardedAd");
    // A missions reset right after a money ad resets the row and pays no cash.
    ads->ShowMissionsResetAd(2);
    EXPECT_EQ(hooks->missionResets, std::vector<int>{2});
    EXPECT_FLOAT_EQ(hooks->cash, 500.0f);
    EXPECT_EQ(ads->location, "DailyRewardedAd");  // unchanged, no design event
    // Premium, money, repair, decoration, case: the ad-watching mission; daily and reset do not count.
    EXPECT_EQ(missions, 5);
    // Gift parts advance only through the free gift ad, which the next test covers.
    EXPECT_EQ(gifts, 0);
}

TEST_F(AdsTest, FreeGiftRewardsByKind) {
    ads_support::Use(ads, true);
    auto& save = *GameDataHandler::gameData->gameManagerSave;
    auto& cars = *GameDataHandler::gameData->officeData->iapCarDatas;
    int advanced = 0;
    EventManager::OnSetCurrentGiftPart.Add(&advanced, [&] { ++advanced; });
    using K = AdGiftPart::Kind;
    // The gift carries its own amount, so 250 is paid and not the 500 of the money hook.
    ads->ShowRewardedFreeGift({K::Money, "", 250});
    EXPECT_FLOAT_EQ(hooks->cash, 250.0f);
    ads->ShowRewardedFreeGift({K::Car, "m\xC4\xB0ni_cooper", 2});
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(cars[0].carId, "MINI_COOPER");
    EXPECT_EQ(cars[1].carId, "MINI_COOPER");
    EXPECT_EQ(cars[0].isSpawned, 0);
    EXPECT_EQ(hooks->officeSaves, 1);
    ads->ShowRewardedFreeGift({K::HVCoin, "", 7});
    EXPECT_EQ(hooks->hvCoin, 7);
    // Four gifts of 2 leave three counters at 2 each, so each known name feeds one counter and the
    // unknown name feeds none.
    for (const char* unit : {"Silver Case", "Gold Case", "Bronze Case", "Tin Case"}) ads->ShowRewardedFreeGift({K::Case, unit, 2});
    EXPECT_EQ(save.currencyCaseCount, 2);
    EXPECT_EQ(save.carCaseCount, 2);
    EXPECT_EQ(save.randomCaseCount, 2);
    EXPECT_EQ(advanced, 7);  // the unknown case still advances the gifts and saves
    // Seven gifts but six game saves: the car gift is kept in the office data and went through the
    // office save.
    EXPECT_EQ(hooks->gameSaves, 6);
    EXPECT_EQ(Watched("FreeGiftsAd"), 7);
    EXPECT_EQ(missions, 0);
}

TEST_F(AdsTest, ARequestWhileAnAdIsOnScreenIsRefusedAndAnOlderUnansweredOneHearsNo) {
    ads_support::Use(ads, true, true, true);
    std::vector<std::string> heard;
    ads->ShowRepairAd([&](bool r) { heard.push_back(std::string("repair ") + (r ? "yes" : "no")); });
    ads->ShowPayTaxAd([&](bool r) { heard.push_back(std::string("tax ") + (r ? "yes" : "no")); });
    EXPECT_EQ(heard, std::vector<std::string>{"tax no"});
    // The refused request must not overwrite the purpose of the ad on screen, or its reward would
    // go to the wrong place when it ends.
    EXPECT_EQ(ads->basicRewardAdType, MaxAdManager::BasicRewardAdType::Repair);
    ads_support::Finish(ads, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"tax no", "repair yes"}));
}

}  // namespace
