/*
 * Sells a full repaint, a repair of painted parts and a polish for the car standing in the booth.
 * The area places the car, computes prices and plays the spray effect, while the panel previews
 * choices on the car's paint system and charges when a purchase is clicked. The car's record is
 * the reference: controls are loaded from it, and buttons are enabled by comparing the current
 * choice with it. Purchases check the balance again, take the money, apply the work and then
 * refresh the buttons. Closing the panel drops previews that were not bought and returns the car
 * to idle.
 */
#include "services/PaintArea.h"

#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarPartController.h"
#include "cars/car/CarContainer.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "core/game/GameManager.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/Skill.h"

using ID = ICar::CarStateID;

namespace {
void Interactable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
bool Learned(const std::shared_ptr<Skill>& s) { return s && !s->isLock; }
}  // namespace

// --- area ---

float PaintArea::OnePartPrice(float mv, float percent, bool discount, float discountPercent) {
    // The helper's result is negated, so a negative value from it becomes a positive price.
    // percent is a plain factor while discountPercent is out of 100: a negated result of 200 with
    // percent 0.5 gives 100, and a discount of 20 brings it to 80.
    float p = -InGameEconomyHelper::PaintedPriceCalculating(mv) * percent;
    if (discount) p -= p * discountPercent / 100.0f;
    return p;
}

bool PaintArea::CheckCarForStartArea() { return !IsTutorial(); }

void PaintArea::StartArea() {
    CarAreaBase::StartArea();
    // Must be set before the panel opens: its Init rejects an area without a current car.
    currentCar = TriggerCar();
    PlaceAtCarParent(currentCar.get());
    OpenPanel(hub::PanelID::PaintPanel, PanelData(this));
    if (ICar* car = currentCar.get()) car->SetState(ID::Painting);
}

float PaintArea::GetPriceOnePart() const {
    ICar* car = currentCar.get();
    auto data = car ? car->GetCarData() : nullptr;
    auto e = EconomyData::Instance();
    // A price of 0 makes UpdateParts show that there is nothing to paint and disable both buttons
    // there.
    if (!data || !e) return 0;
    return OnePartPrice(data->marketValue, e->paintBuyPriceDecreasePercent, Learned(priceSkill), e->paintAllSkillPercent);
}

float PaintArea::GetPriceAllCar() const {
    auto e = EconomyData::Instance();
    if (!e) return 0;
    // A flat price from the economy data; the car's value and level play no part.
    float p = e->carPaintPrice;
    if (Learned(priceSkill)) p -= p * e->paintAllSkillPercent / 100.0f;
    return p;
}

float PaintArea::GetPricePolish() const {
    auto e = EconomyData::Instance();
    // pricePolish is scaled to the car's level by PaintPanel::Init, so the result fits the present
    // car once the panel has been opened for it.
    float p = pricePolish;
    if (Learned(priceSkill) && e) p -= p * e->polishSkillPercent / 100.0f;
    return p;
}

void PaintArea::Paint(const engine::Color& colour) {
    if (paintParticle) {
        paintParticle->SetActive(true);
        // The channels are tripled to make the spray glow in the chosen colour; 0.5 becomes 1.5.
        if (auto* r = paintParticle->GetComponent<engine::MeshRenderer>())
            if (auto m = r->material())
                m->SetColor("_EmissiveColor", engine::Color(colour.r * 3, colour.g * 3, colour.b * 3, colour.a * 3));
        // Drops the timer of an earlier spray. If a second paint follows after 2 s, the old timer
        // would otherwise hide the new spray 0.5 s later instead of after its full 2.5 s.
        if (sprayOff_.IsActive()) sprayOff_.Kill();
        engine::Ref<engine::GameObject> spray(paintParticle.get());
        sprayOff_ = engine::Tweens::DelayedCall(2.5f, [spray] {
            // The effect object may be gone by the time the timer fires, so it is tested again
            // here.
            if (spray) spray->SetActive(false);
        });
        sprayOff_.SetTarget(gameObject());
    }
    if (workSound) workSound->Play();
}

void PaintArea::PaintParts() {
    ICar* car = currentCar.get();
    auto data = car ? car->GetCarData() : nullptr;
    // Part repairs spray in the car's recorded colour, not in the one selected in the palette.
    if (data) Paint(HVHelper::GetColorByHex(data->currentColorHex));
}

// --- swatch ---

void ColorSlot::Init(PaintPanel* panel, const engine::Color& colour) {
    paintPanel = panel;
    if (colorBody) colorBody->color = colour;
    gameObject()->SetActive(true);
}

void ColorSlot::Click() {
    // The swatch image itself holds the colour that is passed on, so there is no second copy to
    // keep in step.
    if (paintPanel && colorBody) paintPanel->SelectColor(colorBody->color);
}

