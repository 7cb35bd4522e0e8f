/*
 * Decides which calendar day can be claimed, pays it and keeps the cards in step. UpdateTimer
 * starts the calendar once the save has a first login, then advances its clock and lets
 * CheckTimeDue show the countdown or open the claim. ClaimPrize stores the day and the time, then
 * pays through the onClaimPrize callback that the panel sets in Bind, so the panel has to be bound
 * before a claim. The stored day and stamp are what counts: CheckRewards works out availableReward
 * and lastReward from them anew at each call, and UpdateUI colours the cards from those two.
 */
#include "progression/DailyRewards.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarsData.h"
#include "model/save/GameManagerSave.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashManager.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/time/TimerCore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "online/MaxAdManager.h"
#include "online/MobileNotificationManager.h"
#include "progression/MissionManager.h"
#include "progression/RewardClaims.h"
#include "ui/menu/MainMenu.h"

void from_json(const engine::Json& j, Reward& v) {
    engine::json_detail::RequireObject(j, "Reward");
    if (j.is_null()) return;
    v.unit = j.value("unit", std::string());
    v.reward = j.value("reward", 0);
    v.sprite = j.value("sprite", std::string());
    v.name = j.value("name", std::string());
    // Clamped so the cast yields a listed type: 7 becomes 3 (Case) and -1 becomes 0 (Money).
    v.rewardType = (Reward::RewardType)std::clamp(j.value("rewardType", 0), 0, 3);
    v.marketValue = j.value("marketValue", 0);
}

void from_json(const engine::Json& j, DailyRewardList& v) {
    engine::json_detail::RequireObject(j, "DailyRewardList");
    if (j.is_null()) return;
    v.rewards.clear();
    // Entries that are not objects are skipped, which moves later days forward: if the second of
    // three is a bare string, the third becomes day 2.
    if (auto it = j.find("rewards"); it != j.end() && it->is_array())
        for (const auto& e : *it)
            if (e.is_object()) v.rewards.push_back(e.get<Reward>());
}

namespace {
std::string Format(std::string f, const std::string& value) {
    // Fills the first {0} only; a text without the mark comes back unchanged.
    if (auto at = f.find("{0}"); at != std::string::npos) f.replace(at, 3, value);
    return f;
}
}  // namespace

// --- the clock ---

void DailyRewardsCore::TickTime(double seconds) {
    // Before InitializeDate there is no start time to add to, so ticks are dropped.
    if (isInitialized) now = now.AddSeconds(seconds);
}

void DailyRewardsCore::InitializeDate() {
    RefreshTime();
    isInitialized = true;
}

void DailyRewardsCore::RefreshTime() {
    // Without a TimerCore the clock keeps its last value.
    if (TimerCore* core = TimerCore::Instance()) now = core->GetNow();
}

std::string DailyRewardsCore::GetFormattedTime(double seconds) { return MissionTimer::CountdownText(seconds); }

// --- the calendar ---

void DailyRewards::Initialize() {
    InitializeDate();
    if (isErrorConnect) {
        if (onInitialize) onInitialize(true, errorMessage);
    } else {
        // The stored stamp was taken from Clock(), offset included, so the offset must be back
        // before CheckRewards compares the two. It is kept in whole hours: 3 gives 10800 seconds.
        debugTime = reward_claims::GetInt(DEBUG_TIME, 0) * 3600.0;
        CheckRewards();
        if (onInitialize) onInitialize(false, "");
    }
    EventManager::UIEvents.OnOpenDailyRewardPanel.Invoke();
}

