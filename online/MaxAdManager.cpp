#include "online/MaxAdManager.h"

#include "core/hub/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "online/GameAnalyticsEventManager.h"

const char* MaxAdManager::InterstitialName(InterstitialAdType type) {
    switch (type) {
        case InterstitialAdType::Auction: return "Auction";
        case InterstitialAdType::CarBuy: return "CarBuy";
        case InterstitialAdType::CarSell: return "CarSell";
        case InterstitialAdType::LuxuryCars: return "LuxuryCars";
        case InterstitialAdType::CarRepair: return "CarRepair";
        case InterstitialAdType::CarPaint: return "CarPaint";
        case InterstitialAdType::CarWash: return "CarWash";
        case InterstitialAdType::CarTuning: return "CarTuning";
        case InterstitialAdType::OilStation: return "OilStation";
        case InterstitialAdType::BusStation: return "BusStation";
        case InterstitialAdType::EndDay: return "EndDay";
        case InterstitialAdType::Computer: return "Computer";
        case InterstitialAdType::DragRace: return "DragRace";
        case InterstitialAdType::TopPist: return "TopPist";
    }
    return "Unknown";
}

void MaxAdManager::Awake() {
    SingletonBehaviour<MaxAdManager>::Awake();
    if (Instance() == this) engine::DontDestroyOnLoad(gameObject());
}

void MaxAdManager::Start() {
    if (Instance() != this) return;
    EventManager::OnShowInterstitialAd = [this](InterstitialAdType type) { OnShowInterstitialAd(type); };
}

void MaxAdManager::OnDisable() {
    if (Instance() == this) EventManager::OnShowInterstitialAd.Clear();
}

void MaxAdManager::Update() {
    if (elapsedAdTime < interstitialTime) elapsedAdTime += engine::Time::deltaTime;
    // The stand-in's next interstitial has loaded by the end of the countdown.
    if (!isInterstitialReady && elapsedAdTime >= interstitialTime) isInterstitialReady = true;
}

void MaxAdManager::OnShowInterstitialAd(InterstitialAdType type) {
    if (elapsedAdTime < interstitialTime) return;
    if (isInterstitialReady) {
        ++interstitialsShown;
        isInterstitialReady = false;  // shown; the next one is not loaded yet
    } else
        engine::Debug::Log("Interstitial ad not ready yet.");
    GameAnalyticsEventManager::NewDesignEvent(std::string("Ads: ") + InterstitialName(type) + " Showed");
    elapsedAdTime = 0.0f;
}

void MaxAdManager::ShowPayTaxAd(RewardCallback onResult) {
    basicRewardAdType = BasicRewardAdType::PayWeeklyTax;
    placement = "HVCoinReward";
    if (!isRewardedReady) {
        engine::Debug::Log("Rewarded ad not ready yet.");
        if (onResult) onResult(false);
        return;
    }
    ShowRewarded(std::move(onResult));
}

void MaxAdManager::ShowRepairAd() {
    basicRewardAdType = BasicRewardAdType::Repair;
    placement = "Repair";
    if (!isRewardedReady) {
        engine::Debug::Log("Rewarded ad not ready yet.");
        return;
    }
    ShowRewarded([](bool rewarded) {
        if (rewarded && EventManager::OnSuccessfulWatchingRepairAd.IsSet()) EventManager::OnSuccessfulWatchingRepairAd();
    });
}

void MaxAdManager::ShowRewarded(RewardCallback onResult) {
    ++rewardedShown;
    if (deferRewards) {
        if (pending_) Finish(std::move(pending_), false);  // a new ad replaces an unfinished one
        pending_ = std::move(onResult);
        return;
    }
    Finish(std::move(onResult), grantRewards);
}

void MaxAdManager::CompletePendingReward(bool rewarded) {
    if (!pending_) return;
    RewardCallback cb = std::move(pending_);
    pending_ = nullptr;
    Finish(std::move(cb), rewarded);
}

void MaxAdManager::Finish(RewardCallback onResult, bool rewarded) {
    if (rewarded && basicRewardAdType == BasicRewardAdType::PayWeeklyTax)
        GameAnalyticsEventManager::NewDesignEvent("Ads: PayWeeklyTax Watched");
    if (onResult) onResult(rewarded);
}
