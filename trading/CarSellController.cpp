/*
 * Carries a car through its trade: the talk with the seller, the purchase, the posting for sale
 * and the sale. The purchase entries first check that the payment is covered and then meet in one
 * booking routine, where the variant decides which steps apply. Results go out through hub events,
 * and each is tested for a handler before it is raised, so a scene without that handler skips the
 * step. The day's totals are kept in the preference store.
 */
#include "trading/CarSellController.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubCommands.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/PoolManager.h"
#include "core/game/GameManager.h"
#include "model/office/IOfficeYard.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "trading/CarSeller.h"

namespace {
// Hidden when the talk starts; EndTalkSeller shows the player again, and so does a booked purchase
// other than the developer one.
void ShowPlayer(bool on) {
    if (engine::GameObject* p = EventManager::PlayerEvents.Player.get()) p->SetActive(on);
}
// Adds to the stored total, and a missing key counts as 0: spending 500 and then 300 leaves 800.
void AddDailyFloat(const char* key, float v) {
    engine::PlayerPrefs::SetFloat(key, engine::PlayerPrefs::GetFloat(key, 0.0f) + v);
}
void AddDailyInt(const char* key, int v) {
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + v);
}
}  // namespace

// Keeps a plain pointer and does not own the car. Buying, posting and selling do nothing while it
// is null.
void CarSellController::Init(ICar* c) { car = c; }

::CarSettings* CarSellController::carSettings() const { return car ? car->CarSettings() : nullptr; }

std::shared_ptr<::CarData> CarSellController::CarData() const { return car ? car->GetCarData() : nullptr; }

// Gives null without a car, without settings or when the stored seller is of another type, so
// callers must check it.
CarSeller* CarSellController::seller() const {
    auto* s = carSettings();
    return s ? dynamic_cast<CarSeller*>(s->carSeller.get()) : nullptr;
}

// The player is hidden even if no handler opens the panel, so each start needs an EndTalkSeller or
// a completed purchase to bring the player back.
void CarSellController::StartTalkSeller() {
    if (auto* s = seller()) s->isTalking = true;
    if (EventManager::UIEvents.OpenPanelEvent.IsSet())
        EventManager::UIEvents.OpenPanelEvent(hub::PanelID::BuyCarPanel, PanelData(car));
    ShowPlayer(false);
}

void CarSellController::EndTalkSeller() {
    CarSeller* s = seller();
    if (s) s->isTalking = false;
    // Destruction waits for this point when the seller's destroyAfterTalking is set. Nothing after
    // this line touches the car or the seller.
    if (s && s->destroyAfterTalking && PoolManager::Instance) PoolManager::Instance->DestroyTheCar(car);
    ShowPlayer(true);
}

void CarSellController::NotifyCarMissionEvent(MissionEventType type, hub::CarLevel level) {
    if (EventManager::MissionEvents.OnGameplayMissionEvent.IsSet())
        EventManager::MissionEvents.OnGameplayMissionEvent(type, level);
}

bool CarSellController::Book(float price) {
    if (!car) return false;
    // The check must come before the booking, because BookPurchase cannot refuse. A price of 0
    // needs no cash and passes.
    if (price > 0 && !CashManager::CheckCash(price)) {
        engine::Debug::LogWarning("Purchase refused: the cash does not cover " + std::to_string(price));
        return false;
    }
    BookPurchase(Variant::Cash, price, 0);
    return true;
}

bool CarSellController::OnBuyWithHc(int coins) {
    if (!car) return false;
    // A failed premium payment must not hand over the car.
    if (coins < 0 || !CashManager::CheckHVCoin(coins)) {
        engine::Debug::LogWarning("Purchase refused: the premium balance does not cover " + std::to_string(coins));
        return false;
    }
    BookPurchase(Variant::Premium, 0, coins);
    return true;
}

// Checks the cash as Book does, but refuses without a log entry.
bool CarSellController::OnBuyCaseCar(float price) {
    if (!car) return false;
    if (price > 0 && !CashManager::CheckCash(price)) return false;
    BookPurchase(Variant::Case, price, 0);
    return true;
}

// Takes no payment and leaves the buy price, statistics, taxes and missions alone; it only
// detaches the car, sets it idle, asks for the photo and logs.
void CarSellController::OnBuyForDevPanel() {
    if (car) BookPurchase(Variant::Dev, 0, 0);
}

