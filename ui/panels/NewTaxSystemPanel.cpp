/*
 * Fills the unpaid-tax screen from a tax record and the yard's cars, then turns one choice into a
 * payment or a delay. Init takes a snapshot of cash and debts, SelectCarPart adds one car's price
 * to it, and PayDebt works from those same figures, so cash that changes while the panel is open
 * is not picked up here. A completed choice ends in Close, which asks for the return to the game.
 * OnDisable drops the selection and the tax pointers, so each opening depends on a fresh Init.
 */
#include "ui/panels/NewTaxSystemPanel.h"

#include "base/helpers/HVHelper.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TaxEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarHelpers.h"
#include "model/cars/ICar.h"
#include "base/helpers/HVUi.h"
#include "core/bank/BankManager.h"
#include "model/office/IOfficeYard.h"
#include "core/money/CashCalls.h"
#include "core/time/CalendarUi.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "online/MaxAdManager.h"
#include "ui/widgets/UiKit.h"

// ---------------------------------------------------------------- rows

void PayTaxByCarPart::Awake() {
    // A reference set beforehand wins; otherwise the row's own object becomes the anchor against
    // which SelectCarPart places ticIcon.
    if (!rectTransformComp) rectTransformComp = gameObject();
}

// Rows are reused, so a null car or one without data writes an empty name and a price of 0 instead
// of keeping the previous car's. Icon and tier are set separately by Init.
void PayTaxByCarPart::SetCarData(ICar* car) {
    iCar = car;
    std::shared_ptr<CarData> data = car ? car->GetCarData() : nullptr;
    carBuyPrice = data ? data->marketValue : 0.0f;
    calendar_ui::SetLabel(carPartBrandText.get(), data ? data->GetName() : std::string());
    calendar_ui::SetLabel(carPriceTxt.get(), calendar_ui::Money(carBuyPrice));
}

void PayTaxByCarPart::SetCarIcon(std::shared_ptr<engine::Sprite> carSprite) {
    if (!carIconImage) return;
    if (auto* image = carIconImage->GetComponent<engine::Image>()) image->sprite = carSprite;
    carIconImage->SetActive(carSprite != nullptr);
}

// Unlike the icon, the background object stays active when the sprite is null.
void PayTaxByCarPart::SetCarTier(std::shared_ptr<engine::Sprite> carTier) {
    if (!backgroundTierImage) return;
    if (auto* image = backgroundTierImage->GetComponent<engine::Image>()) image->sprite = std::move(carTier);
}

// ---------------------------------------------------------------- panel

NewTaxSystemPanel::NewTaxSystemPanel() { panelID = PanelID::NewTaxSystemPanel; }

void NewTaxSystemPanel::SetFigureText(engine::GameObject* label, const std::string& caption, float amount) {
    calendar_ui::SetLabel(label, caption + "\n" + calendar_ui::Money(amount));
}

void NewTaxSystemPanel::Init(const std::any& entryer) {
    calendar_ui::SetAlpha(canvasGroup.get(), 1.0f);
    tax = nullptr;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a
    // payload of another type leaves tax null and the debts unread.
    if (auto p = std::any_cast<TaxManager::Tax*>(&entryer)) tax = *p;
    taxManager = EventManager::TaxEvents.TaxManager.IsSet() ? EventManager::TaxEvents.TaxManager() : nullptr;
    std::vector<ICar*> cars;
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard) cars = yard->GetAllCars();

    playerCashKey = uikit::T("taxPanelTotalPlayerMoney");
    totalDebtKey = uikit::T("taxPanelTotalDebt");
    weeklyDebtKey = uikit::T("taxPanelWeeklyDebt");

    if (tax) {
        playerCash = CashManager::cash ? CashManager::cash->cash : 0.0f;
        totalDebt = tax->GetAllDebt();
        weeklyDebt = tax->GetWeeklyTax();
    }
    // Strictly more cash than the debt, as the buttons always asked.
    calendar_ui::SetInteractable(payAllDebtBtn.get(), playerCash > totalDebt);
    // Before a car is chosen, cash of 1200 against a weekly debt of 1200 leaves this button off;
    // 1201 turns it on.
    calendar_ui::SetInteractable(payWeeklyDebtBtn.get(), playerCash > weeklyDebt);

    const bool canPostpone = taxManager && taxManager->data && !taxManager->data->isFirstTaxDebtDelay;
    HVHelper::Show(postponeTaxBtn.get(), canPostpone);
    HVHelper::Show(postponeInfoPart.get(), canPostpone);

    // Shows what the weekly payment would leave, not the cash held: 5000 with 1200 due reads 3800,
    // and the figure goes negative when cash is short.
    SetFigureText(playerCashTxt.get(), playerCashKey, playerCash - weeklyDebt);
    SetFigureText(totalDebtTxt.get(), totalDebtKey, totalDebt);
    SetFigureText(weeklyDebtTxt.get(), weeklyDebtKey, weeklyDebt);

    // The rows are a fixed pool matched to cars by index. With 6 rows and 4 cars, rows 4 and 5 are
    // switched off; cars beyond the last row are not listed.
    for (size_t i = 0; i < carPartPanels.size(); ++i) {
        PayTaxByCarPart* row = carPartPanels[i].get();
        if (!row) continue;
        if (i < cars.size() && cars[i]) {
            row->gameObject()->SetActive(true);
            row->SetCarData(cars[i]);
            std::shared_ptr<CarData> data = cars[i]->GetCarData();
            row->SetCarIcon(data ? HVHelper::GetCarImageOfDeviceData(*data) : nullptr);
            row->SetCarTier(data ? HVHelper::GetTierBackgroundSprite(ToString(data->level)) : nullptr);
        } else {
            row->gameObject()->SetActive(false);
        }
    }
    Open();
}

