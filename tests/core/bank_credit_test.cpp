/*
 * Follows a bank credit from the amount typed into BankPanel to the last instalment taken by
 * BankManager. A request pays out cash and sets three amounts: the total agreed, what is still
 * owed, and a quarter of it as the weekly instalment. The calendar's Monday bill then collects the
 * instalments, and a running credit or a due bill blocks another request. The other tests cover
 * postponing, saving in whole units and the panel's screens, with the bank, the taxes and the save
 * data coming from the TaxWorld fixture.
 */
#include <gtest/gtest.h>

#include "base/hub/HubServices.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/UIEvents.h"
#include "ui/panels/BankPanel.h"
#include "core/money/CashCalls.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/TutorialManager.h"
#include "tax_support.h"

using namespace calendar_test;
using Info = TimeManager::DayInfo::InfoType;

namespace {

class BankTest : public TaxWorld {};

struct MaxCase {
    float cash, max;
};
class MaxCashTest : public ::testing::TestWithParam<MaxCase> {};

TEST_P(MaxCashTest, MaximumFollowsTheCash) { EXPECT_FLOAT_EQ(BankPanel::MaxCashFor(GetParam().cash), GetParam().max); }

// The maximum is twice the cash, with two limits: below 5000 in cash it stays at 5000, and it
// never passes 1000000. Hence 4999 gives 5000, 5000 jumps to 10000, and 600000 gives 1000000
// instead of 1200000.
INSTANTIATE_TEST_SUITE_P(Table, MaxCashTest,
                         ::testing::Values(MaxCase{0.0f, 5000.0f}, MaxCase{3000.0f, 5000.0f},
                                           MaxCase{4999.0f, 5000.0f}, MaxCase{5000.0f, 10000.0f},
                                           MaxCase{400000.0f, 800000.0f}, MaxCase{500000.0f, 1000000.0f},
                                           MaxCase{600000.0f, 1000000.0f}));

TEST_F(BankTest, ACreditPaysOutAndFourWeeklyPaymentsEndIt) {
    CashManager::InitCash(1000.0f);
    bank->Request(10000.0f, 11000.0f);
    EXPECT_FLOAT_EQ(Cash(), 11000.0f);
    EXPECT_FLOAT_EQ(bank->requestTotalPayment, 11000.0f);
    EXPECT_FLOAT_EQ(bank->totalPayment, 11000.0f);
    // A quarter of the 11000 owed, interest included, not of the 10000 paid out.
    EXPECT_FLOAT_EQ(bank->nextPayment, 2750.0f);
    EXPECT_EQ(GameAnalyticsEventManager::Count("UIEvents:Click_UI:Credit:"), 1);
    // The event reports the amount borrowed, without the interest.
    EXPECT_FLOAT_EQ(*GameAnalyticsEventManager::Events().back().value, 10000.0f);
    EXPECT_FALSE(bank->Requestable());

    bank->Request(5000.0f, 5500.0f);  // one credit at a time
    // A second request while one is running is ignored; otherwise the cash would be 16000.
    EXPECT_FLOAT_EQ(Cash(), 11000.0f);

    for (int week = 0; week < 4; ++week) {
        // The days are 8, 15, 22 and 29.
        Notice(8 + 7 * week, 1, Info::Day);  // the Monday bill carries the instalment and is collected
    }
    EXPECT_FLOAT_EQ(bank->totalPayment, 0.0f);
    EXPECT_FLOAT_EQ(bank->nextPayment, 0.0f);
    EXPECT_FLOAT_EQ(bank->requestTotalPayment, 0.0f);
    // 1000 + 10000 - 4 * 2750 = 0, so the instalments are the only money taken in these four
    // weeks.
    EXPECT_FLOAT_EQ(Cash(), 0.0f);
    EXPECT_TRUE(bank->Requestable());
}

// Saving cuts the amounts to whole numbers, so four instalments may not cover the debt. Here
// 5501.1 becomes 5501 and the quarter 1375.275 becomes 1375; four payments make 5500 and leave 1.
// That rest must be billed as 1, not as another 1375.
TEST_F(BankTest, TheLastInstalmentChargesOnlyWhatRemains) {
    CashManager::InitCash(100000.0f);
    bank->Request(5001.0f, 5001.0f * 1.1f);
    bank->Save(data);
    EXPECT_EQ(data.bankSave->requestTotalPayment, 5501);
    EXPECT_EQ(data.bankSave->nextPayment, 1375);

    auto* reloaded = engine::CreateGameObject("Bank again")->AddComponent<BankManager>();
    reloaded->Load(data);
    EXPECT_FLOAT_EQ(reloaded->totalPayment, 5501.0f);
    // With true, the amount passed in does not matter: each call takes off one stored instalment
    // even though 0 is given.
    for (int i = 0; i < 4; ++i) reloaded->Pay(0.0f, true);
    EXPECT_FLOAT_EQ(reloaded->totalPayment, 1.0f);
    EXPECT_FLOAT_EQ(reloaded->DueInstalment(), 1.0f);

    // Starting at -1 tells "no bank bill was sent" apart from a bill of zero.
    float billed = -1.0f;
    EventManager::TaxEvents.AddTax.Add(&billed, [&](TaxManager::TaxType type, float v) {
        if (type == TaxManager::TaxType::Bank) billed = v;
    });
    reloaded->CheckTax();
    EXPECT_FLOAT_EQ(billed, 1.0f);
    reloaded->Pay(1.0f, true);
    EXPECT_FLOAT_EQ(reloaded->totalPayment, 0.0f);
    // The agreed total is cleared together with the last of the debt, which is what ends the
    // credit.
    EXPECT_FLOAT_EQ(reloaded->requestTotalPayment, 0.0f);
}

struct PostponeCase {
    float remaining, after, instalment;
};
// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class PostponeInterestTest : public BankTest, public ::testing::WithParamInterface<PostponeCase> {};

TEST_P(PostponeInterestTest, PostponingRaisesTheRemainingTotalByFortyPercent) {
    const auto& c = GetParam();
    bank->totalPayment = c.remaining;
    bank->requestTotalPayment = 11000.0f;
    bank->SetApplyPercentageInterest();
    EXPECT_FLOAT_EQ(bank->totalPayment, c.after);
    EXPECT_FLOAT_EQ(bank->nextPayment, c.instalment);
    // Interest is added to the remaining debt only; the total agreed at the start is left as it
    // was.
    EXPECT_FLOAT_EQ(bank->requestTotalPayment, 11000.0f);
}

// 11000 * 1.4 = 15400, and a quarter of that is the new instalment of 3850. With nothing owed,
// everything stays at zero.
INSTANTIATE_TEST_SUITE_P(Table, PostponeInterestTest,
                         ::testing::Values(PostponeCase{11000.0f, 15400.0f, 3850.0f}, PostponeCase{0.0f, 0.0f, 0.0f}));

TEST_F(BankTest, PaymentsWithoutACreditLeaveItAtZeroAndFullPaymentsClearIt) {
    bank->Pay(900.0f, true);
    // The debt stops at zero and does not turn into a credit balance of -900.
    EXPECT_FLOAT_EQ(bank->totalPayment, 0.0f);
    bank->totalPayment = 8250.0f;
    bank->nextPayment = 2750.0f;
    bank->requestTotalPayment = 11000.0f;
    // With false the whole debt is settled, here 8250, although the amount passed in is 123.
    bank->Pay(123.0f, false);
    EXPECT_FLOAT_EQ(bank->totalPayment, 0.0f);
    EXPECT_FLOAT_EQ(bank->nextPayment, 0.0f);
}

TEST_F(BankTest, ADueBillBlocksANewCredit) {
    taxes->tax.officeTax = 10.0f;
    EXPECT_FALSE(bank->Requestable());
    taxes->tax.officeTax = 0.0f;
    taxes->tax.carTax = 10.0f;  // car tax alone is not a due bill
    EXPECT_TRUE(bank->Requestable());
}

TEST_F(BankTest, SaveAndLoadKeepWholeParts) {
    bank->requestTotalPayment = 5501.1f;
    bank->totalPayment = 4125.8f;
    bank->nextPayment = 1375.3f;
    engine::LogCapture logs;
    bank->Save(data);
    EXPECT_TRUE(logs.ContainsExact("saving bank"));
    EXPECT_TRUE(logs.ContainsExact("saving bank is done"));
    // The fraction is dropped, not rounded: 4125.8 is stored as 4125. Loading then replaces the
    // live amounts with the stored ones, so the fraction is gone for good.
    EXPECT_EQ(data.bankSave->totalPayment, 4125);
    bank->Load(data);
    EXPECT_TRUE(logs.ContainsExact("loading bank is done"));
    EXPECT_FLOAT_EQ(bank->totalPayment, 4125.0f);
    EXPECT_FLOAT_EQ(bank->nextPayment, 1375.0f);
    EXPECT_EQ(bank->DataID(), "Bank");
}

struct FieldCase {
    const char* text;
    bool tutorial;
    bool enabled;
};

// Runs the amount field on its own: the test fills in the few parts it needs and calls UpdateField
// itself, without opening the screen.
class BankPanelFieldTest : public TaxWorld, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(BankPanelFieldTest, TheRequestButtonAcceptsAmountsFromFiveThousandToTheMaximum) {
    const auto& c = GetParam();
    auto* tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    tutorial->isTutorial = c.tutorial;
    // Gives the panel a tutorial manager to ask, since a running tutorial disables the button even
    // for a valid amount.
    EventManager::TutorialManager.Set(tutorial, [tutorial] { return tutorial; });
    auto* panel = engine::CreateGameObject("Bank panel")->AddComponent<BankPanel>();
    panel->inputField = engine::CreateGameObject("Amount");
    panel->inputField->AddComponent<engine::InputField>();
    panel->requestButton = ButtonObject("Request");
    panel->interestCashText = Label("Interest");
    panel->weekCashText = Label("Week");
    panel->maxCash = 20000.0f;
    panel->inputField->GetComponent<engine::InputField>()->SetText(c.text);
    panel->UpdateField();
    EXPECT_EQ(calendar_ui::IsInteractable(panel->requestButton.get()), c.enabled);
    if (c.enabled) {
        // Parsed only for accepted input, because std::stof throws on text such as "" or "abc".
        const float x = std::stof(c.text);
        EXPECT_FLOAT_EQ(panel->requestValue, x);
        EXPECT_FLOAT_EQ(panel->requestInterest, x + x / 10.0f);
        EXPECT_EQ(Text(panel->interestCashText.get()), calendar_ui::Money(x + x / 10.0f));
        // For 5000 the total is 5500 and the weekly part 1375.
        EXPECT_EQ(Text(panel->weekCashText.get()), calendar_ui::Money((x + x / 10.0f) * 0.25f));
    } else {
        EXPECT_EQ(Text(panel->interestCashText.get()), "-");
        EXPECT_EQ(Text(panel->weekCashText.get()), "-");
    }
}

// Both ends of the range are allowed, so 5000 and 20000 pass while 4999 and 20001 fail. The last
// row is a valid amount refused because of the tutorial.
INSTANTIATE_TEST_SUITE_P(Table, BankPanelFieldTest,
                         ::testing::Values(FieldCase{"", false, false}, FieldCase{"abc", false, false},
                                           FieldCase{"12a", false, false}, FieldCase{"4999", false, false},
                                           FieldCase{"5000", false, true}, FieldCase{"20000", false, true},
                                           FieldCase{"20001", false, false}, FieldCase{"10000", true, false}));

TEST_F(BankTest, TheRequestScreenShowsTheFormOrTheBillNotice) {
    CashManager::InitCash(400000.0f);
    auto* go = engine::CreateGameObject("Bank screen");
    // Kept inactive while its parts are attached, so that they are all in place when activation
    // starts the welcome sequence.
    go->SetActive(false);
    auto* panel = go->AddComponent<BankPanel>();
    // Walks over the addresses of the members, so each slot gets an object of its own.
    for (auto* slot : {&panel->welcomePanel, &panel->mainPanel, &panel->requestPanel, &panel->waitPanel,
                       &panel->haveBillPanel, &panel->waitPanelWaitBttn, &panel->waitPanelOKBttn})
        *slot = engine::CreateGameObject("Part");
    panel->maxCashText = Label("Max");
    go->SetActive(true);
    EXPECT_TRUE(panel->welcomePanel->activeSelf());
    EXPECT_FALSE(panel->mainPanel->activeSelf());
    Frames(150);  // at most 2.3 s
    EXPECT_FALSE(panel->welcomePanel->activeSelf());
    EXPECT_TRUE(panel->mainPanel->activeSelf());
    EXPECT_TRUE(panel->requestPanel->activeSelf());
    EXPECT_FALSE(panel->haveBillPanel->activeSelf());
    // The upper figure is twice the 400000 in cash.
    EXPECT_EQ(Text(panel->maxCashText.get()), calendar_ui::Money(5000.0f) + " - " + calendar_ui::Money(800000.0f));

    // Stands in for typing: these are the two values UpdateField would set for 10000.
    panel->requestValue = 10000.0f;
    panel->requestInterest = 11000.0f;
    panel->Request();
    EXPECT_TRUE(panel->waitPanelWaitBttn->activeSelf());
    Frames(130);  // at most 2 s
    EXPECT_TRUE(panel->waitPanelOKBttn->activeSelf());
    EXPECT_FLOAT_EQ(bank->totalPayment, 11000.0f);
    EXPECT_FLOAT_EQ(Cash(), 410000.0f);

    // Switching off and on starts the screen from the beginning, which makes it choose again
    // between the form and the notice.
    go->SetActive(false);
    go->SetActive(true);
    Frames(150);
    EXPECT_FALSE(panel->requestPanel->activeSelf());
    EXPECT_TRUE(panel->haveBillPanel->activeSelf());  // a credit runs
}

}  // namespace
