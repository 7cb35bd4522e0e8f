/*
 * Runs a bank credit from request to payoff. Request sets the debt and its instalment, CheckTax
 * puts the due part on the bill through the TaxEvents hub, and Pay takes it off the debt. The
 * state they share is totalPayment: above zero means that a credit is running.
 */
#include "core/bank/BankManager.h"

#include <algorithm>

#include "base/hub/HubServices.h"
#include "base/hub/TaxEvents.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "core/tax/TaxManager.h"
#include "engine/core/Log.h"
#include "online/GameAnalyticsEventManager.h"

void BankManager::OnEnable() { EventManager::BankManager.Set(this, [this] { return this; }); }

void BankManager::OnDisable() { EventManager::BankManager.Clear(this); }

bool BankManager::Requestable() const {
    // An open tax bill blocks a new credit just as remaining debt does. With no GetTaxs handler
    // set, debt alone decides.
    if (EventManager::TaxEvents.GetTaxs.IsSet()) {
        if (TaxManager::Tax* tax = EventManager::TaxEvents.GetTaxs(); tax && tax->HaveTax()) return false;
    }
    return !(totalPayment > 0.0f);
}

// interest is the whole sum to repay, not a rate: v = 1000 with interest = 1100 pays out 1000,
// owes 1100 and sets an instalment of 275.
void BankManager::Request(float v, float interest) {
    if (!Requestable()) return;
    requestTotalPayment = totalPayment = interest;
    nextPayment = interest * 0.25f;
    CashManager::AddCash(v, true);
    GameAnalyticsEventManager::OnClickCredit(v);
}

float BankManager::DueInstalment() const { return std::min(nextPayment, std::max(totalPayment, 0.0f)); }

void BankManager::CheckTax() {
    if (totalPayment > 0.0f && EventManager::TaxEvents.AddTax.IsSet())
        EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::Bank, DueInstalment());
}

// The amount comes from the bank's own state, not from the first argument: the due instalment for
// a weekly debt, otherwise the whole rest.
void BankManager::Pay(float, bool isWeeklyDebt) {
    totalPayment -= isWeeklyDebt ? DueInstalment() : totalPayment;
    // Float instalments can leave a residue of a fraction of a cent; that is no credit.
    if (totalPayment < 0.01f) {
        totalPayment = 0.0f;
        nextPayment = 0.0f;
        requestTotalPayment = 0.0f;
    }
}

void BankManager::SetApplyPercentageInterest() {
    totalPayment *= 1.4f;
    nextPayment = totalPayment * 0.25f;
}

void BankManager::Save(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("saving bank");
    if (!data) data = std::make_shared<BankDataSave>();
    // The casts drop the fraction, so 1250.75 is stored as 1250.
    data->nextPayment = (int)nextPayment;
    data->requestTotalPayment = (int)requestTotalPayment;
    data->totalPayment = (int)totalPayment;
    gameData.bankSave = data;
    engine::Debug::Log("saving bank is done");
    isWorkingData = false;
}

void BankManager::Load(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("loading bank");
    if (!gameData.bankSave) gameData.bankSave = std::make_shared<BankDataSave>();
    // data and the game data now share one record, so a later Save updates it in place.
    data = gameData.bankSave;
    requestTotalPayment = (float)data->requestTotalPayment;
    totalPayment = (float)data->totalPayment;
    nextPayment = (float)data->nextPayment;
    engine::Debug::Log("loading bank is done");
    isWorkingData = false;
}
