/*
 * Hands out a ring of gift sets part by part and makes the player wait in between. FreeGifts keeps
 * the position in the list and the running wait; the panel and the part widgets display what it
 * passes them. WatchRewardVideo asks for an ad, and the position moves when the
 * OnSetCurrentGiftPart event arrives: it saves the new position, starts the next wait and redraws
 * the widgets. Ticks then reach CheckCooldown through UpdateTimer until the wait ends. Start and
 * UpdateTimer both hold back loading until reward_claims is ready.
 */
#include "progression/FreeGifts.h"

#include <algorithm>

#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameManagerSave.h"
#include "base/helpers/HVFormat.h"
#include "model/save/GameDataHandler.h"
#include "core/time/TimerCore.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/office/OfficeSaveData.h"
#include "online/MaxAdManager.h"
#include "online/MobileNotificationManager.h"
#include "progression/MissionManager.h"
#include "progression/RewardClaims.h"

void from_json(const engine::Json& j, FreeGiftReward& v) {
    engine::json_detail::RequireObject(j, "FreeGiftReward");
    if (j.is_null()) return;
    v.unit = j.value("unit", std::string());
    v.reward = j.value("reward", 0);
    v.sprite = j.value("sprite", std::string());
    v.name = j.value("name", std::string());
    // A number outside 0 to 3 is pulled to the nearest end before the cast, so 7 is read as Case
    // and -1 as Money.
    v.rewardType = (FreeGiftRewardType)std::clamp(j.value("rewardType", 0), 0, 3);
    v.carTierSprite = j.value("carTierSprite", std::string());
}

void from_json(const engine::Json& j, FreeGiftsDataList_SO& v) {
    engine::json_detail::RequireObject(j, "FreeGiftsDataList_SO");
    if (j.is_null()) return;
    // Negative hours become 0. A cooldown of 0 works: CheckCooldown finds nothing left and ends
    // the wait in the same call that started it.
    v.FreeGiftsCycleTimerHours = std::max(0, j.value("FreeGiftsCycleTimerHours", 24));
    v.PerGiftCooldownHours = std::max(0, j.value("PerGiftCooldownHours", 2));
    v.freeGiftsData.clear();
    if (auto it = j.find("freeGiftsData"); it != j.end() && it->is_array())
        for (const auto& set : *it) {
            FreeGiftsData_SO data;
            if (set.is_object())
                if (auto parts = set.find("freeGiftParts"); parts != set.end() && parts->is_array())
                    for (const auto& p : *parts)
                        if (p.is_object()) data.freeGiftParts.push_back(p.get<FreeGiftReward>());
            // A set without a readable part is dropped, so a listed set has at least a first part
            // to offer when the ring reaches it.
            if (!data.freeGiftParts.empty()) v.freeGiftsData.push_back(std::move(data));
        }
}

// --- the panel and the part widgets ---

void FreeGiftsPanel::SetTimerActive(bool shown) {
    if (timerObject) timerObject->SetActive(shown);
}

void FreeGiftsPanel::SetWatchAdButtonActive(bool interactable) {
    if (watchAdButton) watchAdButton->interactable = interactable;
}

void FreeGiftsPanel::UpdateFreeGiftTimerTxt(const std::string& text) {
    if (timerTxt) timerTxt->text = text;
}

void FreeGiftUIPart::OnEnable() {
    engine::Localization::OnLanguageChanged.Add(this, [this] { SetNameText(); });
}

void FreeGiftUIPart::OnDisable() { engine::Localization::OnLanguageChanged.RemoveAll(this); }

void FreeGiftUIPart::Initialize(const FreeGiftReward& part, bool isCycleTimerActive) {
    // A copy is kept so that SetNameText can build the text again on a language change without
    // asking FreeGifts for the part.
    _currentReward = part;
    _isCycleTimerActive = isCycleTimerActive;
    // The wait after a finished set outranks the reward type: it mutes the picture, and the colour
    // by type applies only outside it.
    if (giftImage) giftImage->color = isCycleTimerActive ? engine::Color(0.45f, 0.5f, 0.6f, 1)
                                      : part.rewardType == FreeGiftRewardType::HVCoin ? engine::Color(0.96f, 0.77f, 0.26f, 1)
                                      : part.rewardType == FreeGiftRewardType::Case   ? engine::Color(0.80f, 0.50f, 0.25f, 1)
                                                                                      : engine::Color(0.24f, 0.77f, 0.49f, 1);
    SetNameText();
}

