/*
 * Shows the auction hall's state on screen and passes the player's clicks on to the manager. The
 * screen keeps no auction state of its own: the Update... methods read the manager's flags and
 * prices and set panels, texts and buttons from them. Init must receive the manager, since it
 * links the two both ways; until that has happened the refresh and click methods return early.
 * Each frame Update moves only the bid timer and the opening countdown, so other changes appear
 * when a refresh method is called. Closing the screen also takes the player out of the auction
 * area.
 */
#include "trading/auction/CarAuctionPanel.h"

#include <cmath>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/TimeEvents.h"
#include "model/cars/CarData.h"
#include "base/helpers/HVHelper.h"
#include "core/money/CashCalls.h"
#include "core/time/TimeManager.h"
#include "engine/resources/Localization.h"
#include "online/GameAnalyticsEventManager.h"
#include "trading/CarInfoPanels.h"
#include "trading/auction/CarAuctionManager.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/widgets/UiKit.h"

namespace {
void Toast(const std::string& text, float seconds) {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification(text, seconds);
}
void ScaleTo(engine::Component* c, float k) {
    if (c) c->transform()->SetLocalScale(engine::Vector3(k, k, k));
}
// Replaces the first occurrence only, and returns the text unchanged when the tag is missing. The
// text is taken by value, so the manager's template keeps its "{0}" for the next frame.
std::string Replace(std::string text, const std::string& tag, const std::string& with) {
    if (auto at = text.find(tag); at != std::string::npos) text.replace(at, tag.size(), with);
    return text;
}
}  // namespace

void AuctionEnterTrigger::OnInteract() {
    CarAuctionManager* m = carAuctionManager.get();
    if (!m) return;
    // The day is checked before the ticket, so on a closed day even a ticket holder gets the
    // closed notice.
    if (!m->isOpenToday) {
        Toast(engine::Localization::Get("ui_auction_todayClosed"), 2.0f);
        return;
    }
    if (CarAuctionManager::HasTicket()) {
        m->EnterArea();
        return;
    }
    Toast(engine::Localization::Get("ui_auction_buyTicket"), 2.0f);
}

// Fetched on first need and then kept. Returns null while no provider is registered, so callers
// must test the result; Update simply tries again on the next frame.
TimeManager* CarAuctionPanel::Clock() {
    if (!timeManager && EventManager::TimeEvents.TimeManager.IsSet()) timeManager = EventManager::TimeEvents.TimeManager();
    return timeManager;
}

void CarAuctionPanel::Start() { Clock(); }

void CarAuctionPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    // The pointer form of any_cast gives null for data of another type, and the previous manager
    // then stays in place.
    if (auto* const* m = std::any_cast<CarAuctionManager*>(&data)) manager = *m;
    // Set before the refreshes and Open, so the manager can already reach this panel while it is
    // being shown.
    if (manager) manager->panel = this;
    UpdateAuctionState();
    UpdateBidPanels();
    Open();
    GameAnalyticsEventManager::OnAucionInteraction();
    EventManager::OnShowInterstitialAd(hub::InterstitialAdType::Auction);
}

void CarAuctionPanel::UpdateAuctionState() {
    if (!manager) return;
    uikit::Show(waitingPanel, !manager->isStart);
    uikit::Show(mainAuctionPanel, manager->isStart);
    uikit::Show(lookCarPanel, manager->isCarWait);
    const auto& cars = manager->auctionCarsData;
    // A negative index is raised to 0 before the cast; as a size_t it would become a huge number.
    // An index past the last car leaves the previous car's facts on display.
    const size_t i = (size_t)std::max(0, manager->roomIndex);
    if (i < cars.size() && cars[i]) {
        if (carInfoPanel) carInfoPanel->InitAuction(cars[i]);
        if (carDamagePanel) carDamagePanel->InitAuction(*cars[i]);
    }
    if ((!manager->isStart || !manager->isCarWait) && timeBar) timeBar->SetValue(0);
    // The car's two info panels shrink to 90 % while bidding runs and return to full size
    // otherwise.
    const float k = manager->isCarStart ? 0.9f : 1.0f;
    ScaleTo(carInfoPanel.get(), k);
    ScaleTo(carDamagePanel.get(), k);
    if (auto* room = manager->CurrentRoom()) UpdatePlayerCarState(room->isPlayerCar);
}

