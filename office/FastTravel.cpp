/*
 * Runs a paid trip between stops. Interacting with a stop opens the panel with that stop as its
 * data, Init marks the slot of the current place, SelectTravelPoint starts a delayed call, and
 * GoNewPoint checks everything again before it takes the price and moves the traveller.
 * isTraveling spans the wait and keeps out a second trip and Back. A stop's id has to match its
 * slot index, or the wrong slot is marked as the current place.
 */
#include "office/FastTravel.h"

#include "base/hub/HubAds.h"
#include "base/hub/HubCommands.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/TravelEvents.h"
#include "base/hub/UIEvents.h"
#include "core/economy/EconomyData.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "engine/core/Haptics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Localization.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/TutorialManager.h"
#include "ui/panels/UI_Manager.h"

namespace {

void Toast(const char* key, float seconds) {
    if (EventManager::NewNotification.IsSet())
        EventManager::NewNotification.Invoke(engine::Localization::Get(key), seconds);
}

TutorialManager* Tutorial() {
    return EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
}

bool Saving() {
    GameSaver* saver = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
    return saver && saver->isSaving;
}

// Does nothing outside the tutorial. A request to show turns into a hide while a dialogue line is
// up.
void ShowTutorialPanel(bool show) {
    // Back after the trip, but not under the tutorial line it brought up.
    if (TutorialManager* t = Tutorial(); t && t->isTutorial && t->tutorialPanelRect)
        t->tutorialPanelRect->SetActive(show && !t->DialogueLineUp());
}

engine::Transform* Player() {
    UI_Manager* ui = EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr;
    return ui ? ui->player.get() : nullptr;
}

}  // namespace

void FastTravelArea::OnInteract() {
    if (EventManager::UIEvents.OpenPanelEvent.IsSet())
        EventManager::UIEvents.OpenPanelEvent.Invoke(BaseUIPanel::PanelID::TravelPanel, PanelData(this));
    ShowTutorialPanel(false);
}

// The manager is on the hub only while enabled. A panel opened without one gets null, and its trip
// then ends in GoNewPoint without a charge.
void TravelManager::OnEnable() { EventManager::TravelEvents.travelManager.Set(this, [this] { return this; }); }

void TravelManager::OnDisable() { EventManager::TravelEvents.travelManager.Clear(this); }

void TravelPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    if (auto economy = EconomyData::Instance()) travelPrice = economy->travelPrice;
    travelManager = EventManager::TravelEvents.travelManager.IsSet() ? EventManager::TravelEvents.travelManager() : nullptr;
    currentID = -1;
    // The pointer form of any_cast gives null for data of another type, so a panel opened without
    // a stop keeps -1 and marks no slot as the current place.
    if (auto* const* area = std::any_cast<FastTravelArea*>(&data); area && *area) currentID = (*area)->id;
    for (int i = 0; i < (int)travelSlots.size(); ++i) {
        TravelSlot& slot = travelSlots[(size_t)i];
        const bool here = i == currentID;
        if (slot.travelButton) slot.travelButton->interactable = !here;
        if (slot.alreadyHereTxt) slot.alreadyHereTxt->SetActive(here);
        if (slot.slotTitleTxt) slot.slotTitleTxt->color = here ? engine::Color::white() : engine::Color::black();
        if (slot.locationImg) slot.locationImg->SetActive(here);
    }
    TutorialManager* tutorial = Tutorial();
    if (tutorial && tutorial->isTutorial) {
        // In the tutorial only slot 1 can stay open, and only until isTraveled is set. Buttons are
        // just switched off here, so the slot of the current place, closed above, is not opened
        // again. The ad sits in the other branch, so the tutorial shows none.
        for (int i = 0; i < (int)travelSlots.size(); ++i)
            if (auto& b = travelSlots[(size_t)i].travelButton; b && (i != kTutorialSlot || tutorial->isTraveled))
                b->interactable = false;
    } else if (EventManager::OnShowInterstitialAd.IsSet()) {
        EventManager::OnShowInterstitialAd.Invoke(hub::InterstitialAdType::BusStation);
    }
    Open();
}

void TravelPanel::SelectTravelPoint(int travelID) {
    if (Saving()) {
        Toast("save_system_cant_travel", kSavingToastSeconds);
        return;
    }
    // The price is only looked at here; it is taken when the trip happens.
    if (isTraveling || !CashManager::CheckCash(travelPrice)) return;
    // Set before the wait, so a second press during those 2 s cannot start another trip or charge
    // twice.
    isTraveling = true;
    engine::Haptics::Play(engine::HapticType::Medium);
    if (travelingPanel) travelingPanel->SetActive(true);
    selectPoint = travelID;
    // The Ref goes empty if the panel is destroyed during the wait, and the call then does
    // nothing; OnDestroy also kills the call.
    engine::Ref<TravelPanel> self(this);
    trip_ = engine::Tweens::DelayedCall(kTripSeconds, [self] {
        if (self) self->GoNewPoint();
    });
    if (EventManager::UIEvents.OpenCursor.IsSet()) EventManager::UIEvents.OpenCursor.Invoke(false);
}

void TravelPanel::GoNewPoint() {
    FastTravelArea* area = nullptr;
    if (travelManager && selectPoint >= 0 && selectPoint < (int)travelManager->points.size())
        area = travelManager->points[(size_t)selectPoint].get();
    engine::Transform* player = traveller ? traveller.get() : Player();
    // A trip that cannot be made costs nothing: a save begun in the wait, a
    // point gone, no one to move, or the cash spent meanwhile.
    if (Saving()) {
        Toast("save_system_cant_travel", kSavingToastSeconds);
        EndTrip();
        return;
    }
    if (!area || !area->travelPoint || !player || !CashManager::CheckCash(travelPrice)) {
        EndTrip();
        return;
    }
    // Taken after the last check that can refuse the trip, so a refused trip has nothing to pay
    // back.
    CashManager::AddCash(-travelPrice, true);
    GameAnalyticsEventManager::OnClickStopPointArea(area->gameObject()->name);
    if (travelingPanel) travelingPanel->SetActive(false);
    const engine::Vector3 to = area->travelPoint->position();
    player->SetPosition(to);
    // The body is moved along with the transform so that both agree on the new place, and it
    // arrives without the speed it had before.
    if (auto* body = player->GetComponent<engine::Rigidbody>()) {
        body->SetPosition(to);
        body->SetVelocity(engine::Vector3::zero());
    }
    if (EventManager::InteractTutorialItem.IsSet())
        EventManager::InteractTutorialItem.Invoke(hub::TutorialID::GoNeighborhoodWithFastTravel);
    if (TutorialManager* t = Tutorial()) t->TryAdvance(TutorialManager::Advance::Traveled);
    Close();
    isTraveling = false;
}

// The way out for a refused trip: the screen and the flag are cleared, but no tutorial step is
// reported.
void TravelPanel::EndTrip() {
    if (travelingPanel) travelingPanel->SetActive(false);
    isTraveling = false;
    Close();
}

void TravelPanel::Back() {
    if (!isTraveling) Close();
}

// Back, EndTrip and a finished trip all come through here, so the tutorial panel that OnInteract
// hid gets its chance to return.
void TravelPanel::Close() {
    SetShown(false);
    RaiseToGame();
    ShowTutorialPanel(true);
}

void TravelPanel::OnDestroy() {
    if (trip_.IsActive()) trip_.Kill();
}
