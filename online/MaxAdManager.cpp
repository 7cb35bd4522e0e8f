/*
 * Runs the game's full-screen ads on a replaceable provider: requests go out through provider_,
 * and its answers come back through the OnAd methods. The game's event shows an interstitial only
 * after a countdown has made it ready. A rewarded request stores its placement and callback, and
 * for some placements a purpose, mission index or gift, then shows the ad. While an ad is
 * displayed, time and sound stand still and new rewarded requests are refused, since the stored
 * state belongs to that ad. OnAdRewarded pays, and the callback hears the result when the ad is
 * hidden.
 */
#include "online/MaxAdManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/hub/HubAds.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameDataHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "online/FirebaseAnalyticsManager.h"
#include "online/GameAnalyticsEventManager.h"

using ads::AdUnit;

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

// Both pointers are filled from the start, and SetProvider and SetHooks turn null into a default,
// so the other methods use them without a test.
MaxAdManager::MaxAdManager()
    : provider_(std::make_unique<ads::ScriptedAdProvider>()), hooks_(std::make_unique<AdGameHooks>()) {}

MaxAdManager::~MaxAdManager() {
    // A manager removed with an ad on screen must not leave the game frozen.
    Unfreeze();
}

void MaxAdManager::SetProvider(std::unique_ptr<ads::IAdProvider> provider) {
    if (!provider) provider = std::make_unique<ads::ScriptedAdProvider>();
    // The old provider is about to go and cannot report its ad as hidden any more, so the game is
    // released here.
    Unfreeze();
    provider_ = std::move(provider);
    if (started_) {
        provider_->Initialise(this);
        LoadInterstitial();
        LoadRewardedAd();
    }
}

void MaxAdManager::SetHooks(std::unique_ptr<AdGameHooks> hooks) {
    hooks_ = hooks ? std::move(hooks) : std::make_unique<AdGameHooks>();
}

void MaxAdManager::Awake() {
    SingletonBehaviour<MaxAdManager>::Awake();
    // A second instance stops here with started_ still false, so its OnEnable does nothing; Start
    // and OnDisable make the same test.
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    interstitialAdUnitId = adsData.AndroidInterstitialUnitId;
    rewardedAdUnitId = adsData.AndroidRewardedUnitId;
    _adDailyRewardedUnitId = adsData.AndroidDailyRewardRewardedUnitId;
    _adMoneyRewardedUnitId = adsData.AndroidMoneyRewardedUnitId;
    _adFreeGiftRewardedUnitId = adsData.AndroidFreeGiftRewardedUnitId;
    _adCaseRewardedUnitId = adsData.AndroidCaseRewardedUnitId;
    engine::Debug::Log("Ad service initialised");
    provider_->Initialise(this);
    started_ = true;
    LoadInterstitial();
    LoadRewardedAd();
}

void MaxAdManager::Start() {
    if (Instance() != this) return;
    EventManager::OnShowInterstitialAd = [this](InterstitialAdType type) { OnShowInterstitialAd(type); };
}

void MaxAdManager::OnEnable() {
    if (started_ && Instance() == this) {
        provider_->Initialise(this);
        EventManager::OnShowInterstitialAd = [this](InterstitialAdType type) { OnShowInterstitialAd(type); };
    }
}

void MaxAdManager::OnDisable() {
    if (Instance() != this) return;
    EventManager::OnShowInterstitialAd.Clear();
    basicRewardAdType = BasicRewardAdType::None;
    provider_->Initialise(nullptr);
    Unfreeze();
    EndRequest(false);
}

void MaxAdManager::OnApplicationFocus(bool focused) {
    // A focus change never leaves the game frozen without an ad on screen.
    if (focused && !adOnScreen_ && engine::Time::timeScale == 0.0f && wasFrozen_) Unfreeze();
}