// Needs a manager, which UpdateBidPanels checks first. A button is usable only if cash covers the
// whole new price: at a current 1000 and a step of 200 the player needs 1200, not 200. The label
// shows just the step.
void CarAuctionPanel::SetBidButtons(bool on) {
    for (size_t i = 0; i < bidBttns.size(); ++i) {
        if (!bidBttns[i]) continue;
        bidBttns[i]->interactable = on && CashManager::CheckCash(manager->currentValue + manager->bidValues[i]);
        if (auto* t = bidBttns[i]->GetComponentInChildren<engine::Text>())
            t->text = "+" + HVHelper::GetFormatWithDollar(manager->bidValues[i]);
    }
}

void CarAuctionPanel::UpdateBidPanels() {
    if (!manager) return;
    if (startCashText) startCashText->text = HVHelper::GetFormatWithDollar(manager->startValue);
    if (currentCashText) currentCashText->text = HVHelper::GetFormatWithDollar(manager->currentValue);
    // Bids and buy-out are open only when isWaitingPlayer and isCarStart are both set; the other
    // two branches lock everything.
    if (!manager->isWaitingPlayer) {
        SetBidButtons(false);
        if (hvPaymentButton) hvPaymentButton->interactable = false;
    } else if (manager->isCarStart) {
        if (hvPaymentButton)
            hvPaymentButton->interactable =
                manager->carHVCoinAmount > 0 && CashManager::CheckHVCoin(manager->carHVCoinAmount);
        SetBidButtons(true);
    } else {
        if (timeBar) timeBar->SetValue(0);
        SetBidButtons(false);
        if (hvPaymentButton) hvPaymentButton->interactable = false;
    }
}

void CarAuctionPanel::UpdatePlayerCarState(bool isPlayerCar) {
    uikit::Show(carAuctionOfferButtons, !isPlayerCar);
    uikit::Show(isPlayerCarPanel, isPlayerCar);
}

// Writes the premium price, which UpdateBidPanels leaves alone although it also switches the same
// button.
void CarAuctionPanel::SetPremium(bool usable, int amount) {
    if (hvPaymentButton) hvPaymentButton->interactable = usable && amount > 0;
    if (auctionHVPriceText) auctionHVPriceText->text = std::to_string(amount);
}

void CarAuctionPanel::Update() {
    if (!manager || !IsShown()) return;
    // The bar shows the elapsed share, capped at full: a timer of 4 against a wait of 10 gives
    // 0.4. The test for a positive wait avoids a division by zero.
    if (manager->isCarStart && timeBar && manager->waitNewBidTime > 0)
        timeBar->SetValue(std::min(1.0f, manager->tmpWaitNewBidTime / manager->waitNewBidTime));
    // Clock() comes last in the test because it fills timeManager, which the next line uses
    // directly.
    if (waitingPanel && waitingPanel->activeSelf() && Clock()) {
        clock = timeManager->clock;
        remaing = (float)manager->openClock - clock;
        // The fraction of the hour in minutes: opening at 14 with the clock at 11.5 leaves 2.5 h,
        // so 30.
        min = (remaing - std::floor(remaing)) * 60.0f;
        if (remaingTimeText)
            remaingTimeText->text = Replace(manager->remaingTime, "{0}", CarAuctionManager::FormatRemaining(remaing));
    }
}

void CarAuctionPanel::ClickBid(int index) {
    if (manager) manager->AddBid(index);
}

void CarAuctionPanel::BuyCarWithHVCoin() {
    if (manager) manager->BuyCarWithHVCoin();
}

void CarAuctionPanel::Back() { Close(); }

void CarAuctionPanel::Close() {
    BaseUIPanel::Close();
    if (manager) manager->ExitArea();
    RaiseToGame();
    EventManager::OnShowInterstitialAd(hub::InterstitialAdType::Auction);
}