void DailyRewards::CheckRewards() {
    const int count = (int)rewards.size();
    // Held to the list's length in case the list is now shorter: a stored day 9 with 7 rewards
    // counts as 7, the last day, and the list then starts over.
    lastReward = std::clamp(reward_claims::GetInt(LAST_REWARD, 0), 0, count);
    const auto last = reward_claims::ParseStamp(reward_claims::GetString(LAST_REWARD_TIME));
    hasLastRewardTime = last.has_value();
    if (!last) {
        // With no readable stamp the first day is open at once.
        availableReward = count > 0 ? 1 : 0;
        return;
    }
    lastRewardTime = *last;
    const double h = lastRewardTime.SecondsUntil(Clock()) / 3600.0;
    engine::Debug::Log(" Last claim was " + std::to_string((long long)h) + " hours ago.");
    if (h < 0.0) {
        // A clock set back earns nothing and costs no streak: the next claim
        // waits until the clock passes the last claim plus 24 hours.
        availableReward = 0;
        return;
    }
    // Whole days since the claim choose the case: 23.9 hours give 0 and the player waits, 30 hours
    // give 1 and the streak goes on, 48 hours give 2 and it is lost.
    const long long days = (long long)std::floor(h / 24.0);
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1 && lastReward == count) {
        // The last day was claimed in time, so day 1 opens. Clearing lastReward stops UpdateUI
        // from showing the finished round as claimed.
        availableReward = 1;
        lastReward = 0;
    } else if (days == 1) {
        availableReward = lastReward + 1;
        engine::Debug::Log(" Player can claim prize " + std::to_string(availableReward));
    } else {
        // Only the members change here. The stored day stays until the next claim, and repeated
        // checks reach this same result from the same stamp.
        availableReward = 1;
        lastReward = 0;
        engine::Debug::Log(" Prize reset ");
    }
    // The branches above can offer day 1 even when the list is empty.
    if (count == 0) availableReward = 0;
}

double DailyRewards::GetTimeDifference() const {
    // A large negative value reads as long overdue, so CheckTimeDue goes straight on to
    // CheckRewards.
    if (!hasLastRewardTime) return -1e12;
    // Six hours after a claim this gives 64800 seconds. With the clock set two hours before the
    // claim it gives 93600, the same wait that CheckRewards imposes.
    return 86400.0 - lastRewardTime.SecondsUntil(Clock());
}

bool DailyRewards::ClaimPrize() {
    bool claimed = false;
    if (availableReward >= 1 && GetReward(availableReward)) {
        // Copied because availableReward is cleared below, while the callback and the log still
        // need the day.
        const int day = availableReward;
        // The claim is stored first, so the grant's write of the money record carries it.
        reward_claims::SetInt(LAST_REWARD, day);
        reward_claims::SetString(LAST_REWARD_TIME, reward_claims::StampText(Clock()));
        reward_claims::SetInt(DEBUG_TIME, (int)(debugTime / 3600.0));
        // Cleared before the callback, so a claim made from inside it is refused.
        availableReward = 0;
        if (onClaimPrize) onClaimPrize(day);
        engine::Debug::Log(" Reward [" + GetReward(day)->name + "] Claimed!");
        claimed = true;
    } else {
        engine::Debug::LogError("Error! The player is trying to claim the same reward twice.");
    }
    // Runs after a refused claim too. After a successful one the new stamp is less than a day old,
    // so nothing is available and lastReward is the day just claimed.
    CheckRewards();
    if (auto* n = MobileNotificationManager::Instance()) n->SetNotification(NotificationType::DailyReward, 86400.0);
    return claimed;
}

const Reward* DailyRewards::GetReward(int day) const {
    // Days count from 1, so 0, the value for nothing available, gives null. The pointer leads into
    // rewards and must not outlive a change to that list.
    if (day < 1 || day > (int)rewards.size()) return nullptr;
    return &rewards[(size_t)day - 1];
}

void DailyRewards::Reset() {
    // Clears the stored keys along with the members, since CheckRewards reads the keys.
    // availableReward and lastReward keep their old values until that next check.
    reward_claims::DeleteKey(LAST_REWARD);
    reward_claims::DeleteKey(LAST_REWARD_TIME);
    reward_claims::DeleteKey(DEBUG_TIME);
    debugTime = 0.0;
    lastRewardTime = DateTime::MinValue();
    hasLastRewardTime = false;
}

// --- a day ---

void DailyRewardUI::OnEnable() {
    engine::Localization::OnLanguageChanged.Add(this, [this] { WriteTexts(); });
}

// The handler holds this pointer, so it must be gone before the card is.
void DailyRewardUI::OnDisable() { engine::Localization::OnLanguageChanged.RemoveAll(this); }

void DailyRewardUI::Initialize() {
    if (imageReward) colorUnclaimed = imageReward->color;
    // Taken once only. Refresh paints this image by state, so a second Initialize could otherwise
    // adopt the claimed or claimable colour as the card's own.
    if (imageRewardBackground && !baseTaken_) baseColour = imageRewardBackground->color;
    baseTaken_ = true;
    WriteTexts();
}

