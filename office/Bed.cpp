/*
 * Runs the bed, the house purchase and the house alarm. Lying down has to pass three refusals,
 * then locks the bed, asks the time manager to sleep and starts the coroutine that unlocks it. The
 * house hands its panel a pointer to itself; the panel calls back to buy and, on closing, to
 * switch the purchase camera off. The alarm counts itself down in its own update.
 */
#include "office/Bed.h"

#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/HubStats.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "core/game/GameManager.h"
#include "base/helpers/HVHelper.h"
#include "core/money/CashCalls.h"
#include "core/time/TimeManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "model/progression/TutorialManager.h"
#include "ui/widgets/UiKit.h"

namespace {
// The tutorial keeps the player out of bed until its last evening asks him in.
bool TutorialForbidsSleep() {
    if (!EventManager::TutorialManager.IsSet()) return false;
    auto* t = EventManager::TutorialManager();
    if (!t || !t->isTutorial) return false;
    const auto* step = t->Current();
    // A running tutorial without a current step forbids sleep as well.
    return !step || step->id != hub::TutorialID::Sleep;
}

engine::Coroutine Unlock(Bed* bed) {
    co_await engine::WaitForSeconds(Bed::kLockSeconds);
    bed->OpenInteract();
}
}  // namespace

void Bed::Start() {
    if (EventManager::TimeEvents.TimeManager.IsSet()) timeManager_ = EventManager::TimeEvents.TimeManager();
    if (timeManager_) timeManager_->bed = this;
}

void Bed::OnEnable() { EventManager::PlayerEvents.OnAuctionSleepAllowed.Add(this, &Bed::SetBedInteractable); }

void Bed::OnDisable() { EventManager::PlayerEvents.OnAuctionSleepAllowed.Remove(this, &Bed::SetBedInteractable); }

void Bed::OnDestroy() {
    // Another bed may have registered since, so the link is cleared just when it still points
    // here.
    if (timeManager_ && timeManager_->bed == this) timeManager_->bed = nullptr;
}

void Bed::OnInteract() {
    if (!_canSleepNightCycle) return uikit::Toast("night_cycle_player_cant_sleep", 3.0f);
    if (!_canSleepAuction) return uikit::Toast("auction_player_cant_sleep", 3.0f);
    if (TutorialForbidsSleep()) return;
    // The bed reports itself unusable from here until Unlock runs 15 seconds later. That coroutine
    // is started even when no time manager is found, so the bed does not stay locked.
    isInteractable = false;
    // Looked up again in case no time manager was set when Start ran.
    if (!timeManager_ && EventManager::TimeEvents.TimeManager.IsSet()) timeManager_ = EventManager::TimeEvents.TimeManager();
    if (timeManager_) timeManager_->Sleep();
    StartCoroutine(Unlock(this));
    if (EventManager::InteractTutorialItem.IsSet())
        EventManager::InteractTutorialItem.Invoke(TutorialManager::TutorialItem::TutorialID::Sleep);
}

void MyHouse::Start() { SetBuy(IsBought()); }

bool MyHouse::IsBought() const {
    auto* gm = EventManager::GameManager.IsSet() ? EventManager::GameManager() : nullptr;
    return gm && gm->data && gm->data->isHouseBuy == 1;
}

void MyHouse::OnInteract() {
    if (buyCam) buyCam->SetActive(true);
    if (EventManager::UIEvents.OpenBuyHousePanel.IsSet()) EventManager::UIEvents.OpenBuyHousePanel.Invoke(this);
}

bool MyHouse::Buy() {
    // Checked before money moves, so a second click on a bought house costs nothing.
    if (IsBought()) return false;
    if (!CashManager::CheckCash(buyPrice)) return false;
    CashManager::AddCash(-buyPrice, true);
    if (auto* gm = EventManager::GameManager.IsSet() ? EventManager::GameManager() : nullptr) gm->OnBuyHouse();
    if (EventManager::SetAchievement.IsSet()) EventManager::SetAchievement.Invoke(SteamAchievementID::buyahouse);
    SetBuy(true);
    return true;
}

// Can be called again for either state: Start applies the saved one, Buy the new one. A bought
// house swaps the fake door for the real one, frees its decoration and stops offering the sale.
void MyHouse::SetBuy(bool bought) {
    if (buySign) buySign->SetActive(!bought);
    decorationLocked = !bought;
    if (fakeDoor) fakeDoor->SetActive(!bought);
    if (realDoor) realDoor->SetActive(bought);
    isInteractable = !bought;
}

void MyHouse::ExitArea() {
    if (buyCam) buyCam->SetActive(false);
}

void BuyHousePanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    // The pointer form of any_cast gives null for another type instead of throwing; the panel then
    // keeps the house it had.
    if (auto p = std::any_cast<MyHouse*>(&data)) myHouse = *p;
    if (priceText && myHouse)
        if (auto* t = priceText->GetComponent<engine::Text>()) t->SetText(HVHelper::GetFormatWithDollar(myHouse->buyPrice));
    Open();
}

void BuyHousePanel::Click_Buy() {
    // A refused purchase leaves the panel open.
    if (myHouse && myHouse->Buy()) Close();
}

void BuyHousePanel::Close() {
    BaseUIPanel::Close();
    if (myHouse) myHouse->ExitArea();
    RaiseToGame();
}

void HouseAlarm::Open() {
    // Opening an alarm that already rings starts its five seconds afresh.
    timer = kRingSeconds;
    if (alarm) alarm->Play();
    interactID = InteractID::Close;
    isInteractable = true;
    isOpen = true;
}

void HouseAlarm::Close() {
    isOpen = false;
    if (alarm) alarm->Stop();
    isInteractable = false;
}

void HouseAlarm::Update() {
    if (!isOpen) return;
    timer -= engine::Time::deltaTime;
    if (timer <= 0.0f) Close();
}