// Three cases in order: the not-ready text during the wait after a set, the plain name for
// giftIndex 6, and otherwise the amount followed by the localized name.
void FreeGiftUIPart::SetNameText() {
    if (!giftNameText) return;
    if (_isCycleTimerActive)
        giftNameText->text = engine::Localization::Get("mm_free_gift_not_ready");
    else if (giftIndex == 6)
        giftNameText->text = _currentReward.name;
    else
        giftNameText->text = HVHelper::FormatWithThousandSeparator(_currentReward.reward) + " " +
                             engine::Localization::Get(_currentReward.name);
}

// c is the index of the part on offer. With c = 2, widget 1 shows as claimed, widget 2 shows
// isAvailableLockImage and widget 3 shows lockImage. During the wait after a set c is 0, which
// would put widget 0 on offer, so that case is handled first and locks the widget whatever its
// index.
void FreeGiftUIPart::UpdateUI(int c) {
    auto show = [](const engine::Ref<engine::GameObject>& o, bool v) {
        if (o) o->SetActive(v);
    };
    if (_isCycleTimerActive) {
        show(lockImage, true);
        show(claimedImage, false);
        show(isAvailableLockImage, false);
        if (backgroundImage) backgroundImage->color = unClaimedBackground;
        return;
    }
    show(lockImage, c < giftIndex);
    show(claimedImage, giftIndex < c);
    show(isAvailableLockImage, giftIndex == c);
    // A car part keeps the background it already has; the colours below are for the other reward
    // types.
    if (_currentReward.isCarReward() || !backgroundImage) return;
    backgroundImage->color = giftIndex == c ? nextClaimeBackground : c < giftIndex ? unClaimedBackground : claimedBackground;
}

// --- the gifts ---

void FreeGifts::OnEnable() {
    EventManager::FreeGifts.Set(this, [this] { return this; });
    // The timer registration does not follow the enabled state as the event subscriptions do:
    // OnDisable leaves it in place and OnDestroy removes it, so a wait can still be counted while
    // the object is disabled.
    AddTimerElement();
    EventManager::OnSetCurrentGiftPart.Add(this, [this] { OnSetCurrentGiftPart(); });
    engine::Localization::OnLanguageChanged.Add(this, [this] { FillParts(); });
}

// Loads at once if the time and the saved claims are both ready; otherwise UpdateTimer does the
// same load on the first tick that finds the claims ready.
void FreeGifts::Start() {
    if (!initialized_ && reward_claims::Ready() && TimerCore::Instance() && TimerCore::Instance()->isInitialized)
        InitializeTimer();
}

void FreeGifts::OnDisable() {
    EventManager::FreeGifts.Clear(this);
    EventManager::OnSetCurrentGiftPart.RemoveAll(this);
    engine::Localization::OnLanguageChanged.RemoveAll(this);
}

void FreeGifts::OnDestroy() { RemoveTimerElement(); }

void FreeGifts::AddTimerElement() {
    if (TimerCore* core = TimerCore::Instance()) {
        // registered_ is set only when a TimerCore exists, so a call made too early can be
        // repeated, while a call after success does not add the object twice.
        if (!registered_) core->AddTimerElement(this);
        registered_ = true;
    }
}

void FreeGifts::RemoveTimerElement() {
    if (!registered_) return;
    if (TimerCore* core = TimerCore::Instance()) core->RemoveTimerElement(this);
    registered_ = false;
}

// Returns a pointer into freeGiftsDataList, valid only while that list stays unchanged, or null
// without a list or with a gift index outside the set. The set index is not checked here;
// LoadState and OnSetCurrentGiftPart keep it in range.
const FreeGiftReward* FreeGifts::CurrentPart() const {
    if (!freeGiftsDataList || freeGiftsDataList->freeGiftsData.empty()) return nullptr;
    const auto& set = freeGiftsDataList->freeGiftsData[(size_t)currentFreeGiftDataIndex].freeGiftParts;
    if (currentGiftIndex < 0 || currentGiftIndex >= (int)set.size()) return nullptr;
    return &set[(size_t)currentGiftIndex];
}

void FreeGifts::InitializeTimer() {
    initialized_ = true;
    // now must be set before LoadState, which measures the wait against it. The panel comes last
    // because LoadState may find the wait over and clear isGiftTimerActive.
    if (TimerCore* core = TimerCore::Instance()) now = core->GetNow();
    reward_claims::FinishPendingCarGrant(nullptr);
    LoadState();
    FillParts();
    if (freeGiftPanel) {
        freeGiftPanel->SetTimerActive(isGiftTimerActive);
        freeGiftPanel->SetWatchAdButtonActive(!isGiftTimerActive);
    }
}

