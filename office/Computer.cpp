/*
 * Puts the player at the office computer and sells office and tow upgrades on its page. Entering
 * and leaving are mirror images guarded by one working flag: input mode, camera, cursor, game
 * panel and the player object are switched over and back. The upgrade page reads levels and prices
 * from the office, draws its rows from them, and after each purchase attempt draws them again.
 * Money, achievements, experience and notices go through the shared event hub or the cash manager,
 * and most hub calls are made only when a handler is set.
 */
#include "office/Computer.h"

#include "base/helpers/HVFormat.h"
#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/HubStats.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "core/money/CashCalls.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Haptics.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "office/Office.h"
#include "model/progression/TutorialManager.h"
#include "ui/input/InputManager.h"
#include "ui/widgets/UIWidgets.h"

namespace {
// Gives null unless a tutorial is running, so callers can use the result as the test too.
TutorialManager* Tutorial() {
    if (!EventManager::TutorialManager.IsSet()) return nullptr;
    TutorialManager* t = EventManager::TutorialManager();
    return t && t->isTutorial ? t : nullptr;
}

void ShowPlayer(bool on) {
    if (auto player = EventManager::PlayerEvents.Player.get()) player->SetActive(on);
}

void AskInterstitial() {
    if (EventManager::OnShowInterstitialAd.IsSet())
        EventManager::OnShowInterstitialAd.Invoke(hub::InterstitialAdType::Computer);
}

void ShortOfCash() {
    if (EventManager::NewNotification.IsSet())
        EventManager::NewNotification.Invoke(engine::Localization::Get("not_enough_cash"), 3.0f);
}
}  // namespace

// ---- computer ----------------------------------------------------------------------------

void Computer::OnEnable() { EventManager::Computer.Set(this, [this] { return this; }); }
void Computer::OnDisable() { EventManager::Computer.Clear(this); }

void Computer::OnInteract() {
    // Without this a second use would run the switch-over and ask for an ad again.
    if (isWorking) return;
    if (auto* input = InputManager::Instance()) input->EnableInput(InputManager::InputType::Computer);
    isWorking = true;
    if (cam) cam->SetActive(true);
    ShowPlayer(false);
    auto& ui = EventManager::UIEvents;
    if (ui.OpenCursor.IsSet()) ui.OpenCursor.Invoke(true);
    ui.OnTabletStateChanged.Invoke(true);
    if (closePanel) closePanel->SetActive(false);
    if (ui.CloseGamePanel.IsSet()) ui.CloseGamePanel.Invoke(false);
    if (opener) opener->gameObject()->SetActive(true);
    if (Tutorial()) {
        if (closeButton) closeButton->interactable = false;
        // The computer is passed as a parameter, not captured: the coroutine outlives the lambda
        // object, and its captures would go with it, while parameters are kept in the coroutine
        // itself. The reference is tested after the wait because the computer may be gone by then.
        StartCoroutine([](engine::Ref<Computer> self) -> engine::Coroutine {
            co_await engine::WaitForSeconds(0.2f);
            if (self) self->InvokeTutorialPanel();
        }(engine::Ref<Computer>(this)));
    }
    AskInterstitial();
}

void Computer::InvokeTutorialPanel() {
    if (TutorialManager* t = Tutorial()) t->SetTutorialDialoguePanel();
}

void Computer::ExitComputer() {
    // Leaving when not at the computer does nothing, so the player's input and cursor are not
    // disturbed.
    if (!isWorking) return;
    isWorking = false;
    if (cam) cam->SetActive(false);
    if (closePanel) closePanel->SetActive(true);
    auto& ui = EventManager::UIEvents;
    if (ui.CloseGamePanel.IsSet()) ui.CloseGamePanel.Invoke(true);
    if (opener) opener->gameObject()->SetActive(false);
    if (auto* input = InputManager::Instance()) input->EnableInput(InputManager::InputType::Player);
    ShowPlayer(true);
    // Walking again: the cursor goes back to the view and the joystick shows.
    if (ui.OpenCursor.IsSet()) ui.OpenCursor.Invoke(false);
    if (ui.CloseJoystick.IsSet()) ui.CloseJoystick.Invoke(true);
    ui.OnTabletStateChanged.Invoke(false);
    AskInterstitial();
}

void Computer::ClickEscape() {
    // Escape works in two stages: from a page with an id above 0 it goes back to page 0, and from
    // page 0, or without an opener, it leaves the computer.
    PanelOpener* o = opener.get();
    if (o && o->lastID > 0)
        o->OpenPanel(0);
    else
        ExitComputer();
}

// ---- upgrade page ------------------------------------------------------------------------

void OfficePanel::OnEnable() {
    // Fetched each time the page is shown. Without an office the updates below leave the rows
    // alone and the upgrade calls return early.
    office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
    UpdateOfficePanel();
    UpdateTowPanel();
    UpdateSecurityPanel();
}

