#pragma once
// Ad service stand-in. Interstitials are "shown" by counting them; a rewarded
// ad completes with a reward that is granted or refused (set by the game's
// tests), at once or when CompletePendingReward is called.
#include "core/hub/InterstitialAdType.h"
#include <functional>
#include <string>

#include "core/base/SingletonBehaviour.h"

class MaxAdManager : public SingletonBehaviour<MaxAdManager> {
public:
    using InterstitialAdType = hub::InterstitialAdType;
    enum class BasicRewardAdType : int {
        None = 0,
        RewardedAd = 1,
        Repair = 2,
        PayWeeklyTax = 3,
        WatchDecorationAd = 4,
        WatchMissionsResetAd = 5,
    };
    // Receives whether the player earned the reward.
    using RewardCallback = std::function<void(bool rewarded)>;

    BasicRewardAdType basicRewardAdType = BasicRewardAdType::None;
    std::string placement;
    float interstitialTime = 90.0f;  // seconds between interstitials
    float elapsedAdTime = 0.0f;
    bool isInterstitialReady = true;
    bool isRewardedReady = true;
    // Stand-in behaviour of the next rewarded ads.
    bool grantRewards = true;
    bool deferRewards = false;
    int interstitialsShown = 0;
    int rewardedShown = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnShowInterstitialAd(InterstitialAdType type);
    // The pay-tax reward; `onResult` learns whether it was earned (false when no ad is ready).
    void ShowPayTaxAd(RewardCallback onResult);
    // The repair reward: a watched ad raises EventManager::OnSuccessfulWatchingRepairAd.
    void ShowRepairAd();
    // Finishes a deferred rewarded ad.
    void CompletePendingReward(bool rewarded);
    bool HasPendingReward() const { return (bool)pending_; }

    static const char* InterstitialName(InterstitialAdType type);

private:
    void ShowRewarded(RewardCallback onResult);
    void Finish(RewardCallback onResult, bool rewarded);
    RewardCallback pending_;
};