void DailyRewardUI::WriteTexts() {
    if (textDay)
        textDay->text = Format(engine::Localization::Get(isLastDay ? "mm_daily_text_v2" : "mm_daily_text"), std::to_string(day));
    if (!textReward) return;
    // An amount below 1 shows the unit instead, and this is tested first, so it holds for a car as
    // well.
    if (reward.reward < 1)
        textReward->text = reward.unit;
    else if (reward.rewardType == Reward::RewardType::Car)
        textReward->text = reward.name;
    else
        textReward->text = HVHelper::FormatWithThousandSeparator(reward.reward) + " " + engine::Localization::Get(reward.name);
}

void DailyRewardUI::Refresh() {
    const bool available = state == DailyRewardState::UNCLAIMED_AVAILABLE;
    const bool claimed = state == DailyRewardState::CLAIMED;
    // The last day's card is not dimmed while locked; it keeps whatever alpha it has.
    if (canvasGroup && !(state == DailyRewardState::UNCLAIMED_UNAVAILABLE && isLastDay))
        canvasGroup->alpha = state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? 0.8f : 1.0f;
    if (imageRewardBackground)
        imageRewardBackground->color = available ? colorClaim : claimed ? claimedColour : baseColour;
    if (checkMark) checkMark->SetActive(claimed);
    if (lockImage) lockImage->SetActive(state == DailyRewardState::UNCLAIMED_UNAVAILABLE);
}

// --- the calendar's panel ---

void DailyRewardsInterface::OnEnable() {
    AddTimerElement();
    EventManager::UIEvents.OnDoubleItDailyRewardAdShowed.Add(this, [this] { OnDoubleItAdShowed(); });
    Bind();
}

void DailyRewardsInterface::Bind() {
    if (!dailyRewards) return;
    // Assignment replaces the earlier callback, so binding from both OnEnable and InitializeTimer
    // never pays a claim twice.
    dailyRewards->onClaimPrize = [this](int day) { OnClaimPrize(day); };
    dailyRewards->onInitialize = [this](bool failed, const std::string& m) { OnInitialize(failed, m); };
}

void DailyRewardsInterface::OnDisable() {
    RemoveTimerElement();
    EventManager::UIEvents.OnDoubleItDailyRewardAdShowed.RemoveAll(this);
    if (dailyRewards) {
        // Both callbacks hold this panel's pointer, and the calendar must not call them once the
        // panel is disabled.
        dailyRewards->onClaimPrize = nullptr;
        dailyRewards->onInitialize = nullptr;
    }
}

void DailyRewardsInterface::OnDestroy() { RemoveTimerElement(); }

void DailyRewardsInterface::AddTimerElement() {
    if (TimerCore* core = TimerCore::Instance()) {
        // The flag keeps the panel from being added twice. If there is no TimerCore it stays
        // false, and the next OnEnable tries again.
        if (!registered_) core->AddTimerElement(this);
        registered_ = true;
    }
}

void DailyRewardsInterface::RemoveTimerElement() {
    if (!registered_) return;
    if (TimerCore* core = TimerCore::Instance()) core->RemoveTimerElement(this);
    registered_ = false;
}

void DailyRewardsInterface::OnApplicationPause(bool paused) {
    if (!dailyRewards || !started_) return;
    // The calendar's clock grows by frame time alone, so on resume it is taken anew from TimerCore
    // before the rewards are checked.
    if (!paused) dailyRewards->RefreshTime();
    dailyRewards->CheckRewards();
}

void DailyRewardsInterface::InitializeTimer() {
    if (started_ || !dailyRewards) return;
    started_ = true;
    // Must precede dailyRewards->Initialize(), which raises onInitialize at once; that callback
    // draws the cards for the first time.
    Bind();
    // Comes before any claim of this run, because GetReward opens a car mark of its own with
    // BeginCarGrant.
    reward_claims::FinishPendingCarGrant(carsDataMobile.get());
    for (size_t i = 0; i < dailyRewardsUI.size(); ++i) {
        auto& w = dailyRewardsUI[i];
        const Reward* r = dailyRewards->GetReward((int)i + 1);
        if (!w) continue;
        // Cards beyond the end of the list are hidden. Slot i stands for day i + 1, so an empty
        // slot does not shift the days after it.
        w->gameObject()->SetActive(r != nullptr);
        if (!r) continue;
        w->day = (int)i + 1;
        w->reward = *r;
        w->Initialize();
    }
    dailyRewards->Initialize();
}

