/*
 * Runs the fuel stop: the area places the car standing in its trigger, opens the panel and marks
 * the car as fuelling, and the panel then sells fuel and nitro frame by frame. StartArea must set
 * currentCar before the panel opens, because the panel's Init copies the car and the prices from
 * the area. While a hold flag is set, Update works out what the frame may add, charges for it and
 * raises the level. Closing ends running holds first, then releases the area and returns the car
 * to idle.
 */
#include "services/GasStationArea.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubAds.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/VehicleLink.h"
#include "core/economy/EconomyData.h"
#include "core/money/CashCalls.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/Skill.h"

using ID = ICar::CarStateID;

namespace {
// What the player can spend on this frame's fill: everything when the cash
// covers the whole frame, else the balance.
float Balance(float frameCost) {
    // INFINITY makes the cash limit drop out in AffordableAmount, so a frame that can be paid in
    // full is not trimmed by a division.
    if (CashManager::CheckCash(frameCost)) return INFINITY;
    return CashManager::cash ? CashManager::cash->cash : 0.0f;
}
}  // namespace

// Without economy data the price is 0; with a missing or locked skill it is the undiscounted one.
float GasStationArea::GetGasPrice() const {
    auto e = EconomyData::Instance();
    const float price = e ? e->fuelPrice : 0;
    if (!e || !priceSkill || priceSkill->isLock) return price;
    return price - price * e->gasDiscountSkillPercent;
}

float GasStationArea::GetNosPrice() const {
    auto e = EconomyData::Instance();
    const float price = e ? e->nosPrice : 0;
    if (!e || !priceSkill || priceSkill->isLock) return price;
    return price - price * e->gasDiscountSkillPercent;
}

bool GasStationArea::CheckCarForStartArea() { return !IsTutorial(); }

void GasStationArea::StartArea() {
    CarAreaBase::StartArea();
    currentCar = TriggerCar();
    PlaceAtCarParent(currentCar.get());
    // The request carries this exact pointer type, since the any_cast in Init does not match a
    // CarAreaBase pointer.
    OpenPanel(hub::PanelID::GasStationPanel, PanelData(this));
    if (ICar* car = currentCar.get()) car->SetState(ID::Fuel);
}

// --- panel ---

float GasStationPanel::NeedleAngle(float level, float capacity) {
    // Written as a negated test so that a NaN capacity is rejected along with zero and negative
    // ones. Half a tank, 50 of 100, gives -69 degrees.
    if (!(capacity > 0) || !std::isfinite(level)) return 0;
    return level / capacity * kNeedleSweep;
}

float GasStationPanel::AffordableAmount(float wanted, float room, float cash, float pricePerUnit) {
    // Negative room is raised to 0, which also keeps the clamp bounds in order. Wanting 0.04 with
    // 0.01 of room gives 0.01; with cash 0.006 at price 2 it drops further to 0.003. At a price of
    // 0 or less cash sets no limit.
    float amount = std::clamp(wanted, 0.0f, std::max(room, 0.0f));
    if (pricePerUnit > 0) amount = std::min(amount, std::max(cash, 0.0f) / pricePerUnit);
    return amount;
}

void GasStationPanel::Awake() {
    if (fuelWarner) fuelWarnerStartColor = fuelWarner->color;
}

ICarController* GasStationPanel::Controller() const {
    ICar* car = _car.get();
    return car ? car->CarController() : nullptr;
}

bool GasStationPanel::HasNitroKit() const {
    ICar* car = _car.get();
    auto data = car ? car->GetCarData() : nullptr;
    return data && data->CheckHaveKit(CarData::CarKit::Nos);
}

float GasStationPanel::NosCapacity() const {
    ICar* car = _car.get();
    auto data = car ? car->GetCarData() : nullptr;
    return data ? data->nosCapacity : 0;
}

bool GasStationPanel::TanksFull() const {
    ICarController* c = Controller();
    // Having no car counts as full, which keeps the premium purchase disabled.
    if (!c) return true;
    const bool fuelFull = c->GetFuelValue() >= 100.0f - kFullTolerance;
    // With a capacity of 0 this holds for an empty nitro tank, so such a car is judged by its fuel
    // alone.
    const bool nosFull = c->GetBoostAmount() >= NosCapacity() - kFullTolerance;
    return fuelFull && nosFull;
}