// Callers must have checked the car and the payment. A cash purchase at 5000 stores 5000 as the
// buy price, takes 5000 cash, adds 5000 to the day's spending and reports 5000 for tax. A premium
// purchase for 20 coins takes the coins and uses 0 for the buy price and the tax.
void CarSellController::BookPurchase(Variant v, float price, int coins) {
    auto data = CarData();
    // 1: the car stays when its spawn point or market is cleared.
    if (engine::Transform* t = car->GetTransform()) t->SetParent(nullptr, true);
    // 2
    if (data && v != Variant::Dev) data->buyPrice = v == Variant::Premium ? 0.0f : price;
    // 3
    if (v == Variant::Cash || v == Variant::Case)
        CashManager::AddCash(-price, true);
    else if (v == Variant::Premium)
        CashManager::AddHVCoin(-coins);
    // 4
    if (v == Variant::Cash || v == Variant::Case) AddDailyFloat(kDailySpend, price);
    // A premium purchase counts as a bought car although it adds nothing to the day's spending.
    if (v != Variant::Dev) AddDailyInt(kDailyBoughtCar, 1);
    // 5
    if (v != Variant::Dev && EventManager::TaxEvents.AddTax.IsSet())
        EventManager::TaxEvents.AddTax(hub::TaxType::Car, v == Variant::Premium ? 0.0f : price);
    // 6: the developer panel adds the car itself, without the save.
    if (v != Variant::Dev && EventManager::OfficeEvents.BuyCar.IsSet()) EventManager::OfficeEvents.BuyCar(car);
    if (v != Variant::Dev) {
        // 7, 8
        if (EventManager::InteractTutorialItem.IsSet()) EventManager::InteractTutorialItem(hub::TutorialID::BuyCar);
        ShowPlayer(true);
        // 9: neither the town nor the market destroys a bought car at its close.
        for (BuyableCarPlace* place : engine::FindObjectsOfType<BuyableCarPlace>(true)) place->ForgetCar(car);
    }
    // 10
    car->SetState(ICar::CarStateID::Idle);
    // 11: the office takes the photo of a case car itself.
    if (v != Variant::Case && EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.IsSet())
        EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar(car);
    // 12
    if (v != Variant::Dev && data) NotifyCarMissionEvent(MissionEventType::CarPurchased, data->level);
    // The premium variant passes a price of 0, so its entry ends with "for 0 (20 coins)".
    if (data)
        engine::Debug::Log("Car bought: " + data->GetName() + " for " + std::to_string((long long)std::lround(price)) +
                           (v == Variant::Premium ? " (" + std::to_string(coins) + " coins)" : ""));
}

void CarSellController::ToSell(float price) {
    if (!car) return;
    auto* sm = car->CarStateMachine();
    // Only a car in the garage that is not yet posted goes on; a repeated call for a posted car
    // therefore leaves its price as it is.
    if (!sm || !sm->inGarage || sm->IsSellable()) return;
    // The price is stored before the state changes, so code that reacts to the new state already
    // reads it.
    if (auto data = CarData()) data->sellPrice = price;
    car->SetState(ICar::CarStateID::Sellable);
}

// Undoes ToSell: the car goes idle, its sale price returns to 0, its customers are released and
// the yard, if there is one, drops it from its sale list.
void CarSellController::UnSell() {
    if (!car) return;
    car->SetState(ICar::CarStateID::Idle);
    if (auto data = CarData()) data->sellPrice = 0;
    if (auto* cu = car->CarCustomerController()) cu->AllCustomerToFree();
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard) yard->RemoveSellCar(car);
}

void CarSellController::OnSell(float price) {
    if (!car) return;
    // The office destroys the car at the end of the frame; the record stays readable until then.
    auto data = CarData();
    // Customers are released before the office receives the car, while it still exists.
    if (auto* cu = car->CarCustomerController()) cu->AllCustomerToFree();
    AddDailyFloat(kDailyEarning, price);
    AddDailyInt(kDailySoldCar, 1);
    if (EventManager::TaxEvents.AddTax.IsSet()) EventManager::TaxEvents.AddTax(hub::TaxType::Car, price);
    if (EventManager::OfficeEvents.SellCar.IsSet()) EventManager::OfficeEvents.SellCar(car);
    if (EventManager::InteractTutorialItem.IsSet()) EventManager::InteractTutorialItem(hub::TutorialID::OnSell);
    // Saved after the office handler has run, so the changes it makes at once come before the
    // save.
    GameSaver::SaveTrade();
    // Uses the record held since the start of the function instead of asking the car again.
    if (data) NotifyCarMissionEvent(MissionEventType::CarSold, data->level);
}