void MaxAdManager::Update() {
    const float real = engine::Time::unscaledDeltaTime;
    provider_->Tick(real);
    // These waits use unscaled time and so go on while an ad has stopped the time scale. A
    // reloadDelay_ of 0 means that no reload is pending.
    for (int u = 0; u < 2; ++u) {
        if (reloadDelay_[u] <= 0.0f) continue;
        reloadLeft_[u] -= real;
        if (reloadLeft_[u] > 0.0f) continue;
        // Cleared before the load: a load that fails at once schedules a new delay, and clearing
        // afterwards would wipe it out.
        reloadDelay_[u] = 0.0f;
        u == int(AdUnit::Interstitial) ? LoadInterstitial() : LoadRewardedAd();
    }
    if (!countdownRunning_) return;
    // Counts game time, not the unscaled time used above. With a duration of 90, an elapsed 89.99
    // and a frame of 0.02, the sum is 90.01 and the countdown ends in this same frame.
    if (adCountdownDuration > elapsedAdTime) {
        elapsedAdTime += engine::Time::deltaTime;
        if (adCountdownDuration > elapsedAdTime) return;
    }
    countdownRunning_ = false;
    auto& data = GameDataHandler::gameData;
    // Either flag holds interstitials back, and OnShowInterstitialAd then keeps returning early.
    // Missing save data counts as ads allowed.
    const bool noAds = data && ((data->gameManagerSave && data->gameManagerSave->isSubscriptionNoAds) ||
                                (data->userProgressData && data->userProgressData->removeAd == 1));
    isInterstitialAdReady = !noAds;
}

// --- interstitials ---

void MaxAdManager::StartInterstitialAdsCountdown() {
    countdownRunning_ = true;
    // elapsedAdTime is not reset here, so a repeated start keeps the time already counted; callers
    // that want a full wait set it to 0 first.
    adCountdownDuration = hooks_->InterstitialTime();
}

void MaxAdManager::StopInterstitialAdsCountdown() {
    countdownRunning_ = false;
    isInterstitialAdReady = false;
    elapsedAdTime = 0.0f;
}

// Each pass uses up the readiness and starts counting from 0, which spaces the ads on this route:
// with the default hook, at least 90 seconds of game time apart.
void MaxAdManager::OnShowInterstitialAd(InterstitialAdType type) {
    if (!isInterstitialAdReady) return;
    ShowInterstitial();
    GameAnalyticsEventManager::OnIntersititialAdTypeEvent(InterstitialName(type));
    isInterstitialAdReady = false;
    elapsedAdTime = 0.0f;
    StartInterstitialAdsCountdown();
}

void MaxAdManager::ShowInterstitial() {
    if (!adOnScreen_ && provider_->IsReady(AdUnit::Interstitial))
        provider_->Show(AdUnit::Interstitial);
    else
        engine::Debug::Log("Interstitial not ready yet.");
}

void MaxAdManager::LoadInterstitial() { provider_->Load(AdUnit::Interstitial); }
void MaxAdManager::LoadRewardedAd() { provider_->Load(AdUnit::Rewarded); }

// The wait doubles with each failure counted since retryAttempt was 0: 2 seconds, then 4, then 8,
// and from the sixth on it stays at 64.
void MaxAdManager::ScheduleReload(AdUnit unit) {
    ++retryAttempt;
    const float delay = std::pow(2.0f, float(std::min(6, retryAttempt)));
    reloadDelay_[int(unit)] = delay;
    reloadLeft_[int(unit)] = delay;
}

void MaxAdManager::Freeze() {
    adOnScreen_ = true;
    wasFrozen_ = true;
    engine::AudioListener::pause = true;
    engine::Time::timeScale = 0.0f;
}

// Callers need not know whether the game is frozen. Only a stop made by Freeze is undone, so a
// time scale of 0 set by other code stays when no ad froze the game.
void MaxAdManager::Unfreeze() {
    adOnScreen_ = false;
    if (!wasFrozen_) return;
    wasFrozen_ = false;
    engine::AudioListener::pause = false;
    engine::Time::timeScale = 1.0f;
}

void MaxAdManager::OnAdLoaded(AdUnit unit) {
    if (unit == AdUnit::Interstitial) {
        engine::Debug::Log("Interstitial loaded");
        retryAttempt = 0;
    } else {
        engine::Debug::Log("Rewarded ad loaded");
    }
}

void MaxAdManager::OnAdFailedToLoad(AdUnit unit) {
    if (unit == AdUnit::Rewarded) engine::Debug::Log("Rewarded ad failed to load");
    ScheduleReload(unit);
}

