/*
 * Checks the weekly tax cycle: amounts gather during the week, Sunday warns, and Monday moves them
 * into a bill that is either collected from the cash or left unpaid with the tax panel opened. The
 * tests feed amounts through the hub's AddTax, set the cash and send a day notice straight to the
 * manager. Cash is often set too low on purpose, because a collected bill is cleared and its
 * amounts could no longer be read. The later tests cover saving, loading, the sums of a bill and
 * the hub fields.
 */
#include <gtest/gtest.h>

#include "base/hub/TaxEvents.h"
#include "core/money/CashCalls.h"
#include "tax_support.h"

using namespace calendar_test;
using Info = TimeManager::DayInfo::InfoType;

namespace {

class WeeklyTaxTest : public TaxWorld {};

// Each trade adds 2 percent: 10000 gives 200 and 12000 gives 240, so 440 waits in noAddedCarTax
// until Monday moves it into the bill and resets the waiting amount.
TEST_F(WeeklyTaxTest, CarTradesAddTheirPercentOnTheNextMondayBill) {
    EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::Car, 10000.0f);
    EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::Car, 12000.0f);
    EXPECT_FLOAT_EQ(taxes->noAddedCarTax, 440.0f);
    // Without an office amount the bill would count as zero and be cleared; with it, 1440 is due
    // against a cash of 100.
    taxes->officeWeeklyTax = 1000.0f;
    CashManager::InitCash(100.0f);  // too little: the bill stays
    Notice(8, 1, Info::Day);
    EXPECT_FLOAT_EQ(taxes->tax.carTax, 440.0f);
    EXPECT_FLOAT_EQ(taxes->noAddedCarTax, 0.0f);
    EXPECT_EQ(panelsOpened, 1);
    EXPECT_EQ(lastBill, &taxes->tax);
}

TEST_F(WeeklyTaxTest, AWeekOfOnlyCarTaxIsCollectedAsZero) {
    EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::Car, 10000.0f);
    // The trade left 200 waiting, which this cash could pay, so the unchanged 1000 afterwards
    // shows that nothing was charged.
    CashManager::InitCash(1000.0f);
    Notice(8, 1, Info::Day);
    EXPECT_FLOAT_EQ(taxes->tax.carTax, 0.0f);  // cleared without charge
    EXPECT_FLOAT_EQ(Cash(), 1000.0f);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_NE(toasts[0].find(calendar_ui::Money(0.0f)), std::string::npos);
    EXPECT_EQ(panelsOpened, 0);
}

// totalDay counts from 1 and weekday runs from 1 for Monday to 7 for Sunday. Day 1 is a Monday
// without a bill; day 8 is the first one that bills.
struct DayCase {
    int totalDay, weekday;
    bool warned, billed;
};

class WeekCalendarTest : public TaxWorld, public ::testing::WithParamInterface<DayCase> {};

TEST_P(WeekCalendarTest, SundayWarnsAndMondayBillsFromTheSecondWeek) {
    const auto& c = GetParam();
    taxes->officeWeeklyTax = 100.0f;
    // Cash of 1 cannot cover the 100, so a billed amount stays in the bill and can be told from a
    // day that billed nothing.
    CashManager::InitCash(1.0f);
    Notice(c.totalDay, c.weekday, Info::Day);
    const std::string warning = engine::Localization::Get("weekly_payment_due_tomorrow");
    // The empty check must come first, since most rows may leave no toast to index; other toasts
    // are allowed on days without a warning.
    EXPECT_EQ(!toasts.empty() && toasts[0] == warning, c.warned);
    if (c.warned) {
        EXPECT_FLOAT_EQ(toastSeconds, 15.0f);
    }
    EXPECT_EQ(taxes->tax.officeTax > 0.0f, c.billed);
}

INSTANTIATE_TEST_SUITE_P(Table, WeekCalendarTest,
                         ::testing::Values(DayCase{1, 1, false, false}, DayCase{6, 6, false, false},
                                           DayCase{7, 7, true, false}, DayCase{8, 1, false, true},
                                           DayCase{9, 2, false, false}, DayCase{14, 7, true, false},
                                           DayCase{15, 1, false, true}));