// --- panel ---

CarPaintSystem* PaintPanel::Paint() const {
    // Looked up afresh on each call and null once the car is gone, so callers test it and should
    // not store the pointer, which points into the car's container.
    ICar* car = _car.get();
    return car && car->CarContainer() ? &car->CarContainer()->carPaintSystem : nullptr;
}

float PaintPanel::Smooth() const { return smoothesSlider ? smoothesSlider->value() : 0; }
float PaintPanel::Metal() const { return metallicSlider ? metallicSlider->value() : 0; }

void PaintPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    PaintArea* a = nullptr;
    if (auto* const* p = std::any_cast<PaintArea*>(&data)) a = *p;
    if (!a || !a->currentCar) {
        engine::Debug::LogError("PaintPanel: the open request carries no paint booth with a car");
        // Calls the base Close so that the ExitArea call and the interstitial event in the panel's
        // own Close are skipped.
        BaseUIPanel::Close();
        return;
    }
    area = a;
    _car = a->currentCar.get();
    auto record = _car->GetCarData();
    auto e = EconomyData::Instance();
    // The polish price depends on the car's level: a multiplier of 1.5 on a base of 100 gives 150.
    // It has to be set before the polish label below is filled.
    if (record && e) a->SetPolishPrice(InGameEconomyHelper::GetQualityMultiplier(record->level, *e) * e->carPolishPrice);
    SetText(paintAllCarPriceText, HVHelper::Bold(HVHelper::GetFormatWithDollar(a->GetPriceAllCar())));
    SetText(polishCarPriceText, HVHelper::Bold(HVHelper::GetFormatWithDollar(a->GetPricePolish())));
    RestoreAll();
    SelectPanel(0);
    // This information slot is shown while the discount skill is missing or locked.
    if (informationSlots[0]) informationSlots[0]->SetActive(!Learned(a->priceSkill));
    Open();
    // The one premium price shown is the one the premium paint charges.
    SetText(paintHVPriceText, std::to_string(hvPaymentInfo.paintCar));
}

void PaintPanel::RestoreAll() {
    auto record = _car ? _car->GetCarData() : nullptr;
    if (!record) return;
    // Set without notifying, because loading recorded values is not a change made by the player
    // and should not run slider callbacks.
    if (smoothesSlider) smoothesSlider->SetValueWithoutNotify(record->smoothes);
    if (metallicSlider) metallicSlider->SetValueWithoutNotify(record->metallic);
    const engine::Color present = HVHelper::GetColorByHex(record->currentColorHex);
    if (defColorSlot) defColorSlot->Init(this, present);
    if (factorySlot) factorySlot->Init(this, HVHelper::GetColorByHex(record->factoryColorHex));
    // Must precede UpdatePaintPanel, which compares this colour with the record to decide whether
    // there is anything to buy or restore.
    selectedPaintColor = present;
    UpdatePaintPanel();
    UpdateParts();
    UpdatePolishPanel();
}

void PaintPanel::SelectPanel(int tab) {
    for (auto& p : panels)
        if (p) p->SetActive(false);
    for (auto& b : buttons)
        if (b) b->SetActive(false);
    auto record = _car ? _car->GetCarData() : nullptr;
    // The third tab is closed to luxury and special edition cars; asking for it lands on the first
    // one.
    if (tab == 2 && record && (record->isCarLuxury || record->IsCarSpecialEdition)) tab = 0;
    // Bounds the index before the casts to size_t below, where a negative tab would turn into a
    // huge one.
    if (tab < 0 || tab > 2) tab = 0;
    currentTab = tab;
    if (CarPaintSystem* p = Paint()) p->RestoreAll();
    if (record) {
        // The sliders return to the recorded finish, so a polish that was tried but not bought is
        // not carried over to another tab.
        if (smoothesSlider) smoothesSlider->SetValueWithoutNotify(record->smoothes);
        if (metallicSlider) metallicSlider->SetValueWithoutNotify(record->metallic);
    }
    if (panels[size_t(tab)]) panels[size_t(tab)]->SetActive(true);
    if (buttons[size_t(tab)]) buttons[size_t(tab)]->SetActive(true);
    UpdateParts();
    UpdatePolishPanel();
    UpdatePaintPanel();
}