void FreeGifts::LoadState() {
    // Kept for a save without a readable time: the last gift is then placed this many hours back,
    // so a cooldown of the same length counts as just over.
    const int editorHours = giftCooldownHours;
    if (auto last = reward_claims::ParseStamp(reward_claims::GetString(LAST_FREE_GIFT_TIME)))
        lastGiftTime = *last;
    else
        lastGiftTime = now.AddSeconds(-3600.0 * editorHours);
    const int sets = freeGiftsDataList ? (int)freeGiftsDataList->freeGiftsData.size() : 0;
    currentFreeGiftDataIndex = reward_claims::GetInt(CURRENT_FREE_GIFT_DATA_INDEX, 0);
    // A saved index may not fit the list, for example after the list got shorter; it then restarts
    // at 0. The set is settled first because the part count depends on it.
    if (currentFreeGiftDataIndex < 0 || currentFreeGiftDataIndex >= std::max(sets, 1)) currentFreeGiftDataIndex = 0;
    const int parts = sets ? (int)freeGiftsDataList->freeGiftsData[(size_t)currentFreeGiftDataIndex].freeGiftParts.size() : 0;
    currentGiftIndex = reward_claims::GetInt(CURRENT_GIFT_INDEX, 0);
    if (currentGiftIndex < 0 || currentGiftIndex >= std::max(parts, 1)) currentGiftIndex = 0;
    // The hours in force are not saved but worked out from the position: index 0 means a set was
    // just finished, so the cycle hours apply, and a higher index means the hours between parts.
    if (freeGiftsDataList)
        giftCooldownHours = currentGiftIndex == 0 ? freeGiftsDataList->FreeGiftsCycleTimerHours
                                                  : freeGiftsDataList->PerGiftCooldownHours;
    isGiftTimerActive = reward_claims::GetInt(IS_GIFT_TIMER_ACTIVE, 0) == 1;
    if (isGiftTimerActive) CheckCooldown();
}

void FreeGifts::CheckCooldown() {
    // SecondsUntil(now) gives the seconds since the last gift. With a 2 hour cooldown and 30
    // minutes gone, 7200 - 1800 leaves 5400.
    const double remaining = giftCooldownHours * 3600.0 - lastGiftTime.SecondsUntil(now);
    if (remaining > 0.0) {
        // The whole time left: a cycle of more than a day shows 26:00:00, not 02:00:00.
        timerText_ = MissionTimer::CountdownText(std::ceil(remaining));
        if (freeGiftPanel) freeGiftPanel->UpdateFreeGiftTimerTxt(timerText_);
        return;
    }
    isGiftTimerActive = false;
    reward_claims::SetInt(IS_GIFT_TIMER_ACTIVE, 0);
    engine::PlayerPrefs::Save();
    timerText_.clear();
    if (freeGiftPanel) {
        freeGiftPanel->SetWatchAdButtonActive(true);
        freeGiftPanel->SetTimerActive(false);
    }
    // Redrawn after the flag is cleared, since FillParts reads it to decide whether the widgets
    // still show the wait.
    FillParts();
}

void FreeGifts::UpdateTimer(DateTime value) {
    if (!initialized_) {
        if (!reward_claims::Ready()) return;
        now = value;
        InitializeTimer();
    }
    now = value;
    if (isGiftTimerActive) CheckCooldown();
}

void FreeGifts::FillParts() {
    if (!freeGiftsDataList || freeGiftsDataList->freeGiftsData.empty()) return;
    // At an index above 0 the wait shows only in the panel, and the widgets keep their claimed and
    // locked looks.
    const bool cycle = isGiftTimerActive && currentGiftIndex == 0;
    const auto& set = freeGiftsDataList->freeGiftsData[(size_t)currentFreeGiftDataIndex].freeGiftParts;
    for (size_t i = 0; i < freeGiftsUIPart.size(); ++i) {
        auto& w = freeGiftsUIPart[i];
        if (!w) continue;
        w->gameObject()->SetActive(i < set.size());
        if (i >= set.size()) continue;
        // Initialize comes first because UpdateUI reads the part and the wait flag that it stores.
        w->Initialize(set[i], cycle);
        w->UpdateUI(currentGiftIndex);
    }
}

void FreeGifts::WatchRewardVideo() {
    if (isGiftTimerActive) return;
    const FreeGiftReward* part = CurrentPart();
    if (!part) return;
    if (auto* ads = MaxAdManager::Instance())
        ads->ShowRewardedFreeGift({(AdGiftPart::Kind)part->rewardType, part->unit, part->reward});
}