// Does the closing work of OnAdHidden for an ad that did not show: release the game, load again
// and answer a rewarded caller with false.
void MaxAdManager::OnAdFailedToDisplay(AdUnit unit) {
    Unfreeze();
    if (unit == AdUnit::Interstitial) {
        engine::Debug::Log("Interstitial failed to display");
        LoadInterstitial();
    } else {
        engine::Debug::Log("Rewarded ad failed to display");
        LoadRewardedAd();
        EndRequest(false);
    }
}

void MaxAdManager::OnAdDisplayed(AdUnit unit, const ads::AdInfo& info) {
    if (unit == AdUnit::Interstitial) {
        engine::Debug::Log("Interstitial displayed");
        Freeze();
        FirebaseAnalyticsManager::LogAdImpression(info.networkName, location, "Interstitial", info.revenue, "USD");
        GameAnalyticsEventManager::OnIntersititialVideoStarted();
    } else {
        GameAnalyticsEventManager::OnRewardedOpened();
        // Starts each displayed rewarded ad as unpaid; OnAdRewarded sets the flag and OnAdHidden
        // hands it to the caller.
        hasGivenReward = false;
        Freeze();
    }
}

void MaxAdManager::OnAdHidden(AdUnit unit) {
    Unfreeze();
    if (unit == AdUnit::Interstitial) {
        LoadInterstitial();
        // The count falls before the test: from 2 it goes to 1 and then 0, so the first two hidden
        // interstitials open the panel, and the third gives -1 and does not.
        if (--removeAdPanelDisplayCount >= 0) {
            EventManager::UIEvents.OnShowRemoveAdPanel.Invoke();
            GameAnalyticsEventManager::OnIntersititialVideoDisplayed();
        }
        return;
    }
    engine::Debug::Log("Rewarded ad hidden");
    LoadRewardedAd();
    GameAnalyticsEventManager::OnRewardedVideoClosed();
    // The result is fixed here, so the provider's reward answer has to come before its hidden
    // answer for the caller to hear true.
    EndRequest(hasGivenReward);
}

// --- rewarded requests ---

void MaxAdManager::RaiseWatchedMission() {
    EventManager::MissionEvents.OnGameplayMissionEvent.Invoke(MissionEventType::WatchRewardedAd, hub::CarLevel::None);
}

void MaxAdManager::EndRequest(bool rewarded) {
    if (!pending_) return;
    // Emptied before the call, because the callback may ask for another ad, and clearing pending_
    // afterwards would lose that new request's callback.
    RewardCallback cb = std::move(pending_);
    pending_ = nullptr;
    cb(rewarded);
}

// True means the request has been answered and the caller must stop. On false the callback is
// untouched, so the caller can still move it on.
bool MaxAdManager::RefusedWhileShowing(RewardCallback& onResult) {
    if (!adOnScreen_) return false;
    // One ad at a time: a request behind the ad on screen changes nothing.
    if (onResult) onResult(false);
    return true;
}

// The placement is stored before the show because OnAdRewarded picks the reward from
// placementName, not from the provider's info.
void MaxAdManager::Request(const std::string& placement, RewardCallback onResult) {
    if (RefusedWhileShowing(onResult)) return;
    EndRequest(false);  // an older request that never showed is answered first
    placementName = placement;
    pending_ = std::move(onResult);
    ShowRewardedAd();
}

// With no ad ready the answer is given before this returns, so a callback can run inside the
// caller's own Show call.
void MaxAdManager::ShowRewardedAd() {
    if (!adOnScreen_ && provider_->IsReady(AdUnit::Rewarded)) {
        provider_->Show(AdUnit::Rewarded);
        return;
    }
    engine::Debug::Log("Rewarded ad not ready yet.");
    EndRequest(false);
}

void MaxAdManager::ShowRewardedFor(BasicRewardAdType purpose, RewardCallback onResult) {
    // Tested before the purpose is stored: the ad on screen still reads basicRewardAdType, and a
    // refused request would change what it pays.
    if (RefusedWhileShowing(onResult)) return;
    basicRewardAdType = purpose;
    Request(_adHcRewardedUnitId, std::move(onResult));
}