void PaintPanel::UpdateParts() {
    auto record = _car ? _car->GetCarData() : nullptr;
    if (!record || !area) return;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        // The label slots are a fixed pool: with three painted parts the first three slots are
        // shown and the rest hidden. Parts beyond the number of slots get no label, though the
        // price is not derived from the labels.
        const bool shown = i < record->paintedParts.size();
        parts[i]->gameObject()->SetActive(shown);
        if (shown) {
            std::string name = CarPartController::PartName(record->paintedParts[i].id);
            // The cast to unsigned char is needed because tolower is undefined for negative char
            // values. A part named "Hood" ends up with the key "carPart_hood".
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            parts[i]->text = HVHelper::GetLocalize("carPart_" + name);
        }
    }
    // Kept in a member because ClickPaintParts charges this figure, so it must be refreshed after
    // work that changes the paint. A paintValue of 3 at 50 per part gives 150.
    partPrice = record->paintValue * area->GetPriceOnePart();
    if (partPrice != 0) {
        if (noPaintablePartsObj) noPaintablePartsObj->SetActive(false);
        Interactable(paintPartsBttn, CashManager::CheckCash(partPrice));
        Interactable(paintPartsWithHVCoinBttn, CashManager::CheckHVCoin(hvPaymentInfo.paintCar));
    } else {
        if (noPaintablePartsObj) noPaintablePartsObj->SetActive(true);
        Interactable(paintPartsBttn, false);
        Interactable(paintPartsWithHVCoinBttn, false);
    }
    SetText(paintPartsPriceText, HVHelper::Bold(HVHelper::GetFormatWithDollar(partPrice)));
}

void PaintPanel::UpdatePaintPanel() {
    auto record = _car ? _car->GetCarData() : nullptr;
    if (!record || !area) return;
    // Compared as hex strings, the form kept in the record, so choosing the present colour again
    // leaves the buttons disabled.
    const bool changed = HVHelper::GetHexByColor(selectedPaintColor) != record->currentColorHex;
    Interactable(paintCarRestoreBttn, changed);
    Interactable(paintCarWithHVCoinBttn, changed && CashManager::CheckHVCoin(hvPaymentInfo.paintCar));
    Interactable(paintCarBttn, changed && CashManager::CheckCash(area->GetPriceAllCar()));
}

void PaintPanel::UpdatePolishPanel() {
    auto record = _car ? _car->GetCarData() : nullptr;
    if (!record || !area) return;
    // An exact float comparison: the sliders are loaded from these same fields, and even a tiny
    // move counts as a change.
    const bool changed = Smooth() != record->smoothes || Metal() != record->metallic;
    Interactable(polishRestoreBttn, changed);
    Interactable(polishWithHVCoinBttn, changed && CashManager::CheckHVCoin(hvPaymentInfo.paintPolish));
    Interactable(polishBttn, changed && CashManager::CheckCash(area->GetPricePolish()));
}

void PaintPanel::SelectColor(const engine::Color& colour) { UpdateColorPalette(colour); }

// Previews the colour on the car without taking money. The selection is stored first because
// UpdatePaintPanel reads it, and ClickPaint later buys that stored colour.
void PaintPanel::UpdateColorPalette(const engine::Color& colour) {
    selectedPaintColor = colour;
    if (CarPaintSystem* p = Paint()) p->UpdatePaint(colour);
    UpdatePaintPanel();
}

void PaintPanel::UpdateMetallicSliders() {
    // Both values are sent together, whichever slider moved.
    if (CarPaintSystem* p = Paint()) p->UpdatePolish(Smooth(), Metal());
    if (_car) UpdatePolishPanel();
}

void PaintPanel::RestorePaint() {
    auto record = _car ? _car->GetCarData() : nullptr;
    if (CarPaintSystem* p = Paint()) p->RestorePaint();
    // Resetting the selection as well as the car's paint makes UpdatePaintPanel find no change and
    // disable the paint and restore buttons.
    if (record) selectedPaintColor = HVHelper::GetColorByHex(record->currentColorHex);
    engine::Haptics::Play(engine::HapticType::Medium);
    UpdatePaintPanel();
}

void PaintPanel::RestorePolish() {
    auto record = _car ? _car->GetCarData() : nullptr;
    if (CarPaintSystem* p = Paint()) p->RestorePolish();
    if (record) {
        if (smoothesSlider) smoothesSlider->SetValueWithoutNotify(record->smoothes);
        if (metallicSlider) metallicSlider->SetValueWithoutNotify(record->metallic);
    }
    engine::Haptics::Play(engine::HapticType::Medium);
    UpdatePolishPanel();
}

