/*
 * Keeps the player's weekly bill of bank, car, office and employee amounts, and collects it. Car
 * tax gathers in noAddedCarTax during the week; on Monday TimeControl has SetTax move it into the
 * bill with the fixed amounts, then TakeTaxDebtOfPlayer pays from cash or opens the tax panel.
 * Paying clears the bill, and an unpaid bill stays and grows the next week. Load registers with
 * the clock and restores the amounts that Save stored.
 */
#include "core/tax/TaxManager.h"

#include "base/helpers/HVHelper.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "core/economy/DataContainer.h"
#include "core/economy/EconomyData.h"
#include "core/bank/BankManager.h"
#include "model/office/IOfficeYard.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "core/time/CalendarUi.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"

// Takes the bank's whole totalPayment, not the bankTax of the current bill, so it can differ from
// what the weekly collection asks for. Without a registered bank that share is 0.
float TaxManager::Tax::GetAllDebt() const {
    float credit = 0.0f;
    if (EventManager::BankManager.IsSet())
        if (BankManager* bank = EventManager::BankManager()) credit = bank->totalPayment;
    return credit + officeTax + carTax + (float)employeeTax;
}

void TaxManager::Awake() {
    if (auto economy = EconomyData::Instance()) {
        employeeWeeklyTax = (int)economy->employeeTax;
        officeWeeklyTax = economy->officeWeeklyTax;
    }
}

void TaxManager::OnEnable() {
    bankManager = GetComponent<BankManager>();
    // The getters hand out pointers to this object and its live bill, not copies. OnDisable must
    // take back each of these registrations.
    EventManager::TaxEvents.TaxManager.Set(this, [this] { return this; });
    EventManager::TaxEvents.GetTaxs.Set(this, [this] { return &tax; });
    EventManager::TaxEvents.AddTax.Add(this, &TaxManager::AddTax);
    EventManager::TaxEvents.PayToTaxs.Add(this, &TaxManager::PayToAllText);
}

void TaxManager::OnDisable() {
    EventManager::TaxEvents.TaxManager.Clear(this);
    EventManager::TaxEvents.GetTaxs.Clear(this);
    EventManager::TaxEvents.AddTax.Remove(this, &TaxManager::AddTax);
    EventManager::TaxEvents.PayToTaxs.Remove(this, &TaxManager::PayToAllText);
}

// The day registration is made in Load, not OnEnable, so it outlasts a disable and ends here.
void TaxManager::OnDestroy() {
    if (timeManager) timeManager->UnregisterOnDay(this);
}

// A bank amount replaces the old one, while car amounts add up. For cars v is the sum being taxed:
// at a ratio of 5, a v of 20000 adds 1000. Office and None change nothing, as SetTax adds the
// office amount itself.
void TaxManager::AddTax(TaxType type, float v) {
    switch (type) {
        case TaxType::Bank: tax.bankTax = v; break;
        case TaxType::Car: noAddedCarTax += carPercentileTax * v / 100.0f; break;
        case TaxType::Office:
        case TaxType::None: break;
    }
}

void TaxManager::UpdateTaxMarks() {
    if (!taxPanel) return;
    const bool due = tax.HaveTax();
    taxPanel->SetActive(due);
    if (taxPanelDrive) taxPanelDrive->SetActive(due);
}

// Clears the bill but not noAddedCarTax, so car tax gathered since the last Monday still reaches
// the next bill.
void TaxManager::PayToAllText() {
    tax.carTax = 0.0f;
    tax.officeTax = 0.0f;
    tax.bankTax = 0.0f;
    tax.employeeTax = 0;
    if (taxPanel) taxPanel->SetActive(false);
    if (taxPanelDrive) taxPanelDrive->SetActive(false);
}

void TaxManager::GetPayDebt(float debt, bool isWeeklyDebt) { PayDebt(debt, isWeeklyDebt); }

// Amounts are added to what is still unpaid: an office tax of 100 left unpaid for one week stands
// at 200 after the next bill. noAddedCarTax is emptied once moved, so the same car tax is not
// billed twice.
void TaxManager::SetTax() {
    if (bankManager) bankManager->CheckTax();
    tax.officeTax += officeWeeklyTax;
    tax.carTax += noAddedCarTax;
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard && yard->HasEmployee()) tax.employeeTax += employeeWeeklyTax;
    noAddedCarTax = 0.0f;
    UpdateTaxMarks();
}