void GasStationPanel::SetNeedle(const engine::Ref<engine::Transform>& needle, float angle) {
    if (!needle) return;
    engine::Vector3 e = needle->localEulerAngles();
    needle->SetLocalEulerAngles(engine::Vector3(e.x, e.y, angle));
}

void GasStationPanel::Grow(const engine::Ref<engine::Transform>& t, float scale) {
    if (t) engine::Tweens::Scale(t.get(), scale, 0.3f);
}

void GasStationPanel::PumpSound() {
    GasStationArea* a = area.get();
    // Called on each filling frame, so a sound still playing is left to finish; each restart gets
    // a new pitch.
    if (!a || !a->workSound || a->workSound->isPlaying()) return;
    a->workSound->pitch = engine::Random::Range(0.8f, 1.2f);
    a->workSound->Play();
}

void GasStationPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    GasStationArea* a = nullptr;
    if (auto* const* p = std::any_cast<GasStationArea*>(&data)) a = *p;
    if (!a) {
        engine::Debug::LogError("GasStationPanel: the open request carries no gas station");
        // Calls the base Close, because the panel's own Close would also raise the interstitial
        // event for a visit that never began.
        BaseUIPanel::Close();
        return;
    }
    area = a;
    _car = a->currentCar.get();
    addingGas = addingNos = false;
    if (ICarController* c = Controller()) {
        SetNeedle(fuelNeedle, NeedleAngle(c->GetFuelValue(), 100));
        SetNeedle(nosNeedle, NeedleAngle(c->GetBoostAmount(), NosCapacity()));
    }
    // Prices and fill rate are read once per opening; a skill unlocked while the panel is open
    // does not change them.
    gasLtPrice = a->GetGasPrice();
    nosLtPrice = a->GetNosPrice();
    addValue = a->GetAddValue();
    if (infoPrice) infoPrice->SetActive(!a->priceSkill || a->priceSkill->isLock);
    if (fuelHVPriceText) fuelHVPriceText->text = std::to_string(hvPaymentInfo.fuelAmount);
    Open();
    if (hvPaymentButton) hvPaymentButton->interactable = CashManager::CheckHVCoin(hvPaymentInfo.fuelAmount) && !TanksFull();
}

void GasStationPanel::AddGas() {
    // A repeated press must not restart the tween.
    if (addingGas) return;
    addingGas = true;
    Grow(fuelPanel, 1.2f);
}

void GasStationPanel::AddNos() {
    if (addingNos || !HasNitroKit()) return;
    addingNos = true;
    Grow(nosPanel, 1.2f);
}

void GasStationPanel::StopAddGas() {
    addingGas = false;
    Grow(fuelPanel, 1.0f);
    // A controller is returned only for a live car, so _car can be dereferenced here. This is
    // where a held fill reaches the car's record; the frames in Update change just the controller.
    if (ICarController* c = Controller())
        if (auto data = _car->GetCarData()) data->fuelValue = c->GetFuelValue();
    if (GasStationArea* a = area.get()) CarAreaBase::StopIfPlaying(a->workSound);
}

void GasStationPanel::StopAddNos() {
    addingNos = false;
    Grow(nosPanel, 1.0f);
    if (ICarController* c = Controller())
        if (auto data = _car->GetCarData()) data->nosValue = c->GetBoostAmount();
}