void MaxAdManager::ShowRewardedHC(RewardCallback onResult) { ShowRewardedFor(BasicRewardAdType::RewardedAd, std::move(onResult)); }
void MaxAdManager::ShowRepairAd(RewardCallback onResult) { ShowRewardedFor(BasicRewardAdType::Repair, std::move(onResult)); }
void MaxAdManager::ShowPayTaxAd(RewardCallback onResult) { ShowRewardedFor(BasicRewardAdType::PayWeeklyTax, std::move(onResult)); }
void MaxAdManager::ShowDecorationItemAd(RewardCallback onResult) {
    ShowRewardedFor(BasicRewardAdType::WatchDecorationAd, std::move(onResult));
}
void MaxAdManager::ShowMissionsResetAd(int missionIndex, RewardCallback onResult) {
    if (RefusedWhileShowing(onResult)) return;
    _missionIndex = missionIndex;
    ShowRewardedFor(BasicRewardAdType::WatchMissionsResetAd, std::move(onResult));
}
void MaxAdManager::ShowRewardedMoney(RewardCallback onResult) { Request(_adMoneyRewardedUnitId, std::move(onResult)); }
void MaxAdManager::ShowRewardedFreeGift(const AdGiftPart& gift, RewardCallback onResult) {
    if (RefusedWhileShowing(onResult)) return;
    // Kept as a copy, because RewardFreeGift pays it later, when the caller's object may be gone.
    currentGiftPart = gift;
    Request(_adFreeGiftRewardedUnitId, std::move(onResult));
}
void MaxAdManager::ShowRewardedDaily(RewardCallback onResult) { Request(_adDailyRewardedUnitId, std::move(onResult)); }
void MaxAdManager::ShowRewardedCase(int /*caseId*/, RewardCallback onResult) {
    Request(_adCaseRewardedUnitId, std::move(onResult));
}

// --- rewards ---

void MaxAdManager::WatchedEvent(const std::string& where) {
    // OnAdRewarded also reads location for the ad impression, which is why it logs that after
    // routing the reward.
    location = where;
    GameAnalyticsEventManager::OnWatchRewardAds(location);
}

void MaxAdManager::OnAdRewarded(const ads::AdInfo& info) {
    if (hasGivenReward) {
        engine::Debug::LogWarning("[RewardedEvent] Reward already given. Skipping duplicate.");
        return;
    }
    engine::Debug::Log("User rewarded");
    hasGivenReward = true;
    // The ad-watching mission counts ads that ran to their end, not requests.
    if (placementName != _adFreeGiftRewardedUnitId && placementName != _adDailyRewardedUnitId &&
        !(placementName == _adHcRewardedUnitId && basicRewardAdType == BasicRewardAdType::WatchMissionsResetAd))
        RaiseWatchedMission();
    if (placementName == _adHcRewardedUnitId) {
        switch (basicRewardAdType) {
            case BasicRewardAdType::RewardedAd: RewardPremium(); break;
            case BasicRewardAdType::Repair:
                WatchedEvent("Repair");
                EventManager::OnSuccessfulWatchingRepairAd.Invoke();
                break;
            // No hook pays for this purpose; the caller can act on its callback, which hears true
            // once the ad is hidden.
            case BasicRewardAdType::PayWeeklyTax: WatchedEvent("PayWeeklyTax"); break;
            case BasicRewardAdType::WatchDecorationAd:
                WatchedEvent("DecorationItemAd");
                EventManager::OnSuccessfulWatchingDecorationAd.Invoke();
                break;
            case BasicRewardAdType::WatchMissionsResetAd: hooks_->ChangeDailyMission(_missionIndex); break;
            case BasicRewardAdType::None: break;
        }
    }
    // These tests are not a chain, so the placement ids must differ: two equal ids would pay two
    // rewards for one ad.
    if (placementName == _adMoneyRewardedUnitId) RewardMoney();
    if (placementName == _adCaseRewardedUnitId) RewardCase();
    if (placementName == _adDailyRewardedUnitId) RewardDaily();
    if (placementName == _adFreeGiftRewardedUnitId) RewardFreeGift();
    FirebaseAnalyticsManager::LogAdImpression(info.networkName, location, "Rewarded", info.revenue, "USD");
    hooks_->RewardPaid();
}

