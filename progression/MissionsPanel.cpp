/*
 * Draws the mission rows and the reward chests, and turns clicks on them into claims.
 * MissionsPanel receives updates from MissionManager by row number and hands them to the matching
 * MissionUIController, while coin totals go to MissionChestsUIController. Mission claims go back
 * through the manager, which returns the new total that decides which chests are reachable. Chest
 * claims are handled here: they pay the rewards and write to the same saved record the manager
 * uses. The rows and chest views keep their own completed and claimed flags, which have to be
 * loaded before clicks can be judged correctly.
 */
#include "progression/MissionsPanel.h"

#include <algorithm>

#include "base/helpers/HVFormat.h"
#include "base/hub/MissionEvents.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/time/TimerCore.h"
#include "engine/core/Haptics.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"

namespace {
// Skips the setter when the text is already right, so repeated refreshes with the same values cost
// only a comparison. A null text is ignored.
void SetTextIfChanged(engine::Text* t, const std::string& s) {
    if (t && t->text != s) t->SetText(s);
}
// Switches the whole game object, so anything else on it or below it is hidden as well.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
// May return null and, unlike the claim path, does not create a record; readers treat null as
// nothing claimed.
std::shared_ptr<MissionsSaveData> SavedRecord() {
    auto gd = GameDataHandler::GetGameData();
    return gd && gd->userProgressData ? gd->userProgressData->missionsSaveData : nullptr;
}
}  // namespace

// Existing chests are replaced only once the node is known not to be null. Entries that are not
// objects are skipped, both among the chests and among their rewards.
void from_json(const engine::Json& j, MissionChestList_SO& v) {
    engine::json_detail::RequireObject(j, "MissionChestList_SO");
    if (j.is_null()) return;
    v.missionChests.clear();
    if (auto it = j.find("missionChests"); it != j.end() && it->is_array())
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            MissionChest_SO chest;
            // The default is the position in the list built so far, so skipped entries do not
            // count. With one bad entry in front, the first valid chest gets 0.
            chest.chestIndex = c.value("chestIndex", (int)v.missionChests.size());
            chest.requiredCoinAmount = c.value("requiredCoinAmount", 0);
            if (auto r = c.find("rewardContents"); r != c.end() && r->is_array())
                for (const auto& e : *r) {
                    if (!e.is_object()) continue;
                    chest.rewardContents.push_back({(ChestRewardType)e.value("RewardType", 0),
                                                    e.value("RewardIcon", std::string()), e.value("Amount", 0)});
                }
            v.missionChests.push_back(std::move(chest));
        }
}

std::string GetLocalRewardKey(ChestRewardType type) {
    switch (type) {
        case ChestRewardType::HC: return "freeGift_hc";
        case ChestRewardType::Money: return "freeGift_money";
        case ChestRewardType::BronzeCase: return "case_random";
        case ChestRewardType::SilverCase: return "case_currency";
        case ChestRewardType::GoldCase: return "case_car";
    }
    // Reached for a number outside the enum, which is possible because the type is cast from JSON
    // without a range check.
    return "";
}

// Fills one line of the reward panel. The new sprite carries just the icon's name, and an empty
// name removes the previous sprite so that an old icon does not linger.
void MissionChestRewardView::LoadReward(const std::string& icon, const std::string& text, bool shown) {
    if (rewardIcon) {
        if (icon.empty()) {
            rewardIcon->sprite.reset();
        } else {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = icon;
            rewardIcon->sprite = sprite;
        }
    }
    SetTextIfChanged(rewardAmountText.get(), text);
    if (viewObject) viewObject->SetActive(shown);
}

// ---------------------------------------------------------------------------