void FreeGifts::StartCooldown(int hours) {
    isGiftTimerActive = true;
    reward_claims::SetInt(IS_GIFT_TIMER_ACTIVE, 1);
    lastGiftTime = now;
    reward_claims::SetString(LAST_FREE_GIFT_TIME, reward_claims::StampText(now));
    // Set before CheckCooldown, which works out the time left from it and puts the first text on
    // the panel.
    giftCooldownHours = hours;
    if (freeGiftPanel) {
        freeGiftPanel->SetTimerActive(true);
        freeGiftPanel->SetWatchAdButtonActive(false);
    }
    CheckCooldown();
}

void FreeGifts::OnSetCurrentGiftPart() {
    if (!freeGiftsDataList || freeGiftsDataList->freeGiftsData.empty()) return;
    // Read before the index moves; afterwards CurrentPart would describe the next part.
    const FreeGiftReward* granted = CurrentPart();
    const bool car = granted && granted->isCarReward();
    currentGiftIndex += 1;
    const int widgets = (int)freeGiftsUIPart.size();
    const int parts = (int)freeGiftsDataList->freeGiftsData[(size_t)currentFreeGiftDataIndex].freeGiftParts.size();
    // The smaller count ends the set, so a part without a widget is not offered. With 6 widgets
    // and 8 parts, index 5 moves to 6, which is not below 6, and the position wraps to part 0 of
    // the next set; from the last of 3 sets, (2 + 1) % 3 gives set 0.
    if (currentGiftIndex < std::min(widgets, parts)) {
        reward_claims::SetInt(CURRENT_GIFT_INDEX, currentGiftIndex);
        reward_claims::SetInt(CURRENT_FREE_GIFT_DATA_INDEX, currentFreeGiftDataIndex);
        StartCooldown(freeGiftsDataList->PerGiftCooldownHours);
    } else {
        currentGiftIndex = 0;
        currentFreeGiftDataIndex = (currentFreeGiftDataIndex + 1) % (int)freeGiftsDataList->freeGiftsData.size();
        reward_claims::SetInt(CURRENT_GIFT_INDEX, 0);
        reward_claims::SetInt(CURRENT_FREE_GIFT_DATA_INDEX, currentFreeGiftDataIndex);
        StartCooldown(freeGiftsDataList->FreeGiftsCycleTimerHours);
    }
    engine::PlayerPrefs::Save();
    FillParts();
    // The ad manager writes the money record next, with this state in it. A
    // car goes to the office file instead: the record is written now with a
    // mark of the car, so a stop between the two writes loses nothing.
    if (car) {
        auto data = GameDataHandler::GetGameData();
        if (data && data->officeData && data->officeData->iapCarDatas && !data->officeData->iapCarDatas->empty()) {
            // Relies on the new car being the last in iapCarDatas when the event arrives. held
            // counts the cars with its id, itself included: ids A, B, A give 2.
            const std::string id = data->officeData->iapCarDatas->back().carId;
            int held = 0;
            for (const auto& c : *data->officeData->iapCarDatas) held += c.carId == id;
            reward_claims::BeginCarGrant("iap", id, held);
        }
        reward_claims::Commit();
    }
    EventManager::UIEvents.OnPlayConfettiParticles.Invoke();
    if (auto* n = MobileNotificationManager::Instance())
        n->SetNotification(NotificationType::FreeGifts, giftCooldownHours * 3600.0);
}

void FreeGifts::InitializeFirstTimeGift() {
    // With the flag at 0 the time written below starts no wait, because LoadState checks the
    // cooldown only when the flag is 1.
    isGiftTimerActive = false;
    reward_claims::SetInt(IS_GIFT_TIMER_ACTIVE, 0);
    lastGiftTime = now;
    reward_claims::SetString(LAST_FREE_GIFT_TIME, reward_claims::StampText(now));
    reward_claims::SetInt(CURRENT_GIFT_INDEX, 0);
    reward_claims::SetInt(CURRENT_FREE_GIFT_DATA_INDEX, 0);
    engine::PlayerPrefs::Save();
}

void FreeGifts::AddHour() {
    if (!isGiftTimerActive) return;
    // Moving the last gift back an hour takes an hour off the wait: 90 minutes left become 30. The
    // panel follows on the next tick.
    lastGiftTime = lastGiftTime.AddSeconds(-3600.0);
    reward_claims::SetString(LAST_FREE_GIFT_TIME, reward_claims::StampText(lastGiftTime));
}