void TaxManager::TakeTaxDebtOfPlayer() {
    // Worked out before PayDebt, which sets the bill to zero; the notice and DailySpend below
    // still need the sum.
    const float debt = tax.HaveTax() ? tax.bankTax + (tax.officeTax + tax.carTax) + (float)tax.employeeTax : 0.0f;
    if (CashManager::CheckCash(debt)) {
        PayDebt(debt, true);
        if (EventManager::NewNotification.IsSet()) {
            std::string text = HVHelper::GetLocalize("weekly_payment_collected");
            const std::string money = calendar_ui::Money(debt);
            // A translation without the {0} mark gets the sum added at its end.
            if (auto at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, money);
            else
                text += " " + money;
            EventManager::NewNotification.Invoke(text, 15.0f);
        }
        engine::PlayerPrefs::SetFloat("DailySpend", engine::PlayerPrefs::GetFloat("DailySpend", 0.0f) + debt);
    } else if (EventManager::UIEvents.OnOpenNewTaxSystemPanel.IsSet()) {
        EventManager::UIEvents.OnOpenNewTaxSystemPanel.Invoke(hub::PanelID::NewTaxSystemPanel, &tax);
    }
}

// Checks the cash itself because GetPayDebt calls it without a check. With too little cash nothing
// changes: the bill stays and no save is requested.
void TaxManager::PayDebt(float debt, bool isWeeklyDebt) {
    if (!CashManager::CheckCash(debt)) return;
    PayToAllText();
    CashManager::AddCash(-debt, true);
    if (bankManager) bankManager->Pay(debt, isWeeklyDebt);
    calendar_ui::RequestSave();
}

void TaxManager::TimeControl(TimeManagerDayInfo info) {
    using Info = TimeManagerDayInfo::InfoType;
    // Nothing is billed before day 7. Sunday only gives notice, and lastBilledDay stops a repeated
    // event for the same Monday from billing twice.
    if (info.infoType == Info::Day && info.totalDay >= 7) {
        if (info.day == TimeManagerDay::Sunday) {
            if (EventManager::NewNotification.IsSet())
                EventManager::NewNotification.Invoke(HVHelper::GetLocalize("weekly_payment_due_tomorrow"), 15.0f);
        } else if (info.day == TimeManagerDay::Monday && lastBilledDay != info.totalDay) {
            lastBilledDay = info.totalDay;
            SetTax();
            TakeTaxDebtOfPlayer();
        }
    }
    UpdateTaxMarks();
    // A game loaded on a Monday already carries that Monday's bill: try to
    // collect it again, but never bill the week a second time.
    if (info.infoType == Info::InitMe && info.day == TimeManagerDay::Monday && info.totalDay >= 7 && tax.HaveTax()) {
        // Marks this Monday as billed, so a Day event for the same day that follows the load does
        // not add the week again.
        lastBilledDay = info.totalDay;
        TakeTaxDebtOfPlayer();
    }
}

void TaxManager::Save(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("Saving Tax!");
    if (!data) data = std::make_shared<TaxDataSave>();
    TaxDataSave& record = *data;
    // The cast drops fractions: a car tax of 12.9 is saved as 12.
    record.bankTax = (int)tax.bankTax;
    record.carTax = (int)tax.carTax;
    record.officeTax = (int)tax.officeTax;
    record.noAddedCarTax = (int)noAddedCarTax;
    record.employeeTax = tax.employeeTax;
    record.isFirstTaxDebtDelay = tax.isFirstTaxDebtDelay;
    gameData.taxSave = data;
    engine::Debug::Log("Saving Tax is done");
    isWorkingData = false;
}

// Without a tax record a new one is put into gameData, so data is set from here on. Both share
// that record, and Save later writes into the same object.
void TaxManager::Load(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("Loading Tax");
    if (EventManager::TimeEvents.TimeManager.IsSet()) {
        if (TimeManager* clock = EventManager::TimeEvents.TimeManager()) {
            clock->RegisterOnDay(this);
            timeManager = clock;
        }
    }
    if (!dataContainer && engine::Resources::Exists(DataContainer::kResourcePath))
        dataContainer = engine::Resources::Load<DataContainer>(DataContainer::kResourcePath);
    if (dataContainer) carPercentileTax = dataContainer->taxConfig.carTaxRatio;
    if (!gameData.taxSave) gameData.taxSave = std::make_shared<TaxDataSave>();
    data = gameData.taxSave;
    tax.bankTax = (float)data->bankTax;
    tax.employeeTax = data->employeeTax;
    tax.isFirstTaxDebtDelay = data->isFirstTaxDebtDelay;
    tax.carTax = (float)data->carTax;
    tax.officeTax = (float)data->officeTax;
    noAddedCarTax = (float)data->noAddedCarTax;
    engine::Debug::Log("Loading Tax is done");
    isWorkingData = false;
}
