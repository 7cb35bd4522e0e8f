/*
 * Declares the data and the components behind a list of timed gifts. FreeGiftsDataList_SO holds
 * sets of FreeGiftReward parts, FreeGifts owns the position in them and the cooldown, and
 * FreeGiftsPanel and FreeGiftUIPart show that state without calling back. As an ITimerElement,
 * FreeGifts is handed the time and measures its waits against that value.
 */
#pragma once
// The main menu's free gifts: sets of gift parts claimed one by one, each by
// a rewarded ad, with a cooldown between two parts and a longer one after a
// set, after which the next set of the ring is offered.
#include <memory>
#include <string>
#include <vector>

#include "base/save/DateTime.h"
#include "core/time/ITimerElement.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

// The numbers are read from JSON and passed on to the ad manager, so they must not be reordered.
enum class FreeGiftRewardType : int { Money = 0, Car = 1, HVCoin = 2, Case = 3 };

struct FreeGiftReward {
    std::string unit;
    int reward = 0;
    std::string sprite;
    // A localization key, except in the widget with giftIndex 6, which prints it unchanged.
    std::string name;
    FreeGiftRewardType rewardType = FreeGiftRewardType::Money;
    std::string carTierSprite;
    bool isCarReward() const { return rewardType == FreeGiftRewardType::Car; }
};
void from_json(const engine::Json& j, FreeGiftReward& v);

struct FreeGiftsData_SO {
    std::vector<FreeGiftReward> freeGiftParts;
};

// The asset "FreeGifts/FreeGiftsDataList".
struct FreeGiftsDataList_SO {
    // Applies after the last part of a set; PerGiftCooldownHours applies between parts.
    int FreeGiftsCycleTimerHours = 24;
    int PerGiftCooldownHours = 2;
    std::vector<FreeGiftsData_SO> freeGiftsData;
};
void from_json(const engine::Json& j, FreeGiftsDataList_SO& v);

class FreeGiftsPanel : public engine::MonoBehaviour {
public:
    // References may be left empty; the setters then do nothing.
    engine::Ref<engine::GameObject> timerObject;
    engine::Ref<engine::Text> timerTxt;
    engine::Ref<engine::Button> watchAdButton;
    void SetTimerActive(bool shown);
    void SetWatchAdButtonActive(bool interactable);
    void UpdateFreeGiftTimerTxt(const std::string& text);
};

class FreeGiftUIPart : public engine::MonoBehaviour {
public:
    // Compared with the current part index in UpdateUI, so it must equal the widget's place in
    // freeGiftsUIPart.
    int giftIndex = 0;
    engine::Ref<engine::GameObject> lockImage, claimedImage, isAvailableLockImage;
    engine::Ref<engine::Image> backgroundImage, giftImage;
    engine::Ref<engine::Text> giftNameText;
    engine::Color claimedBackground{0.24f, 0.77f, 0.49f, 1}, unClaimedBackground{0.2f, 0.25f, 0.36f, 1},
        nextClaimeBackground{0.95f, 0.55f, 0.16f, 1};

    void OnEnable() override;
    void OnDisable() override;
    void Initialize(const FreeGiftReward& part, bool isCycleTimerActive);
    void UpdateUI(int currentIndex);
    void SetNameText();
    bool IsCycleWait() const { return _isCycleTimerActive; }

private:
    FreeGiftReward _currentReward;
    bool _isCycleTimerActive = false;
};

class FreeGifts : public engine::MonoBehaviour, public ITimerElement {
public:
    // Keys of the saved state. Renaming one makes existing progress read as its default.
    static constexpr const char* LAST_FREE_GIFT_TIME = "LastFreeGiftTime";
    static constexpr const char* CURRENT_FREE_GIFT_DATA_INDEX = "CurrentFreeGiftData";
    static constexpr const char* CURRENT_GIFT_INDEX = "LastRewardPart";
    static constexpr const char* IS_GIFT_TIMER_ACTIVE = "IsGiftTimerActive";

    int giftCooldownHours = 2;  // the cooldown in force (the editor value until loaded)
    int currentGiftIndex = 0;
    // Indexes the sets without a further check, so it must stay within the list.
    int currentFreeGiftDataIndex = 0;
    bool isGiftTimerActive = false;
    std::shared_ptr<FreeGiftsDataList_SO> freeGiftsDataList;
    engine::Ref<FreeGiftsPanel> freeGiftPanel;
    std::vector<engine::Ref<FreeGiftUIPart>> freeGiftsUIPart;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitializeTimer() override;
    // Stores the time without checking the cooldown; UpdateTimer does both.
    void SetNow(DateTime value) override { now = value; }
    void UpdateTimer(DateTime value) override;
    void AddTimerElement() override;
    void RemoveTimerElement() override;

    void WatchRewardVideo();
    void OnSetCurrentGiftPart();
    void InitializeFirstTimeGift();
    void AddHour();

    const FreeGiftReward* CurrentPart() const;
    const std::string& TimerText() const { return timerText_; }
    DateTime LastGiftTime() const { return lastGiftTime; }
    bool Initialized() const { return initialized_; }

private:
    void LoadState();
    void CheckCooldown();
    void FillParts();
    void StartCooldown(int hours);

    // now is the time last handed in, not a fresh clock reading; lastGiftTime is the point the
    // wait is measured from.
    DateTime lastGiftTime, now;
    // registered_ guards against joining TimerCore twice.
    bool initialized_ = false, registered_ = false;
    std::string timerText_;
};
