/*
 * Splits the feature into a passive view and a timer that decides. The timer is driven from three
 * sides: clock ticks through ITimerElement, frames through Update and the reward event through
 * HandleReward. Money and HC have matching pairs of fields, and a bool picks between them, true
 * meaning money.
 */
#pragma once
// The shop's two rewards for a rewarded ad, money and premium currency: 500
// ads of each a real-time day, refilled at 00:00 UTC, and a short cooldown
// after each ad. The ad manager pays; this keeps the counts and the buttons.
#include <string>

#include "base/save/DateTime.h"
#include "core/time/ITimerElement.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class IAPRewardUIController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> moneyRewardBttn, hcRewardBttn;
    engine::Ref<engine::Text> moneyRewardTimeTxt, hcRewardTimeTxt;
    engine::Ref<engine::Text> moneyRewardCountTxt, hcRewardCountTxt;
    engine::Ref<engine::Text> moneyRewardPriceTxt, hcRewardPriceTxt;
    engine::Ref<engine::Text> moneyRewardCooldownTxt, hcRewardCooldownTxt;
    // The buttons' own captions, hidden while their cooldown counts.
    engine::Ref<engine::Text> moneyRewardLabel, hcRewardLabel;

    void SetMoneyRewardSection(int count);
    void SetHCRewardSection(int count);
    void UpdateMoneyRewardTime(const std::string& text);
    void UpdateHCRewardTime(const std::string& text);
    void StartAdCooldown(bool isMoney);
    void UpdateCooldownTxt(const std::string& text, bool isMoney);
    void CompleteAdCooldown(bool isMoney);

private:
    // The last counts shown; decisions rest on the timer's own counts, not on these.
    int _moneyRewardCount = 0, _hcRewardCount = 0;
};

class IAPRewardTimer : public engine::MonoBehaviour, public ITimerElement {
public:
    // Saved state is found by these four names. Under a new time key no stamp would be found, and
    // the kind would start full again.
    static constexpr const char* MONEY_TIME_KEY = "LastIAPMoneyRewardTime";
    static constexpr const char* HC_TIME_KEY = "LastIAPHcRewardTime";
    static constexpr const char* MONEY_COUNT_KEY = "IAPMoneyRewardCount";
    static constexpr const char* HC_COUNT_KEY = "IAPHcRewardCount";
    // Serves as default, upper bound and refill value alike: lowered to 300, it would cut a saved
    // count of 400 to 300 at the next start.
    static constexpr int _maxMoneyPerDay = 500;
    static constexpr int _maxHcPerDay = 500;

    // May be empty: the timer checks it before each use and keeps counting without it.
    engine::Ref<IAPRewardUIController> iapRewardUIController;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void InitializeTimer() override;
    // Only stores the time; a refill waits for UpdateTimer.
    void SetNow(DateTime value) override { _now = value; }
    void UpdateTimer(DateTime now) override;
    void AddTimerElement() override;
    void RemoveTimerElement() override;

    void OpenMoneyRewardedVideo();
    void OpenRewardedVideo();
    // Refills at once, whatever the time of day.
    void ResetMoneyTimer() { ResetReward(true); }
    void ResetHCTimer() { ResetReward(false); }
    void HandleReward(bool isMoney);

    int Count(bool isMoney) const { return isMoney ? _currentMoneyCount : _currentHcCount; }
    bool Available(bool isMoney) const { return isMoney ? _availableMoney : _availableHc; }
    // Can end slightly below zero after the last frame, so treat zero or less as no cooldown.
    float CooldownLeft(bool isMoney) const { return isMoney ? _moneyCooldown : _hcCooldown; }
    float cooldownDuration() const { return _cooldownDuration; }

private:
    void ResetReward(bool isMoney);
    void CheckKind(bool isMoney);
    void WritePriceTexts();
    void Setup();

    // The two last times are compared with today only during initialisation; while running,
    // _nextMidnight decides.
    DateTime _now, _nextMidnight, _lastMoneyTime, _lastHcTime;
    int _currentMoneyCount = _maxMoneyPerDay, _currentHcCount = _maxHcPerDay;
    float _cooldownDuration = 0.0f;
    // False exactly when the matching count is zero, so change the two together.
    bool _availableMoney = true, _availableHc = true;
    float _moneyCooldown = 0.0f, _hcCooldown = 0.0f;
    // Setup runs once by setUp_, while initialized_ may follow later, when the save is ready;
    // registered_ can go on and off with each enable.
    bool initialized_ = false, registered_ = false, setUp_ = false;
};