void NewTaxSystemPanel::SelectCarPart(int index) {
    if (index < 0 || index >= (int)carPartPanels.size() || !carPartPanels[index]) return;
    PayTaxByCarPart* row = carPartPanels[index].get();
    calendar_ui::PlaceAtTopRight(ticIcon.get(), row->RectTransformComp());
    currentCarPart = row;
    // The cast drops the fraction, so a car priced 12499.75 counts as 12499 towards the debt.
    currentCarPrice = (float)(int)row->carBuyPrice;
    // With a car chosen, equality is enough: cash of 1000 plus a car at 4000 covers a debt of
    // 5000.
    calendar_ui::SetInteractable(payWeeklyDebtBtn.get(), weeklyDebt <= currentCarPrice + playerCash);
    calendar_ui::SetInteractable(payAllDebtBtn.get(), totalDebt <= playerCash + currentCarPrice);
    SetFigureText(playerCashTxt.get(), playerCashKey, currentCarPrice + playerCash - weeklyDebt);
}

void NewTaxSystemPanel::PayDebt(bool isWeekly) {
    const float debt = isWeekly ? weeklyDebt : totalDebt;
    if (currentCarPart) {
        // Without a yard nothing is sold or paid, and the panel stays open.
        if (!EventManager::OfficeEvents.Yard.IsSet() || !EventManager::OfficeEvents.Yard()) return;
        if (EventManager::OfficeEvents.SellCar.IsSet()) EventManager::OfficeEvents.SellCar.Invoke(currentCarPart->GetIcar());
        // Only the difference is passed on: a debt of 5000 with a car at 3500 gives 1500, and with
        // a car at 8000 gives -3000. The price was copied at selection, so the sold car is not
        // read again here.
        Pay(debt - currentCarPrice, isWeekly);
        return;
    }
    Pay(debt, isWeekly);
    // Reached only when no car is used. The local debt is still valid although Pay has already
    // closed the panel.
    engine::PlayerPrefs::SetFloat("DailySpend", engine::PlayerPrefs::GetFloat("DailySpend", 0.0f) + debt);
}

void NewTaxSystemPanel::Pay(float debt, bool isWeeklyDebt) {
    // Must come before Close, since disabling the panel empties taxManager.
    if (taxManager) taxManager->GetPayDebt(debt, isWeeklyDebt);
    Close();
}

void NewTaxSystemPanel::PayWeeklyDebtByAd() {
    currentCarPart = nullptr;
    // The callback holds its own reference because the panel closes below and OnDisable clears the
    // member, possibly before the ad reports back.
    engine::Ref<TaxManager> manager = taxManager;
    if (MaxAdManager* ads = MaxAdManager::Instance()) {
        // Only an earned reward clears the week; a refused or missing ad leaves the bill due.
        ads->ShowPayTaxAd([manager](bool rewarded) {
            if (!rewarded) {
                engine::Debug::Log("Pay-tax ad gave no reward; the bill stays due.");
                return;
            }
            // An amount of 0 with the weekly flag settles the week without asking for cash.
            if (manager) manager->GetPayDebt(0.0f, true);
        });
    } else {
        engine::Debug::LogWarning("No ad service; the bill stays due.");
    }
    Close();
}

void NewTaxSystemPanel::PostponeTax() {
    if (!taxManager) return;
    if (EventManager::BankManager.IsSet())
        if (BankManager* bank = EventManager::BankManager()) bank->SetApplyPercentageInterest();
    taxManager->tax.isFirstTaxDebtDelay = true;
    if (EventManager::TaxEvents.PayToTaxs.IsSet()) EventManager::TaxEvents.PayToTaxs.Invoke();
    calendar_ui::RequestSave();
    Close();
}

// Leaving by escape returns to the game like the close button; hiding alone
// would leave the UI on this panel with no HUD.
void NewTaxSystemPanel::Back() { Close(); }

void NewTaxSystemPanel::Close() { RaiseToGame(); }

// A selection left behind would send the next PayDebt into the car branch with a car picked during
// an earlier visit.
void NewTaxSystemPanel::OnDisable() {
    currentCarPart = nullptr;
    HVHelper::Show(ticIcon.get(), false);
    currentCarPrice = 0.0f;
    taxManager = nullptr;
    tax = nullptr;
}