void DailyRewardsInterface::SetNow(DateTime value) {
    if (dailyRewards) dailyRewards->now = value;
}

void DailyRewardsInterface::UpdateTimer(DateTime) {
    if (!started_) {
        // The calendar starts once the menu holds a started game's save.
        auto data = GameDataHandler::GetGameData();
        if (!data || data->firstLogin == 0) return;
        InitializeTimer();
        return;
    }
    if (!dailyRewards) return;
    // Adds one frame's time per call, so the calendar's clock is right only if this runs once a
    // frame. The time passed in as the argument is not used.
    dailyRewards->TickTime(engine::Time::unscaledDeltaTime);
    CheckTimeDue();
}

void DailyRewardsInterface::CheckTimeDue() {
    // Once a day is open there is nothing to count down until it is claimed.
    if (readyToClaim || !dailyRewards) return;
    const double left = dailyRewards->GetTimeDifference();
    if (left > 0.0) {
        if (textTimeDue)
            textTimeDue->text = Format(engine::Localization::Get("mm_daily_reward_remaining_time"),
                                       DailyRewardsCore::GetFormattedTime(std::ceil(left)));
        return;
    }
    dailyRewards->CheckRewards();
    // Time being up is not enough: with an empty list nothing is available, and the claim stays
    // closed.
    if (dailyRewards->availableReward >= 1) {
        readyToClaim = true;
        UpdateUI();
    }
}

void DailyRewardsInterface::OnInitialize(bool failed, const std::string&) {
    if (failed) return;
    UpdateUI();
    // UpdateUI writes the text only when a day is open; this call fills in the countdown
    // otherwise.
    CheckTimeDue();
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) return;
    dailyRewards->CheckRewards();
    const int available = dailyRewards->availableReward;
    bool any = false;
    for (auto& w : dailyRewardsUI) {
        if (!w) continue;
        // The open day is tested first because it also lies above lastReward. With lastReward 2
        // and day 3 open, cards 1 and 2 are claimed, 3 is open and 4 onward are locked.
        if (w->day == available) {
            w->state = DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE;
            any = true;
        } else if (w->day > dailyRewards->lastReward) {
            w->state = DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE;
        } else {
            w->state = DailyRewardUI::DailyRewardState::CLAIMED;
        }
        w->Refresh();
    }
    // Keeps the buttons usable when the open day has no card, as with more rewards than cards.
    any = any || available >= 1;
    for (auto* g : {claimButtonCanvasGroup.get(), doubleItButtonCanvasGroup.get()})
        if (g) {
            g->alpha = any ? 1.0f : 0.4f;
            g->interactable = g->blocksRaycasts = any;
        }
    if (buttonClaim) buttonClaim->interactable = any;
    if (buttonDoubleIt) buttonDoubleIt->interactable = any;
    if (doubleItButtonShineObject) doubleItButtonShineObject->SetActive(any);
    if (any && textTimeDue) textTimeDue->text = engine::Localization::Get("mm_daily_rewards_can_claim");
    readyToClaim = any;
}