// cashAfter equals cash when the bill is not collected: nothing is taken in part. The last table
// row shows that cash equal to the bill is enough, 25000 against 25000 leaving 0.
struct CollectCase {
    float bill, cash;
    bool collected;
    float cashAfter;
};

class CollectTest : public TaxWorld, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTest, TheBillIsCollectedWhenTheCashCoversIt) {
    const auto& c = GetParam();
    taxes->officeWeeklyTax = c.bill;
    CashManager::InitCash(c.cash);
    // A starting value other than zero shows that collecting adds to the day's spending: 10
    // becomes 25010 for a bill of 25000, and stays 10 when the bill is unpaid.
    engine::PlayerPrefs::SetFloat("DailySpend", 10.0f);
    Notice(8, 1, Info::Day);
    EXPECT_FLOAT_EQ(Cash(), c.cashAfter);
    EXPECT_EQ(panelsOpened, c.collected ? 0 : 1);
    EXPECT_EQ(taxes->tax.HaveTax(), !c.collected);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), c.collected ? 10.0f + c.bill : 10.0f);
    if (c.collected) {
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_NE(toasts[0].find(calendar_ui::Money(c.bill)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CollectTest,
                         ::testing::Values(CollectCase{25000.0f, 30000.0f, true, 5000.0f},
                                           CollectCase{25000.0f, 20000.0f, false, 20000.0f},
                                           CollectCase{25000.0f, 25000.0f, true, 0.0f}));

TEST_F(WeeklyTaxTest, EmployeeTaxIsBilledWhileAnEmployeeIsHired) {
    SetEmployee(true);
    // With no cash the first bill cannot be collected, so its 500 is still there on the second
    // Monday.
    CashManager::InitCash(0.0f);
    Notice(8, 1, Info::Day);
    EXPECT_EQ(taxes->tax.employeeTax, 500);
    SetEmployee(false);
    Notice(15, 1, Info::Day);
    EXPECT_EQ(taxes->tax.employeeTax, 500);  // unpaid amounts stay; no new employee tax
}

TEST_F(WeeklyTaxTest, TheCreditInstalmentIsReplacedNotAdded) {
    EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::Bank, 2750.0f);
    // The second call overwrites the first, so the result is 1000 and not 3750.
    EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::Bank, 1000.0f);
    EXPECT_FLOAT_EQ(taxes->tax.bankTax, 1000.0f);
    // Office and None amounts sent through AddTax change neither the office tax nor the waiting
    // car tax.
    EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::Office, 5000.0f);
    EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::None, 5000.0f);
    EXPECT_FLOAT_EQ(taxes->tax.officeTax, 0.0f);
    EXPECT_FLOAT_EQ(taxes->noAddedCarTax, 0.0f);
}

TEST_F(WeeklyTaxTest, ReloadingOnMondayWithAnUnpaidBillDoesNotBillTheWeekAgain) {
    taxes->officeWeeklyTax = 20000.0f;
    CashManager::InitCash(100.0f);
    Notice(8, 1, Info::Day);
    EXPECT_FLOAT_EQ(taxes->tax.officeTax, 20000.0f);
    taxes->Save(data);

    // Every pass loads what the pass before it saved, so a bill added again on load would grow
    // from 20000 to 40000 and beyond.
    for (int load = 0; load < 3; ++load) {
        auto* go = engine::CreateGameObject("Managers again");
        go->AddComponent<BankManager>();
        auto* reloaded = go->AddComponent<TaxManager>();
        reloaded->officeWeeklyTax = 20000.0f;
        reloaded->Load(data);
        // InitMe marks a load, unlike the Day notice that bills the week: it tries to collect the
        // existing bill but adds nothing to it.
        reloaded->TimeControl({TimeManager::Day::Monday, 8, 7.0f, Info::InitMe});
        EXPECT_FLOAT_EQ(reloaded->tax.officeTax, 20000.0f) << "load " << load;
        reloaded->Save(data);
        engine::Destroy(go);
        // Runs a frame after the destroy so that the old manager is gone before the next pass
        // creates another.
        Frames(1);
    }
    EXPECT_EQ(panelsOpened, 4);  // the first Monday, then one collection try per load
}