void GasStationPanel::Update() {
    ICarController* c = Controller();
    auto data = _car ? _car->GetCarData() : nullptr;
    if (!c || !data) return;
    const float dt = engine::Time::deltaTime;

    if (fuelWarner) {
        const engine::Color target =
            std::fabs(c->GetFuelValue() - 100.0f) < 3.0f ? engine::Color(1, 0, 0, 1) : fuelWarnerStartColor;
        // The blend factor follows frame time, 0.1 at 0.02 s, and is capped at 1 so that a frame
        // longer than 0.2 s cannot overshoot the target colour.
        fuelWarner->color = engine::Color::Lerp(fuelWarner->color, target, std::clamp(5.0f * dt, 0.0f, 1.0f));
    }

    if (addingGas) {
        // At addValue 2 and a 0.02 s frame this asks for 0.04 litres; at price 1.5 that is 0.06 in
        // cash.
        const float litres = AffordableAmount(addValue * dt, 100.0f - c->GetFuelValue(),
                                              Balance(addValue * dt * gasLtPrice), gasLtPrice);
        // Nothing can be added when the tank has no room, the cash is gone or the frame time is 0;
        // the hold then ends by itself.
        if (!(litres > 0)) {
            StopAddGas();
        } else {
            PumpSound();
            // The charge is based on the trimmed amount, so a last partial frame costs just what
            // it adds.
            const float cost = litres * gasLtPrice;
            data->expenseIncurred += cost;
            CashManager::AddCash(-cost, true);
            c->SetFuelValue(c->GetFuelValue() + litres);
            SetNeedle(fuelNeedle, NeedleAngle(c->GetFuelValue(), 100));
            engine::Haptics::Play(engine::HapticType::Light);
            if (c->GetFuelValue() >= 100.0f - kFullTolerance) {
                // Snaps the last hundredth to exactly 100. It must come before StopAddGas, which
                // copies this level into the car's record.
                c->SetFuelValue(100.0f);
                if (EventManager::UIEvents.OpenGasStationPanel.IsSet()) EventManager::UIEvents.OpenGasStationPanel();
                if (area) area->UpdateAchievement();
                StopAddGas();
            }
        }
    }

    const bool kit = HasNitroKit();
    // Without the kit the needle is held at zero, overriding the angle Init set from the boost
    // amount.
    if (!kit) SetNeedle(nosNeedle, 0);
    if (nosAddButton) nosAddButton->interactable = kit;
    if (kit && addingNos) {
        const float cap = NosCapacity();
        const float amount = AffordableAmount(addValue * dt * 0.3f, cap - c->GetBoostAmount(),
                                              Balance(addValue * dt * 0.3f * nosLtPrice), nosLtPrice);
        if (!(amount > 0)) {
            StopAddNos();
        } else {
            PumpSound();
            const float cost = amount * nosLtPrice;
            data->expenseIncurred += cost;
            CashManager::AddCash(-cost, true);
            c->SetBoostAmount(c->GetBoostAmount() + amount);
            SetNeedle(nosNeedle, NeedleAngle(c->GetBoostAmount(), cap));
            engine::Haptics::Play(engine::HapticType::Light);
            if (c->GetBoostAmount() >= cap - kFullTolerance) {
                c->SetBoostAmount(cap);
                if (EventManager::UIEvents.OpenGasStationPanel.IsSet()) EventManager::UIEvents.OpenGasStationPanel();
                if (area) area->UpdateAchievement();
                StopAddNos();
            }
        }
    }
    // Nitro is copied to the record each frame, held or not, which also picks up a premium fill.
    data->nosValue = c->GetBoostAmount();
}

void GasStationPanel::FuelWithHVCoin() {
    ICarController* c = Controller();
    auto data = _car ? _car->GetCarData() : nullptr;
    // The price is the same however little is missing, so full tanks are refused before anything
    // is charged.
    if (!c || !data || TanksFull() || !CashManager::CheckHVCoin(hvPaymentInfo.fuelAmount)) return;
    engine::Haptics::Play(engine::HapticType::Light);
    c->SetFuelValue(100);
    data->fuelValue = 100;
    c->SetBoostAmount(NosCapacity());
    SetNeedle(fuelNeedle, -137.0f);
    if (HasNitroKit()) SetNeedle(nosNeedle, -137.0f);
    CashManager::AddHVCoin(-hvPaymentInfo.fuelAmount);
    if (area) area->UpdateAchievement();
    if (hvPaymentButton) hvPaymentButton->interactable = !TanksFull();
    GameAnalyticsEventManager::OnUseHVCoin("GasStation");
}

void GasStationPanel::Close() {
    // Holds are stopped before the area is released, because stopping writes the levels to the
    // record and, for fuel, silences the pump through the area.
    if (addingGas) StopAddGas();
    if (addingNos) StopAddNos();
    BaseUIPanel::Close();
    if (fuelWarner) fuelWarner->color = fuelWarnerStartColor;
    if (GasStationArea* a = area.get()) a->ExitArea();
    RaiseToGame();
    // Uses the panel's own handle, so it does not depend on what ExitArea does to the area's
    // currentCar.
    if (ICar* car = _car.get()) car->SetState(ID::Idle);
    if (EventManager::OnShowInterstitialAd.IsSet())
        EventManager::OnShowInterstitialAd(hub::InterstitialAdType::OilStation);
}
