/*
 * Sets up a town scene with a clock, a bank, a tax manager and a fake yard, and listens on the
 * event hub so that a test can read what the player would be shown. SetUp subscribes first and
 * loads the managers last. A test then sets the weekly amounts and the cash, sends a day notice
 * and checks the bill, the recorded toasts and the panel openings.
 */
#pragma once
#include <string>
#include <vector>

#include "base/hub/HubNotices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "calendar_support.h"
#include "core/bank/BankManager.h"
#include "model/save/GameData.h"
#include "core/tax/TaxManager.h"
#include "support/FakeYard.h"
#include "time_support.h"
#include "ui/panels/BaseUIPanel.h"

namespace calendar_test {

// The clock and the tax and bank managers of a town scene, with the toasts
// and unpaid-tax panel openings recorded.
class TaxWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        clock = MakeClock();
        auto* go = engine::CreateGameObject("Managers");
        bank = go->AddComponent<BankManager>();
        taxes = go->AddComponent<TaxManager>();
        // With no office tax by default, a bill holds just what the test puts in; the 500 for an
        // employee counts while one is hired.
        taxes->officeWeeklyTax = 0.0f;
        taxes->employeeWeeklyTax = 500;
        EventManager::NewNotification.Add(this, [this](std::string text, float seconds) {
            toasts.push_back(text);
            toastSeconds = seconds;
        });
        EventManager::UIEvents.OnOpenNewTaxSystemPanel.Add(this,
                                                           [this](BaseUIPanel::PanelID id, TaxManager::Tax* bill) {
                                                               EXPECT_EQ(id, BaseUIPanel::PanelID::NewTaxSystemPanel);
                                                               lastBill = bill;
                                                               ++panelsOpened;
                                                           });
        taxes->Load(data);
        bank->Load(data);
    }
    // Calls the tax manager directly instead of going through the clock, so a test can pair any
    // total day with any weekday.
    void Notice(int totalDay, int weekday, TimeManager::DayInfo::InfoType type) {
        taxes->TimeControl({TimeManager::Day(weekday), totalDay, 7.0f, type});
    }
    void SetEmployee(bool hired) {
        yard.employee = hired;
        yard.Register();
    }

    GameData data;
    TimeManager* clock = nullptr;
    BankManager* bank = nullptr;
    TaxManager* taxes = nullptr;
    std::vector<std::string> toasts;
    float toastSeconds = 0.0f;
    int panelsOpened = 0;
    TaxManager::Tax* lastBill = nullptr;
    FakeYard yard;
};

}  // namespace calendar_test
