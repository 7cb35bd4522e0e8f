/*
 * Declares a row that caches one car with its price, and the panel that owns the choice among such
 * rows. The panel reads the row's price on selection and keeps its own truncated copy, so the
 * later payment uses the panel's figure, while the row supplies the car to sell.
 */
#pragma once
// The unpaid-tax panel: the player's cash, the total and weekly debt, the
// cars in the yard that can be given towards the debt, and the ways out: pay
// the week, pay everything, pay with a car, a rewarded ad, or postpone once.
#include <any>
#include <memory>
#include <vector>

#include "core/tax/TaxManager.h"
#include "engine/core/Object.h"
#include "ui/panels/BaseUIPanel.h"

class ICar;
class CarsData;

namespace engine {
struct Sprite;
}

class PayTaxByCarPart : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> backgroundTierImage;
    engine::Ref<engine::GameObject> carIconImage;
    engine::Ref<engine::GameObject> carPartBrandText;
    engine::Ref<engine::GameObject> carPriceTxt;
    // Plain pointer that the row never deletes; null until SetCarData is given a car.
    ICar* iCar = nullptr;
    float carBuyPrice = 0.0f;
    engine::Ref<engine::GameObject> rectTransformComp;

    engine::GameObject* RectTransformComp() const { return rectTransformComp.get(); }

    void Awake() override;
    void SetCarData(ICar* car);
    void SetCarIcon(std::shared_ptr<engine::Sprite> carSprite);
    void SetCarTier(std::shared_ptr<engine::Sprite> carTier);
    float GetCarMarketPrice() const { return carBuyPrice; }
    ICar* GetIcar() const { return iCar; }
};

class NewTaxSystemPanel : public BaseUIPanel {
public:
    engine::Ref<engine::GameObject> canvasGroup;
    std::shared_ptr<CarsData> carsData;
    engine::Ref<engine::GameObject> ticIcon;
    engine::Ref<engine::GameObject> playerCashTxt, totalDebtTxt, weeklyDebtTxt;
    engine::Ref<engine::GameObject> payWeeklyDebtBtn, payWeeklyDebtByAdBtn, payAllDebtBtn;
    // SelectCarPart takes an index into this list, which is also the index of the car Init put in
    // that row.
    std::vector<engine::Ref<PayTaxByCarPart>> carPartPanels;
    engine::Ref<engine::GameObject> postponeTaxBtn, postponeInfoPart;
    engine::Ref<TaxManager> taxManager;
    TaxManager::Tax* tax = nullptr;
    // Null means paying with cash alone; PayDebt branches on it.
    engine::Ref<PayTaxByCarPart> currentCarPart;
    // Figures read by Init, except currentCarPrice, which is 0 while no car is selected.
    float playerCash = 0.0f, totalDebt = 0.0f, weeklyDebt = 0.0f, currentCarPrice = 0.0f;
    std::string playerCashKey, totalDebtKey, weeklyDebtKey;

    NewTaxSystemPanel();

    void Init(const std::any& entryer) override;
    void SelectCarPart(int index);
    void PayDebt(bool isWeekly);
    void PayWeeklyDebtByAd();
    void PostponeTax();
    void Back() override;
    void Close() override;
    void Pay(float debt, bool isWeeklyDebt);
    void OnDisable() override;

private:
    void SetFigureText(engine::GameObject* label, const std::string& caption, float amount);
};