void MissionChestsUIController::Update() {
    if (!chestRewardPanel) return;
    float& a = chestRewardPanel->alpha;
    if (a == _fadeTarget) return;
    // A full fade takes 0.3 seconds: a frame of 0.03 s moves alpha by 0.1. Unscaled time keeps the
    // fade running while the game's time scale is zero.
    const float step = engine::Time::unscaledDeltaTime / 0.3f;
    // The min and max stop exactly at the target, which is what lets the equality test above end
    // the fade.
    a = _fadeTarget > a ? std::min(_fadeTarget, a + step) : std::max(_fadeTarget, a - step);
    // Checking the target too keeps a panel that is just fading in from alpha 0 from being
    // switched off.
    if (a <= 0.0f && _fadeTarget <= 0.0f) chestRewardPanel->gameObject()->SetActive(false);
}

// Coins are a threshold and are not spent: a total of 50 opens both a chest that requires 20 and
// one that requires 50. Positions out of range are not claimable.
bool MissionChestsUIController::IsClaimable(int position) const {
    if (position < 0 || position >= (int)chestItemViews.size()) return false;
    const auto& v = chestItemViews[(size_t)position];
    return !v.IsClaimed && _totalCoins >= v.missionChest.requiredCoinAmount;
}

void MissionChestsUIController::RefreshClaimAll() {
    bool any = false;
    for (int i = 0; i < (int)chestItemViews.size(); ++i) any = any || IsClaimable(i);
    if (claimeAllAvailableChestsBttn) claimeAllAvailableChestsBttn->interactable = any;
}

// Sets the flag that IsClaimable and UpdateChest test, so from here on the chest is neither paid
// again nor recoloured. The coin text is left to the caller.
void MissionChestsUIController::ShowClaimed(MissionChestItemView& v) {
    v.IsClaimed = true;
    if (v.missionChestButton) v.missionChestButton->interactable = false;
    if (v.missionChestButtonImage) v.missionChestButtonImage->color = claimedColor;
    if (v.chestClaimedIcon) v.chestClaimedIcon->SetActive(true);
}

// Refreshes an unclaimed chest against _totalCoins, which must be set beforehand. Claimed chests
// keep the look ShowClaimed gave them.
void MissionChestsUIController::UpdateChest(MissionChestItemView& v) {
    if (v.IsClaimed) return;
    const bool reached = _totalCoins >= v.missionChest.requiredCoinAmount;
    if (v.missionChestButton) v.missionChestButton->interactable = reached;
    if (v.missionChestButtonImage) v.missionChestButtonImage->color = reached ? unclaimedColor : defaultColor;
    if (v.chestClaimedIcon) v.chestClaimedIcon->SetActive(false);
    SetTextIfChanged(v.missionChestCoinsTxt.get(), std::to_string(v.missionChest.requiredCoinAmount));
}

// Full reload from the save, used when a day is loaded or newly drawn. Claimed chests are matched
// by their position in chestItemViews, not by chestIndex.
void MissionChestsUIController::LoadChestSave(int totalCoins) {
    _totalCoins = totalCoins;
    SetTextIfChanged(totalCoinsTxt.get(), std::to_string(totalCoins));
    auto record = SavedRecord();
    for (int i = 0; i < (int)chestItemViews.size(); ++i) {
        auto& v = chestItemViews[(size_t)i];
        const bool claimed = record && std::find(record->ClaimedChestIndexes.begin(), record->ClaimedChestIndexes.end(),
                                                 i) != record->ClaimedChestIndexes.end();
        if (claimed) {
            ShowClaimed(v);
            SetTextIfChanged(v.missionChestCoinsTxt.get(), std::to_string(v.missionChest.requiredCoinAmount));
        } else {
            // Must be cleared before UpdateChest, which returns early on claimed views; otherwise
            // yesterday's claimed chests would stay locked after a new draw.
            v.IsClaimed = false;
            UpdateChest(v);
        }
    }
    RefreshClaimAll();
}

// Lighter than LoadChestSave: it applies a new total and relies on the claimed flags already in
// the views, without reading the save.
void MissionChestsUIController::UpdateChestUIProgress(int totalCoins) {
    _totalCoins = totalCoins;
    SetTextIfChanged(totalCoinsTxt.get(), std::to_string(totalCoins));
    for (auto& v : chestItemViews) UpdateChest(v);
    RefreshClaimAll();
}

