#pragma once
// The game's one ad manager: one interstitial and one rewarded unit on an ad
// provider, the interstitial countdown, the frozen game while an ad shows, the
// growing reload delay and the reward of each rewarded ad routed back by the
// purpose it was asked for. A reward is paid only for a rewarded ad that ran
// to its end, and once per ad.
#include <functional>
#include <memory>
#include <string>

#include "base/bases/SingletonBehaviour.h"
#include "base/hub/InterstitialAdType.h"
#include "online/ads/AdProvider.h"

// What the game above this library does for a reward: money, premium
// currency, saves and the settings of the remote configuration.
class AdGameHooks {
public:
    virtual ~AdGameHooks() = default;
    virtual float InterstitialTime() { return 90.0f; }
    virtual int HcRewardedAmount() { return 0; }
    virtual int MoneyRewardedAmount() { return 0; }
    virtual void AddCash(float amount) { (void)amount; }
    virtual void AddHVCoin(int amount) { (void)amount; }
    virtual void SaveGameManagerData() {}
    virtual void SaveOfficeData() {}
    virtual void RefreshMenuInventory() {}
    virtual void RefreshCaseData() {}
    virtual void ChangeDailyMission(int missionIndex) { (void)missionIndex; }
    // A rewarded ad ran to its end and its reward was routed (once per ad).
    virtual void RewardPaid() {}
};

// One free-gift reward: a kind, a unit name (car id, case name) and an amount.
struct AdGiftPart {
    enum class Kind : int { Money = 0, Car = 1, HVCoin = 2, Case = 3 };
    Kind kind = Kind::Money;
    std::string unit;
    int reward = 0;
};

struct AdsData {
    std::string _androidGameId = "carlot-android";
    std::string _iOSGameId = "carlot-ios";
    std::string AndroidInterstitialUnitId = "carlot_interstitial";
    std::string AndroidRewardedUnitId = "carlot_rewarded";
    std::string AndroidDailyRewardRewardedUnitId = "DailyReward";
    std::string AndroidMoneyRewardedUnitId = "MoneyReward";
    std::string AndroidFreeGiftRewardedUnitId = "FreeGiftReward";
    std::string AndroidCaseRewardedUnitId = "CaseReward";
    std::string IOSInterstitialUnitId, IOSRewardedUnitId, IOSDailyRewardedUnitId, IOSMoneyRewardedUnitId,
        IOSFreeRewardedUnitId, IOSCaseRewardedUnitId;
};

class MaxAdManager : public SingletonBehaviour<MaxAdManager>, public ads::IAdListener {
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
    // Told once per request whether the ad ran to its end and paid.
    using RewardCallback = std::function<void(bool rewarded)>;

    MaxAdManager();
    ~MaxAdManager() override;

    std::string interstitialAdUnitId, rewardedAdUnitId;
    AdsData adsData;
    BasicRewardAdType basicRewardAdType = BasicRewardAdType::None;
    AdGiftPart currentGiftPart;
    float adCountdownDuration = 0.0f;
    float elapsedAdTime = 0.0f;
    std::string _adHcRewardedUnitId = "HVCoinReward";
    std::string _adDailyRewardedUnitId, _adMoneyRewardedUnitId, _adFreeGiftRewardedUnitId, _adCaseRewardedUnitId;
    std::string placementName;
    int removeAdPanelDisplayCount = 2;
    bool isInterstitialAdReady = false;
    std::string location;
    int _missionIndex = 0;
    int retryAttempt = 0;
    bool hasGivenReward = false;

    // Rewarded requests by purpose. `onResult` (optional) hears once whether
    // the reward was paid; false when no ad was ready, it failed or was closed early.
    void ShowRewardedHC(RewardCallback onResult = nullptr);
    void ShowRewardedMoney(RewardCallback onResult = nullptr);
    void ShowRewardedFreeGift(const AdGiftPart& gift, RewardCallback onResult = nullptr);
    void ShowRewardedDaily(RewardCallback onResult = nullptr);
    void ShowRewardedCase(int caseId = 0, RewardCallback onResult = nullptr);
    void ShowRepairAd(RewardCallback onResult = nullptr);
    void ShowPayTaxAd(RewardCallback onResult = nullptr);
    void ShowDecorationItemAd(RewardCallback onResult = nullptr);
    void ShowMissionsResetAd(int missionIndex, RewardCallback onResult = nullptr);
    // The stable call for any premium-placement purpose.
    void ShowRewardedFor(BasicRewardAdType purpose, RewardCallback onResult = nullptr);

    void ShowRewardedAd();
    void ShowInterstitial();
    void StartInterstitialAdsCountdown();
    void StopInterstitialAdsCountdown();
    bool CountdownRunning() const { return countdownRunning_; }
    void LoadInterstitial();
    void LoadRewardedAd();
    void OnShowInterstitialAd(InterstitialAdType type);

    // The provider answers.
    void OnAdLoaded(ads::AdUnit unit) override;
    void OnAdFailedToLoad(ads::AdUnit unit) override;
    void OnAdFailedToDisplay(ads::AdUnit unit) override;
    void OnAdDisplayed(ads::AdUnit unit, const ads::AdInfo& info) override;
    void OnAdHidden(ads::AdUnit unit) override;
    void OnAdRewarded(const ads::AdInfo& info) override;

    // The provider and the game's hooks; without them a scripted provider
    // with no network and hooks that pay nothing.
    void SetProvider(std::unique_ptr<ads::IAdProvider> provider);
    ads::IAdProvider* Provider() const { return provider_.get(); }
    void SetHooks(std::unique_ptr<AdGameHooks> hooks);
    // The delay before the pending reload of a unit (0: none pending).
    float PendingReloadDelay(ads::AdUnit unit) const { return reloadDelay_[int(unit)]; }
    bool AdOnScreen() const { return adOnScreen_; }

    static const char* InterstitialName(InterstitialAdType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Request(const std::string& placement, RewardCallback onResult);
    bool RefusedWhileShowing(RewardCallback& onResult);
    void RaiseWatchedMission();
    void Freeze();
    void Unfreeze();
    void ScheduleReload(ads::AdUnit unit);
    void EndRequest(bool rewarded);
    void RewardPremium();
    void RewardMoney();
    void RewardCase();
    void RewardDaily();
    void RewardFreeGift();
    void WatchedEvent(const std::string& where);

    std::unique_ptr<ads::IAdProvider> provider_;
    std::unique_ptr<AdGameHooks> hooks_;
    RewardCallback pending_;
    bool countdownRunning_ = false;
    bool started_ = false;
    bool adOnScreen_ = false;
    bool wasFrozen_ = false;  // this manager set the time scale to 0
    float reloadDelay_[2] = {0.0f, 0.0f};
    float reloadLeft_[2] = {0.0f, 0.0f};
};

// The small facade that buttons call.
class AdController : public engine::Behaviour {
public:
    void ShowRewardedAd();
    // Shows the interstitial unit at once: no countdown and no ads-removed test.
    void ShowInterstitialAd();
};

// An empty single-instance component kept for the level scenes.
class LevelPLayAdsManager : public SingletonBehaviour<LevelPLayAdsManager> {};
