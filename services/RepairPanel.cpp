/*
 * Shows the state of one repair lift and turns the player's clicks into payments and calls on that
 * lift. Init takes the lift from the open request, and Update then mirrors its progress each
 * frame, or closes the panel once no repair runs and the car has no damage left. Cash starts a
 * timed repair, coins finish an idle one at once, and a watched ad ends a running one. The panel
 * keeps no progress of its own: isRepair on the lift decides which buttons and texts apply.
 */
#include "services/RepairPanel.h"

#include <cmath>
#include <cstdio>

#include "base/hub/AudioEvents.h"
#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "model/cars/CarData.h"
#include "model/cars/CarPartController.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashCalls.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "model/progression/TutorialManager.h"
#include "model/progression/Skill.h"
#include "ui/widgets/UiKit.h"

namespace {



// Builds the localization key from the lower-case part name. The cast to unsigned char is needed
// because tolower is undefined for negative char values.
std::string PartName(const CarPartObject& part) {
    std::string name = CarPartController::PartName(part.id);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return HVHelper::GetLocalize("carPart_" + name);
}

}  // namespace

// Minutes are not folded into hours: 125.9 seconds gives "02:05" and 3725 gives "62:05". Negative
// values and NaN show as "00:00".
std::string RepairPanel::TimeText(float seconds) {
    if (!(seconds > 0)) seconds = 0;
    const long long whole = (long long)seconds;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole / 60, whole % 60);
    return buf;
}

// The fraction is cut off, not rounded, so 0.678 shows as 67. A ratio that is not finite shows as
// 0, since converting it to int would be undefined.
std::string RepairPanel::PercentText(float ratio) {
    const int percent = std::isfinite(ratio) ? int(ratio * 100.0f) : 0;
    return HVHelper::Bold("%" + std::to_string(percent));
}

// Subscribed for the panel's whole lifetime, not just while it is open, so a reward that arrives
// after closing still reaches the lift.
void RepairPanel::Awake() {
    EventManager::OnSuccessfulWatchingRepairAd.Add(this, &RepairPanel::OnSuccessfulWatchingRepairAd);
}

void RepairPanel::OnDestroy() {
    EventManager::OnSuccessfulWatchingRepairAd.Remove(this, &RepairPanel::OnSuccessfulWatchingRepairAd);
}

void RepairPanel::SetButtons() {
    const bool running = repairArea && repairArea->isRepair;
    uikit::Show(repairButton, !running);
    uikit::Show(repairButtonWithHVCoin, !running);
    uikit::Show(totalRepairButton, running);
    uikit::Show(repairButtonWithWatchAd, running);
}

void RepairPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    RepairArea* area = nullptr;
    if (auto* const* a = std::any_cast<RepairArea*>(&data)) area = *a;
    if (!area) {
        engine::Debug::LogError("RepairPanel: the open request carries no repair lift");
        // The base Close is called on purpose: this class's own Close would also make a lift left
        // from an earlier opening exit its area, and could ask for an ad.
        BaseUIPanel::Close();
        return;
    }
    const bool tutorial = EventManager::TutorialManager.IsSet() && EventManager::TutorialManager() &&
                          EventManager::TutorialManager()->isTutorial;
    if (closeButton) closeButton->interactable = !tutorial;
    if (tutorial) EventManager::TutorialManager()->SetTutorialDialoguePanel();
    repairArea = area;
    car = area->currentCar.get();
    auto record = car ? car->GetCarData() : nullptr;
    SetButtons();
    const size_t parts = record ? record->damagedParts.size() : 0;
    // Slots beyond the number of damaged parts are hidden, and parts beyond the number of slots
    // are not listed.
    for (size_t i = 0; i < partSlots.size(); ++i) {
        uikit::Show(partSlots[i].root, i < parts);
        if (partSlots[i].fill) partSlots[i].fill->fillAmount = 0;
        if (i < parts) uikit::SetText(partSlots[i].name, PartName(record->damagedParts[i]));
    }
    // The price is written only while it can still be paid, as it would shrink with the damage
    // during a repair.
    if (!area->isRepair) uikit::SetText(repairPriceText, HVHelper::Bold(HVHelper::GetFormatWithDollar(area->GetPrice())));
    uikit::Show(informationSlots[0], !area->speedSkill || area->speedSkill->isLock);
    uikit::Show(informationSlots[1], !area->priceSkill || area->priceSkill->isLock);
    uikit::SetText(totalRepairText, "");
    uikit::SetText(repairTimeTxt, "");
    uikit::SetText(repairHVPriceText, std::to_string(hvPaymentInfo.repairAmount));
    Open();
}