void MissionChestsUIController::GiveReward(const MissionChestRewardContent& c) {
    switch (c.RewardType) {
        case ChestRewardType::HC: CashManager::AddHVCoinOnPurchase(c.Amount); break;
        case ChestRewardType::Money: CashManager::AddCash((float)c.Amount, true); break;
        case ChestRewardType::BronzeCase: CashManager::AddBronzeCase(c.Amount); break;
        case ChestRewardType::SilverCase: CashManager::AddSilverCase(c.Amount); break;
        case ChestRewardType::GoldCase: CashManager::AddGoldCase(c.Amount); break;
    }
}

void MissionChestsUIController::OnClaimChest(int position) { ClaimChests({position}); }

void MissionChestsUIController::OnClaimAllAvailableChests() {
    // Turned off before paying; RefreshClaimAll at the end of ClaimChests turns it on again if a
    // chest is still claimable.
    if (claimeAllAvailableChestsBttn) claimeAllAvailableChestsBttn->interactable = false;
    std::vector<int> all;
    // Passes every position, as ClaimChests filters out the chests that cannot be claimed.
    for (int i = 0; i < (int)chestItemViews.size(); ++i) all.push_back(i);
    ClaimChests(all);
}

// Shared by the single and the claim-all button. Each chest is marked, paid and followed by a save
// of the game data; the claimed positions are then written to the user progress in one save.
void MissionChestsUIController::ClaimChests(const std::vector<int>& positions) {
    std::vector<int> claimed;
    std::vector<MissionChestRewardContent> contents;
    auto gd = GameDataHandler::GetGameData();
    for (int p : positions) {
        if (!IsClaimable(p) || std::find(claimed.begin(), claimed.end(), p) != claimed.end()) continue;
        auto& v = chestItemViews[(size_t)p];
        // Marked before the rewards are given, so IsClaimable already refuses this position if it
        // comes up again.
        ShowClaimed(v);
        for (const auto& c : v.missionChest.rewardContents) GiveReward(c);
        if (gd) SaveManager::SaveGameManagerData(*gd);
        claimed.push_back(p);
        contents.insert(contents.end(), v.missionChest.rewardContents.begin(), v.missionChest.rewardContents.end());
        // Analytics counts chests from 1, so position 0 is reported as 1, while the save keeps the
        // position itself.
        GameAnalyticsEventManager::OnMissionChestClaimed(p + 1);
    }
    if (!claimed.empty()) {
        if (gd && gd->userProgressData) {
            // The record is created on demand, so a claim can be stored even if no mission code
            // has made one yet.
            if (!gd->userProgressData->missionsSaveData)
                gd->userProgressData->missionsSaveData = std::make_shared<MissionsSaveData>();
            for (int p : claimed) gd->userProgressData->missionsSaveData->SetClaimedChest(p);
            SaveManager::SaveUserProgressData(*gd);
        }
        ShowRewards(contents);
        engine::Haptics::Play(engine::HapticType::Heavy);
        if (MissionManager* m = MissionManager::Instance()) m->PlayChestClaimedClip();
    }
    // Runs even when nothing was claimed, because the claim-all handler has already disabled its
    // button.
    RefreshClaimAll();
}

