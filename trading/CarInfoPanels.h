/*
 * Declares three views that are filled from a car record on request. The information and damage
 * panels also implement the record view interface, so a caller can hand either of them a record
 * without knowing which it is; both pass it to their Init. The price gauge stands apart and needs
 * economy data besides the record.
 */
#pragma once
// Reusable sub-panels that show one car record: its facts, its body-part
// damage diagram and the price gauge of a posted car.
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "model/cars/CarPartObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/panels/CarPanel.h"

class Skill;
class EconomyData;

// "%37" for 37.8: damage, paint, dirt and fuel (0..100).
std::string PercentText(float value);

class CarInformationPanel : public engine::MonoBehaviour, public ICarRecordView {
public:
    // Pairs a kit with the object that is shown when the car has that kit and hidden when it does
    // not.
    struct CarInventoryItem {
        CarData::CarKit kit = CarData::CarKit::None;
        engine::Ref<engine::GameObject> kitSlot;
    };
    // Shared with the caller, not copied. It is null after a null record, so check it before use.
    std::shared_ptr<CarData> data;
    engine::Ref<engine::Text> carNameText, yearText;
    engine::Ref<engine::GameObject> iconPanel;
    engine::Ref<engine::Image> carIcon;
    engine::Ref<engine::Text> mileageText, mileageInfo;
    engine::Ref<engine::GameObject> buyPricePanel;
    engine::Ref<engine::Text> buyPriceText, buyPriceInfoText;
    engine::Ref<engine::GameObject> sellPricePanel;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::GameObject> expenseIncurredPanel;
    engine::Ref<engine::Text> expenseIncurredText;
    engine::Ref<engine::Text> damageText, paintText, dirtText, fuelText;
    engine::Ref<engine::Image> damageFillAmount, paintFillAmount, dirtyFillAmount, fuelFillAmount;
    engine::Ref<engine::Image> currentColor, factoryColor;
    engine::Ref<engine::Text> gearTypeText;  // the car's class
    engine::Ref<engine::GameObject> mainPanel;
    std::vector<CarInventoryItem> items;
    std::shared_ptr<Skill> showCarDamageSkill;
    bool iconUsable = false;  // the photo button works for an owned car only

    void Init(std::shared_ptr<CarData> record);
    void InitAuction(std::shared_ptr<CarData> record);
    // Also makes the sale price panel visible, which both Init calls hide.
    void SetPriceTxt(const std::string& text);
    void ShowRecord(const std::shared_ptr<CarData>& record) override { Init(record); }
    // A record whose buy price is above 0 belongs to the player.
    static bool IsOwned(const CarData& d) { return d.buyPrice > 0; }

private:
    void FillCommon(const CarData& d);
    // Expects FillCommon to have emptied the bars, because the hidden case writes only the texts.
    void ShowConditions(const CarData& d, bool hidden);
    void ShowKits(const CarData& d);
};

class CarDamagePanel : public engine::MonoBehaviour, public ICarRecordView {
public:
    struct PartItem {
        CarPartObject part;
        engine::Ref<engine::Image> carPartImage;
        // Set up with the diagram and only read when filling; the two values below are computed
        // anew for each record.
        float damageMultiplier = 0;   // the part's own share of the car's damage
        float currentMultiplier = 0;  // computed share
        float damageValue = 0;        // computed damage on the part
        engine::Ref<engine::Text> damageText;
    };
    engine::Color originalColor{0.55f, 0.60f, 0.68f, 1.0f};
    engine::Color changedColor{0.90f, 0.28f, 0.30f, 1.0f};
    engine::Color paintedColor{0.30f, 0.61f, 0.91f, 1.0f};
    std::vector<PartItem> parts;
    engine::Ref<engine::Text> carNameText;
    engine::Ref<engine::GameObject> lockPanel;
    // Left unset, it counts as locked: Init then covers the diagram of a car that is not owned,
    // and hovering does not switch the labels.
    std::shared_ptr<Skill> showDamageSkill;

    void Init(const CarData& record);
    void InitAuction(const CarData& record);
    void ShowRecord(const std::shared_ptr<CarData>& record) override {
        if (record) Init(*record);
    }
    void OnPointerEnter();
    void OnPointerExit();
    // Returns null when the diagram has no such part. The pointer is valid only until an item is
    // added to parts.
    PartItem* ItemFor(CarPartController::CarPartID id);

private:
    // With lockable false the skill is ignored, which is how an auction shows the damage of a car
    // nobody here owns.
    void Fill(const CarData& record, bool lockable);
    // Adds an item without image or label when the part is missing, so its damage still counts in
    // the split.
    PartItem& EnsureItem(CarPartController::CarPartID id);
    void ShowLabels(bool on);
};

class ShowCarPrice : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> lowPriceText, lowAverageText, averageText, upAverageText, highAverageText;
    engine::Ref<engine::Transform> point;  // the needle
    engine::Ref<engine::CanvasGroup> group;
    std::shared_ptr<Skill> bestPriceSkill;
    engine::Ref<engine::GameObject> skillInfo;

    // Uses the shared economy instance; the overload below takes the data from the caller.
    void Init(const CarData& record, float postedPrice);
    void Init(const CarData& record, float postedPrice, const EconomyData& economy);
};