void RepairPanel::Update() {
    RepairArea* area = repairArea.get();
    if (!area) return;
    if (area->isRepair) {
        uikit::SetText(totalRepairText, PercentText(area->repairRatio));
        uikit::SetText(repairTimeTxt, TimeText(area->RepairTime()));
        auto record = car ? car->GetCarData() : nullptr;
        const int parts = record ? int(record->damagedParts.size()) : 0;
        for (int i = 0; i < int(partSlots.size()); ++i) {
            uikit::Show(partSlots[size_t(i)].root, i < parts);
            float fill = 0;
            // currentPartID counts from 1 and the slots from 0. At part 3, slots 0 and 1 are full,
            // slot 2 shows the current ratio and the rest are empty.
            if (i < area->currentPartID - 1)
                fill = 1;
            else if (i == area->currentPartID - 1)
                fill = area->currentPartRatio;
            if (partSlots[size_t(i)].fill) partSlots[size_t(i)].fill->fillAmount = fill;
        }
        return;
    }
    // The click and ad handlers do not close the panel after a repair; this check does, when the
    // record is gone or its damage has reached zero.
    auto record = car ? car->GetCarData() : nullptr;
    if (!record || record->damageValue <= 0) Close();
}

// The price is read once, so the amount checked, booked as the car's expense and taken from the
// cash is the same. Scheduling comes after StartRepair because it stores the repair time worked
// out there.
void RepairPanel::Click_Repair() {
    RepairArea* area = repairArea.get();
    ICar* c = car.get();
    if (!area || !c || area->isRepair) return;
    const float price = area->GetPrice();
    if (!CashManager::CheckCash(price)) return;
    GameAnalyticsEventManager::OnCarRepairEvent();
    if (auto record = c->GetCarData()) record->expenseIncurred += price;
    CashManager::AddCash(-price, true);
    area->StartRepair();
    engine::Haptics::Play(engine::HapticType::Medium);
    SetButtons();
    area->ScheduleRepairCompletion();
}

// Only for a lift that is not repairing yet. The balance is checked before any coins are taken,
// and coins spent during the tutorial are left out of the analytics.
void RepairPanel::ClickRepairWithHVCoin() {
    RepairArea* area = repairArea.get();
    if (!area || !car || area->isRepair) return;
    if (!CashManager::CheckHVCoin(hvPaymentInfo.repairAmount)) return;
    const bool tutorial = EventManager::TutorialManager.IsSet() && EventManager::TutorialManager() &&
                          EventManager::TutorialManager()->isTutorial;
    if (!tutorial) GameAnalyticsEventManager::OnUseHVCoin("Repair");
    CashManager::AddHVCoin(-hvPaymentInfo.repairAmount);
    if (EventManager::AudioEvents.PlayCash.IsSet()) EventManager::AudioEvents.PlayCash();
    area->DoneRepairWithHVCoin();
    engine::Haptics::Play(engine::HapticType::Medium);
    uikit::Show(repairButtonWithHVCoin, !area->isRepair);
    uikit::Show(totalRepairButton, area->isRepair);
}

// Only asks for the ad. The repair is finished in OnSuccessfulWatchingRepairAd, once the reward
// event comes in.
void RepairPanel::GetRepairedFromAD() {
    if (auto* ads = MaxAdManager::Instance()) ads->ShowRepairAd();
}

void RepairPanel::OnSuccessfulWatchingRepairAd() {
    RepairArea* area = repairArea.get();
    // A reward that comes after the repair ended, or for a lift with no car,
    // has nothing to finish.
    if (!area || !area->isRepair || !area->currentCar) return;
    // DoneRepair, unlike the coin path, lowers the platform first and also clears the saved repair
    // and its reminder.
    area->DoneRepair();
    engine::Haptics::Play(engine::HapticType::Medium);
    uikit::Show(repairButtonWithHVCoin, !area->isRepair);
    uikit::Show(totalRepairButton, area->isRepair);
}

void RepairPanel::Close() {
    BaseUIPanel::Close();
    if (RepairArea* area = repairArea.get()) area->ExitArea();
    for (auto& s : partSlots)
        if (s.fill) s.fill->fillAmount = 0;
    RaiseToGame();
    // The ad request is raised only outside the tutorial and only when something listens for it.
    const bool tutorial = EventManager::TutorialManager.IsSet() && EventManager::TutorialManager() &&
                          EventManager::TutorialManager()->isTutorial;
    if (!tutorial && EventManager::OnShowInterstitialAd.IsSet())
        EventManager::OnShowInterstitialAd(hub::InterstitialAdType::CarRepair);
}