// Merges rewards of the same type into one line, in the order they first appear: 5 HC, 100 Money
// and 10 HC become 15 HC and 100 Money. This is display only, as the rewards have been given
// before.
void MissionChestsUIController::ShowRewards(const std::vector<MissionChestRewardContent>& contents) {
    for (auto& line : chestRewardViews) line.LoadReward("", "", false);
    if (contents.empty()) return;
    std::vector<MissionChestRewardContent> groups;
    for (const auto& c : contents) {
        auto g = std::find_if(groups.begin(), groups.end(), [&](auto& x) { return x.RewardType == c.RewardType; });
        if (g == groups.end()) {
            groups.push_back(c);
        } else {
            g->Amount += c.Amount;
            // The line takes the first icon that is not empty among the merged rewards.
            if (g->RewardIcon.empty()) g->RewardIcon = c.RewardIcon;
        }
    }
    // Stops at the shorter of the two lists, so groups beyond the available lines are not
    // displayed.
    for (size_t i = 0; i < groups.size() && i < chestRewardViews.size(); ++i)
        chestRewardViews[i].LoadReward(groups[i].RewardIcon,
                                       HVHelper::GetFormatWithMoneyCount(groups[i].Amount) + " " +
                                           engine::Localization::Get(GetLocalRewardKey(groups[i].RewardType)),
                                       true);
    if (chestRewardPanel) {
        // Alpha starts at 0 and the object is activated here; the target of 1 set below then lets
        // Update fade it in.
        chestRewardPanel->alpha = 0.0f;
        chestRewardPanel->gameObject()->SetActive(true);
    }
    _fadeTarget = 1.0f;
}

// Only starts the fade-out and blanks the lines at once; Update deactivates the panel when alpha
// reaches 0.
void MissionChestsUIController::OnCloseChestRewardPanel() {
    _fadeTarget = 0.0f;
    for (auto& line : chestRewardViews) line.LoadReward("", "", false);
}

// ---------------------------------------------------------------------------

std::string MissionUIController::ClaimKey() const {
    return _isClaimed ? claimButtonCompletedKey : _isCompleted ? claimButtonCanClaimeKey : claimButtonInProgressKey;
}

// The claim button and the ad button exclude each other. A claimed row still shows the claim
// button, but it cannot be pressed.
void MissionUIController::ShowButtons(bool completed, bool claimed) {
    SetShown(missionClaimButton.get(), completed);
    SetShown(watchAdButton.get(), !completed);
    if (missionClaimButton) missionClaimButton->interactable = completed && !claimed;
}

// Fills a row from saved state, flags included. The flags must be set before ClaimKey is called,
// since it reads them to choose the button text.
void MissionUIController::LoadCurrentMissionUIProgress(const MissionUIModel& m, const engine::Color& color) {
    _currentMissionLocalizationKey = m.DescriptionKey;
    SetTextIfChanged(missionDescriptionTxt.get(), engine::Localization::Get(m.DescriptionKey));
    SetTextIfChanged(missionCoinTxt.get(), HVHelper::GetFormatWithMoneyCount(m.RewardCoins));
    SetTextIfChanged(missionTargetValueTxt.get(), HVHelper::GetFormatWithMoneyCount(m.Target));
    // The clamp keeps the shown number within the target, so a stored 7 with a target of 5 appears
    // as 5.
    SetTextIfChanged(missionProgressValueTxt.get(), HVHelper::GetFormatWithMoneyCount(std::clamp(m.Progress, 0, m.Target)));
    _isCompleted = m.IsCompleted;
    _isClaimed = m.IsClaimed;
    ShowButtons(m.IsCompleted, m.IsClaimed);
    if (missionClaimButtonImage) missionClaimButtonImage->color = color;
    SetTextIfChanged(missionClaimButtonTxt.get(), engine::Localization::Get(ClaimKey()));
}

void MissionUIController::LoadNewMissionUIProgress(const Mission_SO& mission, const engine::Color& color) {
    _currentMissionLocalizationKey = mission.DescriptionKey();
    SetTextIfChanged(missionDescriptionTxt.get(), engine::Localization::Get(mission.DescriptionKey()));
    SetTextIfChanged(missionClaimButtonTxt.get(), engine::Localization::Get(claimButtonInProgressKey));
    SetTextIfChanged(missionTargetValueTxt.get(), HVHelper::GetFormatWithMoneyCount(mission.targetValue));
    SetTextIfChanged(missionCoinTxt.get(), HVHelper::GetFormatWithMoneyCount(mission.rewardCoins));
    SetTextIfChanged(missionProgressValueTxt.get(), "0");
    SetShown(missionClaimButton.get(), false);
    SetShown(watchAdButton.get(), true);
    if (missionClaimButtonImage) missionClaimButtonImage->color = color;
    // Clearing both flags reopens the row: UpgradeCurrentMissionUIProgress ignores rows that are
    // still marked completed or claimed.
    _isClaimed = _isCompleted = false;
}

