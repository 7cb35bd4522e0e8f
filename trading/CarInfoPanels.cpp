/*
 * Copies one car record into the texts, fill bars and body diagram of three small panels. The
 * widgets are written once per call, so a later change of the record shows only after the panel is
 * filled again. Skills decide how much is revealed: while locked, the information panel puts
 * question marks on a car that is not owned, the diagram shows its lock panel and the gauge fades.
 * The auction entries bypass that check. Text and image references left unset are skipped.
 */
#include "trading/CarInfoPanels.h"

#include <cmath>

#include "cars/CarLevelText.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Widgets.h"
#include "model/progression/Skill.h"
#include "ui/widgets/UiKit.h"

namespace {
// A skill that was never assigned counts as locked, so a panel without one hides its values.
bool Locked(const std::shared_ptr<Skill>& s) { return !s || s->isLock; }
void SetText(const engine::Ref<engine::Text>& t, const std::string& v) {
    if (t) t->text = v;
}
// The bar takes 0 to 1, so a percentage outside 0..100 ends as an empty or full bar: 130 / 100 =
// 1.3 becomes 1.
void Fill(const engine::Ref<engine::Image>& img, float v) {
    if (img) img->fillAmount = std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// Cuts the fraction instead of rounding, so 99.9 reads %99 and %100 appears only once the value
// reaches 100.
std::string PercentText(float value) { return "%" + std::to_string((int)std::trunc(value)); }

// --- information ---

void CarInformationPanel::FillCommon(const CarData& d) {
    SetText(carNameText, d.GetName());
    SetText(yearText, std::to_string(d.year));
    SetText(mileageText, HVHelper::GetFormat((float)d.mileage));
    SetText(gearTypeText, CarLevelText(d.level));
    if (factoryColor) factoryColor->color = HVHelper::GetColorByHex(d.factoryColorHex);
    if (currentColor) currentColor->color = HVHelper::GetColorByHex(d.currentColorHex);
    // The bars are emptied here because ShowConditions leaves them alone when it hides the values;
    // otherwise the previous car's bars would stay beside the question marks.
    Fill(damageFillAmount, 0);
    Fill(paintFillAmount, 0);
    Fill(dirtyFillAmount, 0);
    Fill(fuelFillAmount, 0);
}

void CarInformationPanel::ShowConditions(const CarData& d, bool hidden) {
    if (hidden) {
        for (auto* t : {&damageText, &paintText, &dirtText, &fuelText}) SetText(*t, "?");
        return;
    }
    SetText(damageText, PercentText(d.damageValue));
    SetText(paintText, PercentText(d.paintValue));
    SetText(dirtText, PercentText(d.dirtyValue));
    SetText(fuelText, PercentText(d.fuelValue));
    Fill(damageFillAmount, d.damageValue / 100.0f);
    Fill(paintFillAmount, d.paintValue / 100.0f);
    Fill(dirtyFillAmount, d.dirtyValue / 100.0f);
    Fill(fuelFillAmount, d.fuelValue / 100.0f);
}

void CarInformationPanel::ShowKits(const CarData& d) {
    for (auto& item : items) uikit::Show(item.kitSlot, d.CheckHaveKit(item.kit));
}

// A null record only drops the old data and hides the sale price; the texts of the car shown
// before stay.
void CarInformationPanel::Init(std::shared_ptr<CarData> record) {
    data = std::move(record);
    uikit::Show(sellPricePanel, false);
    if (!data) return;
    const CarData& d = *data;
    FillCommon(d);
    // Both must hold to hide the values: the skill is locked and the car is not owned. An owned
    // car shows its condition without the skill.
    ShowConditions(d, Locked(showCarDamageSkill) && !IsOwned(d));
    if (d.buyPrice != 0) {
        uikit::Show(expenseIncurredPanel, true);
        SetText(expenseIncurredText, HVHelper::GetFormatWithDollar(d.expenseIncurred));
        SetText(buyPriceText, d.GetBuyPrice());
        SetText(buyPriceInfoText, "");
    } else {
        SetText(buyPriceText, "-");
        SetText(expenseIncurredText, "-");
    }
    iconUsable = IsOwned(d);
    // The photo is fetched only while the icon panel is active; this call does not load it for a
    // panel activated later. A record without a photo hides the image object.
    if (iconPanel && iconPanel->activeSelf() && carIcon) {
        auto icon = data->GetCarIcon();
        carIcon->sprite = icon;
        carIcon->gameObject()->SetActive(icon != nullptr);
    }
    ShowKits(d);
}

// Reveals the condition whatever the skill, and shows dashes for the prices even if the record
// holds some.
void CarInformationPanel::InitAuction(std::shared_ptr<CarData> record) {
    data = std::move(record);
    if (data) {
        FillCommon(*data);
        ShowConditions(*data, false);
        SetText(buyPriceText, "-");
        SetText(expenseIncurredText, "-");
        iconUsable = false;
        ShowKits(*data);
    }
    uikit::Show(sellPricePanel, false);
}

// Call this after Init or InitAuction, since both hide the price panel again.
void CarInformationPanel::SetPriceTxt(const std::string& text) {
    uikit::Show(sellPricePanel, true);
    SetText(priceTxt, text);
}

// --- damage diagram ---

CarDamagePanel::PartItem* CarDamagePanel::ItemFor(CarPartController::CarPartID id) {
    for (auto& p : parts)
        if (p.part.id == id) return &p;
    return nullptr;
}

// The reference points into the parts vector, which may move when an item is added, so do not keep
// it across another call.
CarDamagePanel::PartItem& CarDamagePanel::EnsureItem(CarPartController::CarPartID id) {
    if (PartItem* p = ItemFor(id)) return *p;
    // A diagram without this part would lose its share of the damage.
    engine::Debug::LogWarning("CarDamagePanel: no diagram item for part " + CarPartController::PartName(id) +
                              "; added one without a share of its own");
    PartItem item;
    item.part.id = id;
    parts.push_back(item);
    return parts.back();
}

void CarDamagePanel::Fill(const CarData& record, bool lockable) {
    SetText(carNameText, record.GetName());
    // The reset comes before the lock check, so a locked diagram keeps no colours or labels from
    // the previous car.
    for (auto& p : parts) {
        p.part.state = CarPartController::CarPartState::Original;
        p.currentMultiplier = 0;
        p.damageValue = 0;
        if (p.carPartImage) p.carPartImage->color = originalColor;
        SetText(p.damageText, "");
    }
    const bool locked = lockable && Locked(showDamageSkill) && record.buyPrice <= 0;
    uikit::Show(lockPanel, locked);
    if (locked) return;
    for (const auto& rp : record.paintedParts) {
        PartItem& it = EnsureItem(rp.id);
        it.part.state = rp.state;
        if (it.carPartImage) it.carPartImage->color = paintedColor;
    }
    float s = 0;
    // Runs after the painted parts, so a part in both lists ends with the state and colour set
    // here. The sum s collects the own shares of the listed parts.
    for (const auto& rp : record.damagedParts) {
        PartItem& it = EnsureItem(rp.id);
        it.part.state = rp.state;
        if (it.carPartImage) it.carPartImage->color = changedColor;
        s += it.damageMultiplier;
    }
    const int n = (int)record.damagedParts.size();
    if (n == 0) return;
    for (auto& p : parts) {
        if (p.part.state != CarPartController::CarPartState::Changed) continue;
        // Whatever the own shares leave of the whole is split evenly over the damaged parts, so
        // the shares add up to 1. With own shares 0.25 and 0.5 and a damage of 40: s = 0.75, each
        // part gets 0.125 more, the shares become 0.375 and 0.625, and the labels read %15 and
        // %25.
        p.currentMultiplier = (1 - s) / n + p.damageMultiplier;
        p.damageValue = record.damageValue * p.currentMultiplier;
        SetText(p.damageText, PercentText(p.damageValue));
    }
}

void CarDamagePanel::Init(const CarData& record) { Fill(record, true); }
void CarDamagePanel::InitAuction(const CarData& record) { Fill(record, false); }

void CarDamagePanel::ShowLabels(bool on) {
    // Hovering leaves the labels as they are while the skill is locked.
    if (Locked(showDamageSkill)) return;
    for (auto& p : parts)
        if (p.damageText) p.damageText->gameObject()->SetActive(on);
}
void CarDamagePanel::OnPointerEnter() { ShowLabels(true); }
void CarDamagePanel::OnPointerExit() { ShowLabels(false); }

// --- price gauge ---

void ShowCarPrice::Init(const CarData& record, float postedPrice) {
    // Without economy data the gauge keeps whatever it showed before.
    if (auto economy = EconomyData::Instance()) Init(record, postedPrice, *economy);
}

void ShowCarPrice::Init(const CarData& record, float /*postedPrice*/, const EconomyData& economy) {
    const bool locked = Locked(bestPriceSkill);
    uikit::Show(skillInfo, locked);
    if (group) group->alpha = locked ? 0.4f : 1.0f;
    if (locked) {
        for (auto* t : {&lowPriceText, &lowAverageText, &averageText, &upAverageText, &highAverageText}) SetText(*t, "?");
        if (point) point->SetLocalEulerAngles({0, 0, -90});
        return;
    }
    // The labels are spread around this value in steps of 2.5 percent: a value of 10000 gives
    // 9500, 9750, 10000, 10250 and 10500.
    const float v = record.marketValue + InGameEconomyHelper::CalculateTotalCarValueForSell(record, economy);
    SetText(highAverageText, HVHelper::GetFormatWithDollar(v - v * 0.05f));
    SetText(upAverageText, HVHelper::GetFormatWithDollar(v - v * 0.025f));
    SetText(averageText, HVHelper::GetFormatWithDollar(v));
    SetText(lowAverageText, HVHelper::GetFormatWithDollar(v + v * 0.025f));
    SetText(lowPriceText, HVHelper::GetFormatWithDollar(v + v * 0.05f));
}
