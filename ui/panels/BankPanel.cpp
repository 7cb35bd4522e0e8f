/*
 * Runs the credit request screen from its welcome delay to the submitted request. Enabling the
 * panel starts a coroutine that asks the bank manager whether a request is possible and, if so,
 * sets maxCash. UpdateField checks the typed amount against that limit and stores the amount and
 * repayment, which RequestRoutine later hands to the manager.
 */
#include "ui/panels/BankPanel.h"

#include <charconv>
#include <cmath>

#include "base/helpers/HVHelper.h"
#include "base/hub/HubServices.h"
#include "core/bank/BankManager.h"
#include "core/money/CashCalls.h"
#include "core/time/CalendarUi.h"
#include "engine/core/Random.h"
#include "model/progression/TutorialManager.h"

namespace {
// The whole text must be one number: "12 000" stops at the space and is refused. The finite check
// is needed because from_chars also accepts "inf" and "nan".
std::optional<float> ParseAmount(const std::string& text) {
    float value = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

float BankPanel::Cash() const { return CashManager::cash ? CashManager::cash->cash : 0.0f; }

// Looks the manager up again while none is cached, so one registered after Start is still found.
// The result can be null, which callers test.
BankManager* BankPanel::Bank() {
    if (!bank && EventManager::BankManager.IsSet()) bank = EventManager::BankManager();
    return bank.get();
}

void BankPanel::Start() {
    if (EventManager::BankManager.IsSet()) bank = EventManager::BankManager();
}

void BankPanel::OnEnable() {
    HVHelper::Show(welcomePanel.get(), true);
    HVHelper::Show(mainPanel.get(), false);
    HVHelper::Show(waitPanel.get(), false);
    StartCoroutine(Welcome());
}

engine::Coroutine BankPanel::Welcome() {
    // A random value of 0.5 gives a wait of 1.3 seconds.
    co_await engine::WaitForSeconds(0.3f + engine::Random::value() * 2.0f);
    BankManager* manager = Bank();
    const bool requestable = manager && manager->Requestable();
    HVHelper::Show(requestPanel.get(), requestable);
    HVHelper::Show(haveBillPanel.get(), !requestable);
    HVHelper::Show(welcomePanel.get(), false);
    HVHelper::Show(mainPanel.get(), true);
    if (requestable) {
        // The limit is fixed here, so cash earned while the screen is open does not raise it until
        // the next enable.
        maxCash = GetMaxCash();
        calendar_ui::SetLabel(maxCashText.get(), calendar_ui::Money(5000.0f) + " - " + calendar_ui::Money(maxCash));
    }
}

float BankPanel::MaxCashFor(float cash) {
    // Cash of 4999 gives 5000, 30000 gives 60000, and 600000 is held at 1000000.
    if (cash < 5000.0f) return 5000.0f;
    return std::min(cash * 2.0f, 1000000.0f);
}

float BankPanel::GetMaxCash() const { return MaxCashFor(Cash()); }

void BankPanel::UpdateField() {
    const std::string text = calendar_ui::GetInputText(inputField.get());
    // A running tutorial is treated like an empty field, so no amount enables the button.
    std::optional<float> x = text.empty() || TutorialRunning() ? std::nullopt : ParseAmount(text);
    if (x && *x >= 5000.0f && *x <= maxCash) {
        calendar_ui::SetInteractable(requestButton.get(), true);
        requestValue = *x;
        // The repayment adds a tenth: 20000 becomes 22000, shown as a weekly 5500, a quarter of
        // it.
        requestInterest = *x + *x / 10.0f;
        calendar_ui::SetLabel(interestCashText.get(), calendar_ui::Money(requestInterest));
        calendar_ui::SetLabel(weekCashText.get(), calendar_ui::Money(requestInterest * 0.25f));
        return;
    }
    calendar_ui::SetInteractable(requestButton.get(), false);
    calendar_ui::SetLabel(interestCashText.get(), "-");
    calendar_ui::SetLabel(weekCashText.get(), "-");
}

void BankPanel::Request() {
    HVHelper::Show(waitPanel.get(), true);
    HVHelper::Show(waitPanelWaitBttn.get(), true);
    HVHelper::Show(waitPanelOKBttn.get(), false);
    StartCoroutine(RequestRoutine());
}

engine::Coroutine BankPanel::RequestRoutine() {
    co_await engine::WaitForSeconds(engine::Random::value() * 2.0f);
    HVHelper::Show(waitPanelWaitBttn.get(), false);
    HVHelper::Show(waitPanelOKBttn.get(), true);
    if (BankManager* manager = Bank()) manager->Request(requestValue, requestInterest);
    UpdateField();
}