void MissionUIController::UpgradeCurrentMissionUIProgress(const engine::Color& color, int progress, bool isClaimed,
                                                          bool isCompleted) {
    // The update that completes the mission still gets through, because the flags are set further
    // down. Later ones are ignored, so they cannot undo a claim's colours and text.
    if (_isCompleted || _isClaimed) return;
    // Shown without a clamp, as RouteEvent has already capped the value at the target.
    SetTextIfChanged(missionProgressValueTxt.get(), HVHelper::GetFormatWithMoneyCount(progress));
    ShowButtons(isCompleted, isClaimed);
    if (missionClaimButtonImage) missionClaimButtonImage->color = color;
    _isClaimed = isClaimed;
    _isCompleted = isCompleted;
    SetTextIfChanged(missionClaimButtonTxt.get(), engine::Localization::Get(ClaimKey()));
}

// Visual side of a claim, called after the manager has added the coins. The claim button stays
// visible but disabled, with the completed text.
void MissionUIController::OnCompletedAndClaimedMission(const engine::Color& color) {
    _isClaimed = _isCompleted = true;
    if (missionClaimButton) missionClaimButton->interactable = false;
    if (missionClaimButtonImage) missionClaimButtonImage->color = color;
    SetTextIfChanged(missionClaimButtonTxt.get(), engine::Localization::Get(claimButtonCompletedKey));
    SetShown(watchAdButton.get(), false);
}

// Looks the texts up again from the stored key and flags, so a language change needs neither the
// mission nor the save. A row that was never filled has no key and keeps its description.
void MissionUIController::Relocalize() {
    if (!_currentMissionLocalizationKey.empty())
        SetTextIfChanged(missionDescriptionTxt.get(), engine::Localization::Get(_currentMissionLocalizationKey));
    SetTextIfChanged(missionClaimButtonTxt.get(), engine::Localization::Get(ClaimKey()));
}

// ---------------------------------------------------------------------------

const engine::Color& MissionsPanel::GetTargetColor(bool isClaimed, bool isCompleted) const {
    return isClaimed ? missionClaimedColor : isCompleted ? missionCompletedColor : missionProgressColor;
}

// Runs its setup once; _listening also tells OnDestroy whether there is anything to undo.
void MissionsPanel::Start() {
    if (_listening) return;
    _listening = true;
    engine::Ref<engine::Text> timer = timerTxt;
    // Assignment replaces any earlier listener, as this channel holds a single callback. The
    // callback captures a copy of the text reference instead of the panel, and checks it before
    // use.
    EventManager::MissionEvents.OnMissionCountdownTextChanged = [timer](std::string text) {
        if (timer) SetTextIfChanged(timer.get(), text);
    };
    // The timer sends text only when the second changes, so it is asked to send the current one
    // again for the new listener.
    if (auto* timer = engine::FindObjectOfType<MissionTimer>()) timer->Rebroadcast();
    // Captures this, so the subscription must be removed before the panel is gone.
    engine::Localization::OnLanguageChanged.Add(this, [this] {
        for (auto& row : missionUIControllers)
            if (row) row->Relocalize();
    });
}

// Opening the panel counts as having seen the notification.
void MissionsPanel::OnEnable() { HiddenNotificationIcon(); }

void MissionsPanel::OnDestroy() {
    if (_listening) {
        EventManager::MissionEvents.OnMissionCountdownTextChanged.Clear();
        engine::Localization::OnLanguageChanged.Remove(this);
    }
    // The manager holds a raw pointer. It is cleared only if it still points to this panel, so
    // another panel that has taken over stays connected.
    if (MissionManager* m = MissionManager::Instance(); m && m->missionsPanel == this) m->missionsPanel = nullptr;
}