void DailyRewardsInterface::OnClaimButton() {
    if (!dailyRewards) return;
    dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::DoubleItButton() {
    if (!dailyRewards) return;
    if (!dailyRewards->ClaimPrize()) return;  // nothing claimed: no ad to double it
    readyToClaim = false;
    // ClaimPrize has just paid the reward once and, through OnClaimPrize, set currentReward. The
    // copy is made before the ad is asked for, so it is ready whenever the ad's event arrives.
    doubleItAdReward = currentReward;
    if (auto* ads = MaxAdManager::Instance()) ads->ShowRewardedDaily();
    if (EventManager::MainMenu.IsSet())
        if (MainMenu* menu = EventManager::MainMenu()) menu->GetInventoryItemsForCarsData();
    UpdateUI();
}

void DailyRewardsInterface::OnDoubleItAdShowed() {
    if (!doubleItAdReward) return;
    const Reward again = *doubleItAdReward;
    // Cleared before paying, so one claim is doubled once: a reward of 500 gives 500 at the claim
    // and 500 here, and a repeated event gives nothing.
    doubleItAdReward.reset();
    GetReward(again);
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    const Reward* r = dailyRewards ? dailyRewards->GetReward(day) : nullptr;
    if (!r) return;
    if (panelReward) panelReward->SetActive(true);
    if (textReward)
        textReward->text = r->reward >= 1 ? "You got " + std::to_string(r->reward) + " " + r->unit + "!"
                                          : "You got " + r->unit + "!";
    // Kept as a copy for DoubleItButton, which reads it after ClaimPrize returns.
    currentReward = *r;
    GetReward(*r);
}

void DailyRewardsInterface::CloseRewardPopup() {
    if (panelReward) panelReward->SetActive(false);
    // The calendar stays on screen when keepOpen is set or when no calendar is attached.
    if (canvas) canvas->SetActive(!dailyRewards || dailyRewards->keepOpen);
}

void DailyRewardsInterface::GetReward(const Reward& r) {
    auto data = GameDataHandler::GetGameData();
    if (!data || !data->gameManagerSave) return;
    auto& s = *data->gameManagerSave;
    MainMenu* menu = EventManager::MainMenu.IsSet() ? EventManager::MainMenu() : nullptr;
    switch (r.rewardType) {
        case Reward::RewardType::Money:
            CashManager::AddCash((float)r.reward, true);
            s.isDataCorrect = true;
            break;
        case Reward::RewardType::HVCoin:
            CashManager::AddHVCoinOnPurchase(r.reward);
            s.isDataCorrect = true;
            break;
        case Reward::RewardType::Car: {
            // The catalogue is searched by unit; name is only what the card shows.
            auto car = carsDataMobile ? carsDataMobile->GetCarByName(r.unit) : nullptr;
            if (!car) {
                // Not dropped without a word: its worth in cash when the list gives one.
                engine::Debug::LogError("Daily reward car \"" + r.unit + "\" is not in the catalogue; " +
                                        (r.marketValue > 0 ? "its market value is paid as cash"
                                                           : "it has no market value to pay instead"));
                if (r.marketValue > 0) CashManager::AddCash((float)r.marketValue, true);
                break;
            }
            if (!data->officeData) break;
            if (!data->officeData->caseCarDatas) data->officeData->caseCarDatas = std::make_shared<CaseCarDataList>();
            // The claim and the car reach disk in one step: the car waits in a
            // pending mark of the money record until the office file holds it.
            int held = 1;
            // Starts at 1 to include the car about to be added: with two of the same name already
            // held, the mark records 3, the number the office data has after the push below.
            for (const auto& c : *data->officeData->caseCarDatas) held += c && c->GetName() == car->GetName();
            reward_claims::BeginCarGrant("case", car->GetName(), held);
            SaveManager::SaveGameManagerData(*data);
            // A copy of its own, so later changes to the player's car do not reach the catalogue
            // entry.
            data->officeData->caseCarDatas->push_back(std::make_shared<CarData>(*car));
            SaveManager::SaveOfficeData(*data);
            // The mark goes only after the office data is saved. Cleared earlier, a run that ended
            // in between would leave no trace of the car owed.
            reward_claims::EndCarGrant();
            break;
        }
        case Reward::RewardType::Case:
            // Matched by exact text, and reward is the number of cases: "Car Case" with 2 adds two
            // to carCaseCount.
            if (r.unit == "Currency Case") s.currencyCaseCount += r.reward;
            else if (r.unit == "Car Case") s.carCaseCount += r.reward;
            else if (r.unit == "Random Case") s.randomCaseCount += r.reward;
            else engine::Debug::LogWarning("Daily reward case \"" + r.unit + "\" is no case kind; nothing granted");
            break;
    }
    // Reached from every branch, so the money record is written even when the reward itself
    // granted nothing.
    SaveManager::SaveGameManagerData(*data);
    CashManager::UpdateDisplayers();
    CashManager::UpdateHVCoinDisplayers();
    if (menu) menu->RefreshCurrencyData();
}