// `current` is the index of the level owned. With four rows and current = 1, rows 0 and 1 show the
// tick, row 2 is enlarged and can be bought, and row 3 is faded and locked. A current of -1 puts
// row 0 up for sale.
void OfficePanel::UpdateRows(std::vector<UpgradeRowButton>& rows, const std::vector<float>& prices, int current) {
    for (int i = 0; i < (int)rows.size(); ++i) {
        UpgradeRowButton& row = rows[(size_t)i];
        // A row without an entry in the price list shows a price of zero instead of reading past
        // the list's end.
        const float price = i < (int)prices.size() ? prices[(size_t)i] : 0.0f;
        if (row.price) row.price->text = HVHelper::Bold(HVHelper::GetFormatWithDollar(price));
        // Set back first, since the row enlarged last time may now be an owned one, and that
        // branch does not touch the scale.
        if (row.button) row.button->transform()->SetLocalScale(engine::Vector3(1.0f));
        if (i <= current) {
            if (row.price) row.price->text = tickText;
            if (row.group) row.group->alpha = 1.0f;
            if (row.button) row.button->interactable = false;
        } else if (i == current + 1) {
            if (row.button) row.button->transform()->SetLocalScale(engine::Vector3(kNextScale));
            if (row.group) row.group->alpha = 1.0f;
            if (row.button) row.button->interactable = true;
        } else {
            if (row.group) row.group->alpha = kLaterAlpha;
            // Only the next level is for sale.
            if (row.button) row.button->interactable = false;
        }
    }
}

void OfficePanel::UpdateOfficePanel() {
    if (Office* o = office.get()) UpdateRows(officeUpgradeButtons, o->officesPrices, o->subOfficeIndex);
}

void OfficePanel::UpdateTowPanel() {
    if (Office* o = office.get()) UpdateRows(towUpgradeButtons, o->towPrices, o->towSlotID);
}

void OfficePanel::UpgradeOffice(int id) {
    Office* o = office.get();
    // Asking for the level already owned is ignored. With level 1 owned only id 2 goes on to the
    // cash check, and only if the price list reaches that far.
    if (!o || id == o->subOfficeIndex) return;
    // Levels are bought one after the other and never twice.
    if (id != o->subOfficeIndex + 1 || id < 0 || id >= (int)o->officesPrices.size()) {
        // Drawn again even on a refusal, so the buttons show what can be bought now.
        UpdateOfficePanel();
        return;
    }
    const float price = o->officesPrices[(size_t)id];
    if (CashManager::CheckCash(price)) {
        // Ids count from 0, so id 2 is the third level and goes with officeUG_3.
        if (id == 2) {
            if (EventManager::SetAchievement.IsSet()) EventManager::SetAchievement.Invoke(SteamAchievementID::officeUG_3);
            if (EventManager::SkillEvents.AddExp.IsSet()) EventManager::SkillEvents.AddExp.Invoke(ExpData::ExpType::upgradeOffice2);
        } else if (id == 1) {
            if (EventManager::SetAchievement.IsSet()) EventManager::SetAchievement.Invoke(SteamAchievementID::officeUG_2);
            if (EventManager::SkillEvents.AddExp.IsSet()) EventManager::SkillEvents.AddExp.Invoke(ExpData::ExpType::upgradeOffice1);
        }
        CashManager::AddCash(-price, true);
        // The level is set before the event is raised, so listeners hear of it once the office has
        // been told.
        o->SetOfficeUpgrade(id);
        EventManager::OfficeEvents.OnOfficeUpgrade.Invoke(id);
        engine::Haptics::Play(engine::HapticType::Medium);
    } else {
        ShortOfCash();
    }
    // Comes after the purchase because the rows take their level from the office; it also runs
    // when the cash was short.
    UpdateOfficePanel();
}

void OfficePanel::UpgradeTow(int id) {
    Office* o = office.get();
    if (!o || id == o->towSlotID) return;
    // The same rule as for the office: one level at a time, within the price list. Id 0 can be
    // bought only while towSlotID is -1.
    if (id != o->towSlotID + 1 || id < 0 || id >= (int)o->towPrices.size()) {
        UpdateTowPanel();
        return;
    }
    const float price = o->towPrices[(size_t)id];
    if (CashManager::CheckCash(price)) {
        static constexpr ExpData::ExpType kExp[] = {ExpData::ExpType::upgradeTowSlot1, ExpData::ExpType::upgradeTowSlot2,
                                                    ExpData::ExpType::upgradeTowSlot3};
        // The table holds three entries, so a fourth or later tow level is sold without
        // experience; the range check above has already ruled out negative ids.
        if (id < 3 && EventManager::SkillEvents.AddExp.IsSet()) EventManager::SkillEvents.AddExp.Invoke(kExp[id]);
        CashManager::AddCash(-price, true);
        o->AddTowUpgrade(id);
    } else {
        ShortOfCash();
    }
    UpdateTowPanel();
}