// Pairs models and rows by position and stops at the shorter list, so spare rows keep what they
// showed before.
void MissionsPanel::LoadCurrentMissions(const std::vector<MissionUIModel>& models) {
    for (size_t i = 0; i < missionUIControllers.size() && i < models.size(); ++i)
        if (auto& row = missionUIControllers[i])
            row->LoadCurrentMissionUIProgress(models[i], GetTargetColor(models[i].IsClaimed, models[i].IsCompleted));
}

void MissionsPanel::LoadNewMissions(const std::vector<std::shared_ptr<Mission_SO>>& missions) {
    for (size_t i = 0; i < missionUIControllers.size() && i < missions.size(); ++i)
        if (missionUIControllers[i] && missions[i])
            missionUIControllers[i]->LoadNewMissionUIProgress(*missions[i], missionProgressColor);
}

// Redraws a single row after a swap; a row the panel does not have is ignored.
void MissionsPanel::ChangeMission(const Mission_SO& mission, int row) {
    if (row >= 0 && row < (int)missionUIControllers.size() && missionUIControllers[(size_t)row])
        missionUIControllers[(size_t)row]->LoadNewMissionUIProgress(mission, missionProgressColor);
}

void MissionsPanel::UpdateMissionProgress(int row, int progress, int, bool isClaimed, bool isCompleted) {
    if (row >= 0 && row < (int)missionUIControllers.size() && missionUIControllers[(size_t)row])
        missionUIControllers[(size_t)row]->UpgradeCurrentMissionUIProgress(GetTargetColor(isClaimed, isCompleted),
                                                                           progress, isClaimed, isCompleted);
}

void MissionsPanel::ShowNotificationIcon() {
    // The icon is raised only while the panel is hidden, since an open panel already shows the
    // change.
    if (missionNotificationIcon && !gameObject()->activeInHierarchy()) missionNotificationIcon->SetActive(true);
}

void MissionsPanel::HiddenNotificationIcon() {
    if (missionNotificationIcon) missionNotificationIcon->SetActive(false);
}

void MissionsPanel::LoadChestSection(int totalCoins) {
    if (missionChestsUIController) missionChestsUIController->LoadChestSave(totalCoins);
}

void MissionsPanel::UpdateChestSection(int totalCoins) {
    if (missionChestsUIController) missionChestsUIController->UpdateChestUIProgress(totalCoins);
}

// The manager pays first and returns the total; then the row is marked as claimed, and the chests
// are refreshed with that total because it may open new ones.
void MissionsPanel::OnClickCompletedAndClaimedMission(int row) {
    if (row < 0 || row >= (int)missionUIControllers.size()) return;
    MissionManager* m = MissionManager::Instance();
    if (!m || row >= (int)m->DefaultMissions().size()) return;
    auto& ui = missionUIControllers[(size_t)row];
    // A second click on a row already paid does nothing.
    if (ui && (ui->IsClaimed() || !ui->IsCompleted())) return;
    const int total = m->OnCompletedAndClaimedMission(row);
    if (ui) ui->OnCompletedAndClaimedMission(missionClaimedColor);
    UpdateChestSection(total);
    engine::Haptics::Play(engine::HapticType::Heavy);
}

// Only requests the ad for this row and changes nothing on the panel itself.
void MissionsPanel::OnWatchAdToResetMissionClicked(int row) {
    if (MaxAdManager* ads = MaxAdManager::Instance()) ads->ShowMissionsResetAd(row);
}

void MissionsPanel::OnStartTodayMissionsDebugClicked() {
    MissionManager* m = MissionManager::Instance();
    TimerCore* core = TimerCore::Instance();
    // The time of day is dropped because MissionTimer compares the saved date with a bare date; a
    // value with hours in it would look like another day.
    if (m && core) m->StartNewDailyMissions(core->GetNow().Date());
}