void MaxAdManager::RewardPremium() {
    // The coins are added before the save below so that they are part of what is written.
    hooks_->AddHVCoin(hooks_->HcRewardedAmount());
    EventManager::UIEvents.OnGetFreeReward.Invoke(false);
    hooks_->SaveGameManagerData();
    WatchedEvent("RewardedAd");
    GameAnalyticsEventManager::OnEarnHVCoin();
    hooks_->RefreshCaseData();
}

void MaxAdManager::RewardMoney() {
    hooks_->AddCash(float(hooks_->MoneyRewardedAmount()));
    EventManager::UIEvents.OnGetFreeReward.Invoke(true);
    hooks_->SaveGameManagerData();
    hooks_->RefreshCaseData();
    WatchedEvent("RewardedMoneyAd");
}

void MaxAdManager::RewardCase() {
    EventManager::UIEvents.OnOpenBronzeCaseByAd.Invoke();
    WatchedEvent("BronzeCaseAd");
}

void MaxAdManager::RewardDaily() {
    WatchedEvent("DailyRewardedAd");
    EventManager::UIEvents.OnDoubleItDailyRewardAdShowed.Invoke();
}

namespace {
// Car ids are upper case; the dotted capital I of some keyboards is a plain I.
std::string CarId(std::string unit) {
    std::string out;
    for (size_t i = 0; i < unit.size(); ++i) {
        // compare looks at no more than the bytes left, so a lone last byte simply does not match.
        // The letter takes two bytes, hence the extra step: b, m, C4, B0 gives BMI.
        if (unit.compare(i, 2, "\xC4\xB0") == 0) {
            out += 'I';
            ++i;
            continue;
        }
        // toupper is undefined for negative values other than EOF, which a plain char can hold.
        // Bytes from 0x80 up are parts of longer UTF-8 letters and pass through unchanged.
        const unsigned char c = static_cast<unsigned char>(unit[i]);
        out += (c < 0x80) ? char(std::toupper(c)) : char(c);
    }
    return out;
}
}  // namespace

void MaxAdManager::RewardFreeGift() {
    const AdGiftPart& gift = currentGiftPart;
    auto& data = GameDataHandler::gameData;
    switch (gift.kind) {
        case AdGiftPart::Kind::Money: hooks_->AddCash(float(gift.reward)); break;
        case AdGiftPart::Kind::Car:
            if (data && data->officeData) {
                auto& list = data->officeData->iapCarDatas;
                if (!list) list = std::make_shared<IapCarDataList>();
                // One entry for each car: a reward of 3 adds three with the same id, and 0 adds
                // none.
                for (int i = 0; i < gift.reward; ++i) list->push_back(OfficeIapCarData{CarId(gift.unit), 0});
            }
            break;
        case AdGiftPart::Kind::HVCoin: hooks_->AddHVCoin(gift.reward); break;
        case AdGiftPart::Kind::Case:
            if (data && data->gameManagerSave) {
                auto& s = *data->gameManagerSave;
                // The name must match exactly, capitals and space included; another name changes
                // no count.
                if (gift.unit == "Silver Case") s.currencyCaseCount += gift.reward;
                else if (gift.unit == "Gold Case") s.carCaseCount += gift.reward;
                else if (gift.unit == "Bronze Case") s.randomCaseCount += gift.reward;
            }
            break;
    }
    // The gifts move on before the write, so the part paid and the gifts'
    // state reach disk together.
    EventManager::OnSetCurrentGiftPart.Invoke();
    // A car gift goes into the office data, so that is what gets written; the other kinds use the
    // game manager's save.
    if (gift.kind == AdGiftPart::Kind::Car) {
        hooks_->RefreshMenuInventory();
        hooks_->SaveOfficeData();
    } else {
        hooks_->SaveGameManagerData();
    }
    WatchedEvent("FreeGiftsAd");
}

// --- facade ---

void AdController::ShowRewardedAd() {
    // Goes through ShowRewardedHC so that placement and purpose are set; the manager's own
    // ShowRewardedAd would use those of the last request. Without a manager nothing happens.
    if (auto* m = MaxAdManager::Instance()) m->ShowRewardedHC();
}

void AdController::ShowInterstitialAd() {
    if (auto* m = MaxAdManager::Instance()) m->ShowInterstitial();
}