TEST_F(WeeklyTaxTest, ALoadedMondayBillIsCollectedOnceTheCashCoversIt) {
    data.taxSave->officeTax = 3000;
    taxes->Load(data);
    CashManager::InitCash(5000.0f);
    Notice(15, 1, Info::InitMe);
    EXPECT_FLOAT_EQ(Cash(), 2000.0f);
    EXPECT_FALSE(taxes->tax.HaveTax());
}

TEST_F(WeeklyTaxTest, TheSavedBillDropsFractionsAndReloads) {
    // The amounts sit just below the next whole number where possible, so truncation shows: 1000.9
    // is saved as 1000, where rounding would give 1001.
    taxes->tax.carTax = 248.6f;
    taxes->tax.officeTax = 1000.9f;
    taxes->tax.bankTax = 2750.5f;
    taxes->tax.employeeTax = 500;
    taxes->noAddedCarTax = 99.99f;
    taxes->tax.isFirstTaxDebtDelay = true;
    engine::LogCapture logs;
    taxes->Save(data);
    EXPECT_TRUE(logs.ContainsExact("Saving Tax!"));
    EXPECT_TRUE(logs.ContainsExact("Saving Tax is done"));
    EXPECT_EQ(data.taxSave->carTax, 248);
    EXPECT_EQ(data.taxSave->officeTax, 1000);
    EXPECT_EQ(data.taxSave->bankTax, 2750);
    EXPECT_EQ(data.taxSave->noAddedCarTax, 99);
    EXPECT_TRUE(data.taxSave->isFirstTaxDebtDelay);

    auto* reloaded = engine::CreateGameObject("Again")->AddComponent<TaxManager>();
    reloaded->Load(data);
    EXPECT_FLOAT_EQ(reloaded->tax.carTax, 248.0f);
    EXPECT_FLOAT_EQ(reloaded->noAddedCarTax, 99.0f);
    EXPECT_EQ(reloaded->tax.employeeTax, 500);
    EXPECT_TRUE(reloaded->tax.isFirstTaxDebtDelay);
}

TEST_F(WeeklyTaxTest, AmountsOfABill) {
    TaxManager::Tax bill;
    bill.carTax = 300.0f;
    EXPECT_FALSE(bill.HaveTax());  // car tax alone is never due
    EXPECT_FLOAT_EQ(bill.GetWeeklyTax(), 0.0f);
    bill.officeTax = 1000.0f;
    bill.bankTax = 2750.0f;
    bill.employeeTax = 500;
    // Once another amount is present the car tax counts too: 300 + 1000 + 2750 + 500 = 4550.
    EXPECT_FLOAT_EQ(bill.GetWeeklyTax(), 4550.0f);
    // The bill is a plain local object, so this total reaches GetAllDebt from the bank manager in
    // the scene; the sum is 12800.
    bank->totalPayment = 11000.0f;
    EXPECT_FLOAT_EQ(bill.GetAllDebt(), 11000.0f + 1000.0f + 300.0f + 500.0f);  // without the instalment
}

TEST_F(WeeklyTaxTest, LoadRegistersWithTheClockAndHubFieldsFollowEnable) {
    // The single listener comes from the Load call in the fixture's SetUp.
    EXPECT_EQ(clock->ListenerCount(), 1);
    taxes->Load(data);  // a second load does not register twice
    EXPECT_EQ(clock->ListenerCount(), 1);
    ASSERT_TRUE(EventManager::TaxEvents.GetTaxs.IsSet());
    EXPECT_EQ(EventManager::TaxEvents.GetTaxs(), &taxes->tax);
    taxes->SetEnabled(false);
    EXPECT_FALSE(EventManager::TaxEvents.TaxManager.IsSet());
    EXPECT_FALSE(EventManager::TaxEvents.AddTax.IsSet());
    EXPECT_FALSE(EventManager::TaxEvents.PayToTaxs.IsSet());
}

}  // namespace
