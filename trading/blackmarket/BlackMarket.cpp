/*
 * Runs the black market screen, where the player buys two one-off tools and any number of lock
 * picks for cash. Interacting with the dealer opens the panel with the dealer as its data, and
 * closing it goes back through him to return to the game. Prices are loaded into the panel on
 * opening, and the purchases charge those same values. Each purchase checks cash, takes the money,
 * adds it to the daily spend, hands over the item and then updates the display.
 */
#include "trading/blackmarket/BlackMarket.h"

#include "base/hub/HubNotices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "core/economy/EconomyData.h"
#include "base/helpers/HVHelper.h"
#include "core/money/CashCalls.h"
#include "engine/core/Haptics.h"
#include "engine/storage/PlayerPrefs.h"
#include "trading/catalogue/CarDetails.h"
#include "ui/widgets/UIWidgets.h"
#include "ui/inventory/PlayerInventory.h"

namespace {
// Null when no inventory provider is registered, so each caller has to test it.
PlayerInventory* Inventory() {
    return EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
}
// An owned tool shows the "already have" text in place of its price and its button is locked. Cash
// plays no part here, so a tool the player can't afford stays clickable and UnLock has to check.
void ShowTool(const engine::Ref<engine::Text>& text, const engine::Ref<engine::Button>& button, bool owned,
              float price) {
    if (text) text->text = owned ? HVHelper::GetLocalize("skill_alreadyHaveBttn") : HVHelper::GetFormatWithDollar(price);
    if (button) button->interactable = !owned;
}
}  // namespace

void BlackMarketMan::OnInteract() {
    if (EventManager::UIEvents.OpenPanelEvent.IsSet())
        EventManager::UIEvents.OpenPanelEvent.Invoke(BaseUIPanel::PanelID::BlackMarketPanel, PanelData(this));
}

void BlackMarketMan::ExitInteract() {
    if (EventManager::UIEvents.ToGame.IsSet()) EventManager::UIEvents.ToGame.Invoke();
}

void BlackMarketPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    // Data of another type leaves the earlier dealer in place.
    if (auto* const* m = std::any_cast<BlackMarketMan*>(&data)) man = *m;
    if (EventManager::UIEvents.OpenBlackMarketPanel.IsSet()) EventManager::UIEvents.OpenBlackMarketPanel.Invoke();
}

void BlackMarketPanel::Open() {
    BaseUIPanel::Open();
    // Back to the first page on each opening, whichever page was last in use.
    if (pages) pages->OpenPanel(0);
    Refresh();
}

void BlackMarketPanel::Refresh() {
    // Without economy data the prices keep their previous values.
    if (auto economy = EconomyData::Instance()) {
        tabletPrice = economy->tabletPrice;
        hammerPrice = economy->hammerPrice;
    }
    // Without an inventory there is nobody to hand a tool to: both show as owned.
    PlayerInventory* inv = Inventory();
    ShowTool(tabletPriceText, tabletBttn, !inv || inv->tabletCount != 0, tabletPrice);
    ShowTool(hammerPriceText, hammerBttn, !inv || inv->hammerCount != 0, hammerPrice);
    ShowLockPicks();
}

void BlackMarketPanel::ShowLockPicks() {
    PlayerInventory* inv = Inventory();
    // Never "owned": another pick can always be bought, but not without an inventory to put it in.
    if (lockPickPriceText) lockPickPriceText->text = HVHelper::GetFormatWithDollar(lockPickPrice);
    if (lockPickBttn) lockPickBttn->interactable = inv != nullptr;
    if (lockPickCountText)
        lockPickCountText->text =
            HVHelper::GetLocalize("blackmarket_lockpick_carried") + " " + std::to_string(inv ? inv->lockPickCount : 0);
}

void BlackMarketPanel::Back() {
    // On page 1 the catalogue handles the back step itself; from the other pages it closes the
    // whole panel.
    if (pages && catalogue && pages->lastID == 1) {
        catalogue->Back();
        return;
    }
    Close();
}

void BlackMarketPanel::Close() {
    BaseUIPanel::Close();
    if (man) man->ExitInteract();
}

void BlackMarketPanel::UnLock(int id) {
    // Lock picks leave here first because the ownership test below would refuse a second one.
    if (id == kLockPick) {
        BuyLockPick();
        return;
    }
    if (id != kTablet && id != kHammer) return;
    PlayerInventory* inv = Inventory();
    // A tool already carried is not sold twice, whatever the button says.
    if (inv && (id == kTablet ? inv->tabletCount : inv->hammerCount) != 0) return;
    const float price = id == kTablet ? tabletPrice : hammerPrice;
    // Too little cash ends the purchase silently, before anything has changed; BuyLockPick shows a
    // notice instead.
    if (!CashManager::CheckCash(price)) return;
    CashManager::AddCash(-price, true);
    // Adds to the stored total, which counts as 0 when absent: 300 already spent plus a price of
    // 50 stores 350.
    engine::PlayerPrefs::SetFloat(kDailySpend, engine::PlayerPrefs::GetFloat(kDailySpend, 0.0f) + price);
    if (inv) {
        if (id == kTablet)
            inv->AddTablet();
        else
            inv->AddHammer();
    }
    // Only the bought tool's row is redrawn, directly as owned, which also locks its button
    // against a second click.
    if (id == kTablet)
        ShowTool(tabletPriceText, tabletBttn, true, price);
    else
        ShowTool(hammerPriceText, hammerBttn, true, price);
    engine::Haptics::Play(engine::HapticType::Medium);
}

void BlackMarketPanel::BuyLockPick() {
    PlayerInventory* inv = Inventory();
    // Nobody to hand it to: the money stays.
    if (!inv) return;
    const float price = lockPickPrice;
    if (!CashManager::CheckCash(price)) {
        if (EventManager::NewNotification.IsSet())
            EventManager::NewNotification.Invoke(HVHelper::GetLocalize("blackmarket_no_cash"), 2.0f);
        return;
    }
    CashManager::AddCash(-price, true);
    engine::PlayerPrefs::SetFloat(kDailySpend, engine::PlayerPrefs::GetFloat(kDailySpend, 0.0f) + price);
    inv->AddLockPick(1);
    // Redraws the carried count, so it has to follow AddLockPick; the button stays usable for the
    // next pick.
    ShowLockPicks();
    engine::Haptics::Play(engine::HapticType::Medium);
}