void PaintPanel::ClickPaint() {
    PaintArea* a = area.get();
    ICar* car = _car.get();
    auto record = car ? car->GetCarData() : nullptr;
    CarPaintSystem* p = Paint();
    if (a && record && p) {
        const float price = a->GetPriceAllCar();
        // The balance is checked again at the click, since the button state dates from the last
        // refresh and cash may have changed.
        if (CashManager::CheckCash(price)) {
            GameAnalyticsEventManager::OnCarPaintEvent();
            record->expenseIncurred += price;
            CashManager::AddCash(-price, true);
            p->SetPaint(HVHelper::GetHexByColor(selectedPaintColor));
            a->Paint(selectedPaintColor);
            // Read back from the record after SetPaint, so the swatch shows what is stored there
            // and not the raw selection.
            if (defColorSlot) defColorSlot->Init(this, HVHelper::GetColorByHex(record->currentColorHex));
            if (EventManager::MissionEvents.OnGameplayMissionEvent.IsSet())
                EventManager::MissionEvents.OnGameplayMissionEvent(MissionEventType::CarPainted, record->level);
            if (EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.IsSet())
                EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar(car);
            // Saving comes after both the charge and the paint, so the two are saved together.
            if (EventManager::GameSaver.IsSet())
                if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
            engine::Haptics::Play(engine::HapticType::Medium);
            UpdateParts();
        }
    }
    // Runs after a refused purchase too, which brings the buttons back in line with the balance.
    UpdatePaintPanel();
}

// Despite its name this applies the selected colour through SetPaint, as ClickPaint does, and not
// FixPaint as ClickPaintParts does. The premium price is not added to expenseIncurred, which
// collects cash costs.
void PaintPanel::ClickPaintPartsWithHVCoin() {
    PaintArea* a = area.get();
    ICar* car = _car.get();
    auto record = car ? car->GetCarData() : nullptr;
    CarPaintSystem* p = Paint();
    if (!a || !record || !p || !CashManager::CheckHVCoin(hvPaymentInfo.paintCar)) return;
    GameAnalyticsEventManager::OnUseHVCoin("Paint");
    CashManager::AddHVCoin(-hvPaymentInfo.paintCar);
    engine::Haptics::Play(engine::HapticType::Medium);
    p->SetPaint(HVHelper::GetHexByColor(selectedPaintColor));
    a->Paint(selectedPaintColor);
    if (defColorSlot) defColorSlot->Init(this, HVHelper::GetColorByHex(record->currentColorHex));
    UpdateParts();
    UpdatePaintPanel();
    if (EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar.IsSet())
        EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar(car);
}

void PaintPanel::ClickPaintParts() {
    PaintArea* a = area.get();
    auto record = _car ? _car->GetCarData() : nullptr;
    CarPaintSystem* p = Paint();
    // Zero means there is nothing to repair, and a negative price would pay the player, so both
    // are refused.
    if (!a || !record || !p || partPrice <= 0 || !CashManager::CheckCash(partPrice)) return;
    record->expenseIncurred += partPrice;
    CashManager::AddCash(-partPrice, true);
    p->FixPaint();
    a->PaintParts();
    engine::Haptics::Play(engine::HapticType::Medium);
    // Recomputes partPrice and the part list, so a second click is not charged from the old
    // figure.
    UpdateParts();
}

void PaintPanel::ClickPolish() {
    PaintArea* a = area.get();
    auto record = _car ? _car->GetCarData() : nullptr;
    CarPaintSystem* p = Paint();
    if (a && record && p) {
        const float price = a->GetPricePolish();
        if (CashManager::CheckCash(price)) {
            record->expenseIncurred += price;
            CashManager::AddCash(-price, true);
            // Buys the finish the sliders show at the moment of the click.
            p->SetPolish(Smooth(), Metal());
            a->UpdateAchievement();
            engine::Haptics::Play(engine::HapticType::Medium);
        }
    }
    UpdatePolishPanel();
}

void PaintPanel::ClickPolishWithHVCoin() {
    PaintArea* a = area.get();
    CarPaintSystem* p = Paint();
    // The check comes before the charge, so a click without enough coins changes nothing.
    if (!a || !p || !CashManager::CheckHVCoin(hvPaymentInfo.paintPolish)) return;
    CashManager::AddHVCoin(-hvPaymentInfo.paintPolish);
    p->SetPolish(Smooth(), Metal());
    a->UpdateAchievement();
    engine::Haptics::Play(engine::HapticType::Medium);
    UpdatePolishPanel();
}

void PaintPanel::Close() {
    BaseUIPanel::Close();
    // Takes unpaid colour and polish previews off the car before it leaves the booth.
    if (CarPaintSystem* p = Paint()) p->RestoreAll();
    if (PaintArea* a = area.get()) a->ExitArea();
    RaiseToGame();
    if (ICar* car = _car.get()) car->SetState(ID::Idle);
    if (EventManager::OnShowInterstitialAd.IsSet()) EventManager::OnShowInterstitialAd(hub::InterstitialAdType::CarPaint);
}
