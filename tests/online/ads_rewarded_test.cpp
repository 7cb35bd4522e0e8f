#include <gtest/gtest.h>

#include "core/hub/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "support/ProcessState.h"

namespace {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        ads = engine::CreateGameObject("Ads")->AddComponent<MaxAdManager>();
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    MaxAdManager* ads = nullptr;
};

struct RewardCase {
    bool ready, grant, defer;
    int results;  // callbacks before completion
    bool rewarded;
};
class PayTaxAdTest : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(PayTaxAdTest, TheRewardIsGrantedRefusedOrMissing) {
    const auto& c = GetParam();
    ads->isRewardedReady = c.ready;
    ads->grantRewards = c.grant;
    ads->deferRewards = c.defer;
    engine::LogCapture logs;
    int calls = 0;
    bool rewarded = false;
    ads->ShowPayTaxAd([&](bool r) {
        ++calls;
        rewarded = r;
    });
    EXPECT_EQ(ads->basicRewardAdType, MaxAdManager::BasicRewardAdType::PayWeeklyTax);
    EXPECT_EQ(calls, c.results);
    if (!c.ready) {
        EXPECT_TRUE(logs.ContainsExact("Rewarded ad not ready yet."));
    }
    if (c.defer) {
        EXPECT_TRUE(ads->HasPendingReward());
        ads->CompletePendingReward(c.grant);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_EQ(GameAnalyticsEventManager::Count("Ads: PayWeeklyTax Watched"), c.rewarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PayTaxAdTest,
                         ::testing::Values(RewardCase{true, true, false, 1, true}, RewardCase{true, false, false, 1, false},
                                           RewardCase{false, true, false, 1, false},
                                           RewardCase{true, true, true, 0, true}, RewardCase{true, false, true, 0, false}));

TEST_F(AdsTest, InterstitialsRespectTheirCountdownAndOwnTheHubField) {
    engine::Runtime::Current().StepFrames(1);  // Start takes the field over
    ads->interstitialTime = 10.0f;
    ads->elapsedAdTime = 10.0f;
    EventManager::OnShowInterstitialAd.Invoke(MaxAdManager::InterstitialAdType::EndDay);
    EXPECT_EQ(ads->interstitialsShown, 1);
    EXPECT_FALSE(ads->isInterstitialReady);  // used up until the next one loads
    EXPECT_EQ(GameAnalyticsEventManager::Count("Ads: EndDay Showed"), 1);
    EventManager::OnShowInterstitialAd.Invoke(MaxAdManager::InterstitialAdType::EndDay);
    EXPECT_EQ(ads->interstitialsShown, 1);  // countdown restarted
    engine::Runtime::Current().StepSeconds(10.5f);
    EXPECT_TRUE(ads->isInterstitialReady);
    EventManager::OnShowInterstitialAd.Invoke(MaxAdManager::InterstitialAdType::CarBuy);
    EXPECT_EQ(ads->interstitialsShown, 2);

    ads->SetEnabled(false);
    EXPECT_FALSE(EventManager::OnShowInterstitialAd.IsSet());
}

}  // namespace
