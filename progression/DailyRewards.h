#pragma once
// The main menu's daily login calendar: one reward a day of a fixed list,
// claimable 24 hours after the last claim, the streak lost after 48 hours and
// the list starting over after its last day. It keeps its own clock, taken
// from the real-time clock and advanced by the unscaled frame time.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/save/DateTime.h"
#include "core/time/ITimerElement.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class CarsData;

struct Reward {
    enum class RewardType : int { Money = 0, Car = 1, HVCoin = 2, Case = 3 };
    std::string unit;
    int reward = 0;
    std::string sprite;
    std::string name;
    RewardType rewardType = RewardType::Money;
    // A car reward's worth in cash, paid instead when the catalogue lacks the car.
    int marketValue = 0;
};
void from_json(const engine::Json& j, Reward& v);

// The list asset ("DailyRewards/DailyRewardList"), day n is entry n - 1.
struct DailyRewardList {
    std::vector<Reward> rewards;
};
void from_json(const engine::Json& j, DailyRewardList& v);

// The calendar's clock and its start.
class DailyRewardsCore : public engine::MonoBehaviour {
public:
    bool isSingleton = true;
    std::string errorMessage;
    bool isErrorConnect = false;
    DateTime now;
    int maxRetries = 3;
    std::function<void(bool failed, const std::string& message)> onInitialize;
    bool isInitialized = false;

    void TickTime(double seconds);
    void InitializeDate();
    void RefreshTime();
    static std::string GetFormattedTime(double seconds);
};

class DailyRewards : public DailyRewardsCore {
public:
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* LAST_REWARD = "LastReward";
    static constexpr const char* DEBUG_TIME = "DebugTime";

    std::vector<Reward> rewards;
    DateTime lastRewardTime;
    bool hasLastRewardTime = false;
    int availableReward = 0;
    int lastReward = 0;
    bool keepOpen = true;
    std::function<void(int day)> onClaimPrize;
    double debugTime = 0.0;  // seconds, a developer offset on the clock

    // Reads the start, checks the rewards and raises onInitialize.
    void Initialize();
    void CheckRewards();
    // Seconds until the next claim (far below zero without a claim).
    double GetTimeDifference() const;
    // False when nothing is claimable (logged; nothing stored).
    bool ClaimPrize();
    const Reward* GetReward(int day) const;

    void AddHour() { debugTime += 3600.0; }
    void AddDay() { debugTime += 86400.0; }
    void AddMinutes() { debugTime += 60.0; }
    void Reset();

private:
    DateTime Clock() const { return now.AddSeconds(debugTime); }
};

class DailyRewardUI : public engine::MonoBehaviour {
public:
    enum class DailyRewardState : int { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };
    engine::Ref<engine::Text> textDay, textReward;
    engine::Ref<engine::Image> imageRewardBackground, imageReward;
    engine::Color colorClaim{0.95f, 0.55f, 0.16f, 1}, colorUnclaimed{0.2f, 0.25f, 0.36f, 1};
    // The card's own colour (days to come) and the colour of a claimed day.
    engine::Color baseColour{0.2f, 0.25f, 0.36f, 1}, claimedColour{0.17f, 0.45f, 0.32f, 1};
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> lockImage, checkMark;
    bool isLastDay = false;
    int day = 0;
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    void OnEnable() override;
    void OnDisable() override;
    void Initialize();
    void Refresh();
    void WriteTexts();

private:
    bool baseTaken_ = false;
};

class DailyRewardsInterface : public engine::MonoBehaviour, public ITimerElement {
public:
    std::shared_ptr<CarsData> carsDataMobile;
    engine::Ref<engine::GameObject> canvas, panelReward;
    engine::Ref<engine::Text> textReward, textTimeDue;
    engine::Ref<engine::Image> imageReward;
    engine::Ref<engine::Button> buttonClaim, buttonDoubleIt;
    engine::Ref<engine::CanvasGroup> claimButtonCanvasGroup, doubleItButtonCanvasGroup;
    engine::Ref<engine::GameObject> doubleItButtonShineObject;
    bool readyToClaim = false;
    std::vector<engine::Ref<DailyRewardUI>> dailyRewardsUI;
    engine::Ref<DailyRewards> dailyRewards;
    std::optional<Reward> doubleItAdReward, currentReward;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void InitializeTimer() override;
    void SetNow(DateTime value) override;
    void UpdateTimer(DateTime now) override;
    void AddTimerElement() override;
    void RemoveTimerElement() override;

    void OnClaimButton();
    void DoubleItButton();
    void CloseRewardPopup();
    void UpdateUI();
    // Grants one reward in the save record and writes the file it changed.
    void GetReward(const Reward& reward);

private:
    void Bind();
    void OnClaimPrize(int day);
    void OnDoubleItAdShowed();
    void OnInitialize(bool failed, const std::string& message);
    void CheckTimeDue();
    void Reminder();
    bool started_ = false, registered_ = false;
};
