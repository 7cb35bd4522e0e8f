/*
 * Runs two daily allowances of rewarded ads, money and HC, and shows them on the shop's buttons.
 * IAPRewardTimer owns the state: InitializeTimer loads the saved stamps and counts, HandleReward
 * takes one off after an ad, and ResetReward fills a kind up again. IAPRewardUIController only
 * writes to the widgets what the timer tells it. Two clocks are at work: UpdateTimer follows the
 * time handed to it for the midnight refill, while Update counts the short cooldown in frame time.
 */
#include "progression/ShopAdRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/helpers/HVFormat.h"
#include "base/hub/UIEvents.h"
#include "core/remote/HV_RemoteConfig.h"
#include "core/time/TimerCore.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "online/MaxAdManager.h"
#include "progression/MissionManager.h"
#include "progression/RewardClaims.h"

namespace {
// Returns a copy, with the struct's defaults when no remote config object or ads config is there,
// so callers need no null check.
HC_AdsSettings Settings() {
    if (auto* remote = engine::FindObjectOfType<HV_RemoteConfig>(); remote && remote->adsConfig) return *remote->adsConfig;
    return HC_AdsSettings{};
}

void Show(const engine::Ref<engine::Text>& t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

// Replaces the first "{0}" only: "Earn {0}" with "500" gives "Earn 500". A text without the
// placeholder comes back unchanged and the value is dropped.
std::string Format(std::string f, const std::string& value) {
    if (auto at = f.find("{0}"); at != std::string::npos) f.replace(at, 3, value);
    return f;
}
}  // namespace

// --- the view ---

void IAPRewardUIController::SetMoneyRewardSection(int count) {
    _moneyRewardCount = count;
    if (moneyRewardCountTxt) moneyRewardCountTxt->text = std::to_string(count);
    // A count above zero enables the button even in a cooldown, so HandleReward calls this first
    // and StartAdCooldown after it, which disables the button again.
    if (moneyRewardBttn) moneyRewardBttn->interactable = count != 0;
    Show(moneyRewardTimeTxt, count == 0);
    Show(moneyRewardPriceTxt, count != 0);
}

void IAPRewardUIController::SetHCRewardSection(int count) {
    _hcRewardCount = count;
    if (hcRewardCountTxt) hcRewardCountTxt->text = std::to_string(count);
    if (hcRewardBttn) hcRewardBttn->interactable = count != 0;
    // The countdown and the price take turns: the time to the refill shows at zero, the price at
    // any other count.
    Show(hcRewardTimeTxt, count == 0);
    Show(hcRewardPriceTxt, count != 0);
}

void IAPRewardUIController::UpdateMoneyRewardTime(const std::string& text) {
    if (moneyRewardTimeTxt) moneyRewardTimeTxt->text = text;
}

void IAPRewardUIController::UpdateHCRewardTime(const std::string& text) {
    if (hcRewardTimeTxt) hcRewardTimeTxt->text = text;
}

// The cooldown text takes the place of both the price and the caption; CompleteAdCooldown undoes
// each of these steps.
void IAPRewardUIController::StartAdCooldown(bool isMoney) {
    if (auto& b = isMoney ? moneyRewardBttn : hcRewardBttn) b->interactable = false;
    Show(isMoney ? moneyRewardPriceTxt : hcRewardPriceTxt, false);
    Show(isMoney ? moneyRewardCooldownTxt : hcRewardCooldownTxt, true);
    Show(isMoney ? moneyRewardLabel : hcRewardLabel, false);
}

void IAPRewardUIController::UpdateCooldownTxt(const std::string& text, bool isMoney) {
    if (auto& t = isMoney ? moneyRewardCooldownTxt : hcRewardCooldownTxt) t->text = text;
}

void IAPRewardUIController::CompleteAdCooldown(bool isMoney) {
    // Enables the button without looking at the count, relying on HandleReward to start a cooldown
    // only while ads remain.
    if (auto& b = isMoney ? moneyRewardBttn : hcRewardBttn) b->interactable = true;
    Show(isMoney ? moneyRewardPriceTxt : hcRewardPriceTxt, true);
    Show(isMoney ? moneyRewardCooldownTxt : hcRewardCooldownTxt, false);
    Show(isMoney ? moneyRewardLabel : hcRewardLabel, true);
}

// --- the timer ---

void IAPRewardTimer::Setup() {
    if (setUp_) return;
    setUp_ = true;
    _cooldownDuration = Settings().rewardReadyTime;
    // Needs both a running clock and a loaded save. If either is missing now, UpdateTimer
    // initialises on the first tick that finds the save ready.
    if (TimerCore* core = TimerCore::Instance(); core && core->isInitialized && reward_claims::Ready()) InitializeTimer();
    WritePriceTexts();
}

void IAPRewardTimer::Start() { Setup(); }

void IAPRewardTimer::OnEnable() {
    AddTimerElement();
    // The handlers are registered under this object, which lets OnDisable remove them; without
    // that removal a second enable would count each ad twice.
    EventManager::UIEvents.OnGetFreeReward.Add(this, [this](bool isMoney) { HandleReward(isMoney); });
    engine::Localization::OnLanguageChanged.Add(this, [this] { WritePriceTexts(); });
}

void IAPRewardTimer::OnDisable() {
    RemoveTimerElement();
    EventManager::UIEvents.OnGetFreeReward.RemoveAll(this);
    engine::Localization::OnLanguageChanged.RemoveAll(this);
}

// Harmless after OnDisable, since registered_ is false by then and the removal returns at once.
void IAPRewardTimer::OnDestroy() { RemoveTimerElement(); }

void IAPRewardTimer::AddTimerElement() {
    if (TimerCore* core = TimerCore::Instance()) {
        // The flag stops a double registration; when there is no TimerCore yet it stays false, so
        // the next enable tries again.
        if (!registered_) core->AddTimerElement(this);
        registered_ = true;
    }
}

void IAPRewardTimer::RemoveTimerElement() {
    if (!registered_) return;
    if (TimerCore* core = TimerCore::Instance()) core->RemoveTimerElement(this);
    registered_ = false;
}

void IAPRewardTimer::InitializeTimer() {
    initialized_ = true;
    // Without a TimerCore, _now keeps the value last set, which UpdateTimer stores just before it
    // calls here.
    if (TimerCore* core = TimerCore::Instance()) _now = core->GetNow();
    // The start of the next calendar day: at 22:30 it lies an hour and a half ahead.
    _nextMidnight = _now.Date().AddDays(1);
    for (bool money : {true, false}) {
        const char* key = money ? MONEY_TIME_KEY : HC_TIME_KEY;
        DateTime& last = money ? _lastMoneyTime : _lastHcTime;
        auto parsed = reward_claims::ParseStamp(reward_claims::GetString(key));
        if (parsed) {
            last = *parsed;
        } else {
            // A missing or unreadable stamp counts as yesterday, so the date check below gives a
            // first start the full allowance.
            last = _now.AddDays(-1);
            reward_claims::SetString(key, reward_claims::StampText(last));
        }
        // Compares calendar dates, not elapsed hours: a stamp from 23:50 refills at 00:10. This
        // has to come before CheckKind, which then reads the refilled count.
        if (last.Date() < _now.Date()) ResetReward(money);
        CheckKind(money);
    }
}

void IAPRewardTimer::CheckKind(bool money) {
    const int max = money ? _maxMoneyPerDay : _maxHcPerDay;
    // A missing count means a full day, and a stored one is forced into range: 620 becomes 500 and
    // -3 becomes 0.
    int count = std::clamp(reward_claims::GetInt(money ? MONEY_COUNT_KEY : HC_COUNT_KEY, max), 0, max);
    (money ? _currentMoneyCount : _currentHcCount) = count;
    (money ? _availableMoney : _availableHc) = count > 0;
    if (count <= 0) reward_claims::SetInt(money ? MONEY_COUNT_KEY : HC_COUNT_KEY, 0);
    if (iapRewardUIController)
        money ? iapRewardUIController->SetMoneyRewardSection(count) : iapRewardUIController->SetHCRewardSection(count);
}

// Moves neither _nextMidnight nor a running cooldown; UpdateTimer sees to the first and Update to
// the second.
void IAPRewardTimer::ResetReward(bool money) {
    const int max = money ? _maxMoneyPerDay : _maxHcPerDay;
    (money ? _availableMoney : _availableHc) = true;
    (money ? _currentMoneyCount : _currentHcCount) = max;
    (money ? _lastMoneyTime : _lastHcTime) = _now;
    reward_claims::SetString(money ? MONEY_TIME_KEY : HC_TIME_KEY, reward_claims::StampText(_now));
    reward_claims::SetInt(money ? MONEY_COUNT_KEY : HC_COUNT_KEY, max);
    if (iapRewardUIController)
        money ? iapRewardUIController->SetMoneyRewardSection(max) : iapRewardUIController->SetHCRewardSection(max);
}

void IAPRewardTimer::UpdateTimer(DateTime now) {
    if (!initialized_) {
        // Starting before the record is loaded would read only the store and miss the record's
        // copy, which has to win.
        if (!reward_claims::Ready()) return;
        _now = now;
        InitializeTimer();
    }
    _now = now;
    for (bool money : {true, false}) {
        // Only a kind that has run out needs the countdown and the refill below.
        if (money ? _availableMoney : _availableHc) continue;
        const double remaining = _now.SecondsUntil(_nextMidnight);
        // Exactly midnight gives zero and already refills.
        if (remaining <= 0.0) {
            ResetReward(money);
            continue;
        }
        if (iapRewardUIController)
            money ? iapRewardUIController->UpdateMoneyRewardTime(MissionTimer::CountdownText(remaining))
                  : iapRewardUIController->UpdateHCRewardTime(MissionTimer::CountdownText(remaining));
    }
    // Stays after the loop so that two exhausted kinds both see the same passed midnight; moved on
    // after the first refill, it would make the second wait another day.
    if (_availableMoney && _availableHc && _now >= _nextMidnight) _nextMidnight = _now.Date().AddDays(1);
}

void IAPRewardTimer::OpenMoneyRewardedVideo() {
    // Nothing is counted here: the count falls only when OnGetFreeReward reports the reward, so an
    // ad that pays nothing costs nothing.
    if (!_availableMoney || _moneyCooldown > 0.0f) return;
    if (auto* ads = MaxAdManager::Instance()) ads->ShowRewardedMoney();
}

void IAPRewardTimer::OpenRewardedVideo() {
    if (!_availableHc || _hcCooldown > 0.0f) return;
    if (auto* ads = MaxAdManager::Instance()) ads->ShowRewardedHC();
}

void IAPRewardTimer::HandleReward(bool money) {
    // Raised by the ad manager before it writes the money record that holds the payout.
    if (!initialized_) InitializeTimer();
    const int max = money ? _maxMoneyPerDay : _maxHcPerDay;
    (money ? _lastMoneyTime : _lastHcTime) = _now;
    // No Commit follows, as the write made by the raiser of the event carries the stamp and the
    // count along with the payout.
    reward_claims::SetString(money ? MONEY_TIME_KEY : HC_TIME_KEY, reward_claims::StampText(_now));
    int& count = money ? _currentMoneyCount : _currentHcCount;
    // Goes from 500 to 499, and stays at 0 if a reward arrives when none are left.
    count = std::clamp(count - 1, 0, max);
    reward_claims::SetInt(money ? MONEY_COUNT_KEY : HC_COUNT_KEY, count);
    // Hands the kind over to UpdateTimer, which skips it as long as it is available.
    if (count == 0) (money ? _availableMoney : _availableHc) = false;
    if (iapRewardUIController)
        money ? iapRewardUIController->SetMoneyRewardSection(count) : iapRewardUIController->SetHCRewardSection(count);
    // The last ad of the day starts no cooldown, because its button stays off until the refill
    // anyway.
    if (count > 0 && _cooldownDuration > 0.0f) {
        (money ? _moneyCooldown : _hcCooldown) = _cooldownDuration;
        if (iapRewardUIController) {
            iapRewardUIController->StartAdCooldown(money);
            iapRewardUIController->UpdateCooldownTxt(std::to_string((int)std::ceil(_cooldownDuration)), money);
        }
    }
}

void IAPRewardTimer::Update() {
    for (bool money : {true, false}) {
        float& left = money ? _moneyCooldown : _hcCooldown;
        // Skips a finished cooldown, so CompleteAdCooldown runs once, on the frame that brings the
        // value to zero or below.
        if (left <= 0.0f) continue;
        left -= engine::Time::deltaTime;
        // Checked after the subtraction, so the cooldown runs on without a view.
        if (!iapRewardUIController) continue;
        // Rounded up, so 0.2 seconds left shows "1" and a running cooldown never shows "0".
        if (left > 0.0f)
            iapRewardUIController->UpdateCooldownTxt(std::to_string((int)std::ceil(left)), money);
        else
            iapRewardUIController->CompleteAdCooldown(money);
    }
}

// Reads the settings and the translations afresh, so a language change only has to call it again.
void IAPRewardTimer::WritePriceTexts() {
    const HC_AdsSettings s = Settings();
    const std::string f = engine::Localization::Get("mm_earn");
    if (!iapRewardUIController) return;
    // The translated "mm_earn" text wraps the amount; money gets a thousands separator and a
    // translated unit, HC a fixed suffix.
    if (auto& t = iapRewardUIController->moneyRewardPriceTxt)
        t->text = Format(f, HVHelper::FormatWithThousandSeparator(s.moneyRewardedAmount) + " " +
                                engine::Localization::Get("mm_money"));
    if (auto& t = iapRewardUIController->hcRewardPriceTxt)
        t->text = Format(f, std::to_string(s.hcRewardedAmount)) + " HC";
}
