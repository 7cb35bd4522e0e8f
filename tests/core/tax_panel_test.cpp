/*
 * Opens the weekly tax panel on a made-up yard, bank and tax manager and checks what each way of
 * paying does to the debt, the cash and the day's spending. The panel gets a pointer to the
 * manager's own tax record, so a payment shows up there directly. Cars reach it through the yard's
 * callback and leave through the SellCar event, which the fixture answers by dropping the car.
 * Button states are worked out when the panel opens or a car is picked, so debt and cash must be
 * set before Init.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/hub/OfficeEvents.h"
#include "base/hub/TaxEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "core/money/CashCalls.h"
#include "ui/panels/NewTaxSystemPanel.h"
#include "online/MaxAdManager.h"
#include "support/AdsSupport.h"
#include "tax_support.h"

using namespace calendar_test;

namespace {

// A car with just a value and a model. It has no transform, so code that is given one must not
// rely on its place in the scene.
class FakeCar : public ICar {
public:
    explicit FakeCar(float value, std::string model) : data_(std::make_shared<CarData>()) {
        data_->marketValue = value;
        data_->model = std::move(model);
    }
    std::shared_ptr<CarData> GetCarData() const override { return data_; }
    void SetCarData(std::shared_ptr<CarData> data) override { data_ = std::move(data); }
    engine::Transform* GetTransform() const override { return nullptr; }

private:
    std::shared_ptr<CarData> data_;
};

class TaxPanelTest : public TaxWorld {
protected:
    void SetUp() override {
        TaxWorld::SetUp();
        auto* root = engine::CreateGameObject("Tax screen");
        auto* go = engine::CreateGameObject("Tax panel", root->transform());
        panel = go->AddComponent<NewTaxSystemPanel>();
        panel->playerCashTxt = Label("Cash");
        panel->totalDebtTxt = Label("Total");
        panel->weeklyDebtTxt = Label("Weekly");
        panel->payWeeklyDebtBtn = ButtonObject("PayWeek");
        panel->payAllDebtBtn = ButtonObject("PayAll");
        panel->payWeeklyDebtByAdBtn = ButtonObject("PayAd");
        panel->postponeTaxBtn = ButtonObject("Postpone");
        panel->postponeInfoPart = engine::CreateGameObject("PostponeInfo");
        panel->ticIcon = engine::CreateGameObject("Tick");
        for (int i = 0; i < 3; ++i)
            panel->carPartPanels.push_back(engine::CreateGameObject("Row")->AddComponent<PayTaxByCarPart>());
        // The list is built anew on each call, so cars added after Register show up at the next
        // Init. The order is that of the vector.
        yard.cars = [this] {
            std::vector<ICar*> out;
            for (auto& c : cars) out.push_back(c.get());
            return out;
        };
        yard.Register();
        // Erasing destroys the car inside the event, so whoever raises SellCar must have read what
        // it needs from the car by then. The pointers kept in sold are for comparing only, never
        // for dereferencing.
        EventManager::OfficeEvents.SellCar.Add(this, [this](ICar* car) {
            sold.push_back(car);
            std::erase_if(cars, [car](auto& c) { return c.get() == car; });
        });
        ads = engine::CreateGameObject("Ads")->AddComponent<MaxAdManager>();
    }
    // The any holds a pointer, not a copy of the tax, so Init has to cast to that same pointer
    // type.
    void OpenWithWeeklyDebt(float weekly, float cash) {
        taxes->tax.officeTax = weekly;
        CashManager::InitCash(cash);
        panel->Init(std::any(&taxes->tax));
    }
    bool Enabled(engine::Ref<engine::GameObject>& button) { return calendar_ui::IsInteractable(button.get()); }

    NewTaxSystemPanel* panel = nullptr;
    MaxAdManager* ads = nullptr;
    std::vector<std::unique_ptr<FakeCar>> cars;
    std::vector<ICar*> sold;
};

TEST_F(TaxPanelTest, OpeningShowsTheFiguresAndTheStrictButtonRule) {
    bank->totalPayment = 1000.0f;
    OpenWithWeeklyDebt(900.0f, 900.0f);
    EXPECT_FLOAT_EQ(panel->weeklyDebt, 900.0f);
    // The bank's 1000 plus the week's 900.
    EXPECT_FLOAT_EQ(panel->totalDebt, 1900.0f);
    EXPECT_FALSE(Enabled(panel->payWeeklyDebtBtn));  // cash must be strictly greater
    EXPECT_FALSE(Enabled(panel->payAllDebtBtn));
    EXPECT_EQ(Text(panel->weeklyDebtTxt.get()),
              engine::Localization::Get("taxPanelWeeklyDebt") + "\n" + calendar_ui::Money(900.0f));
    EXPECT_EQ(Text(panel->playerCashTxt.get()),
              engine::Localization::Get("taxPanelTotalPlayerMoney") + "\n" + calendar_ui::Money(0.0f));
    // 901 is the first whole sum above 900. The panel is opened again because the buttons follow
    // the cash as it was at Init.
    CashManager::InitCash(901.0f);
    panel->Init(std::any(&taxes->tax));
    EXPECT_TRUE(Enabled(panel->payWeeklyDebtBtn));
}

struct CarPayCase {
    float carValue;
    float cashAfter;
};
class CarPayTest : public TaxPanelTest, public ::testing::WithParamInterface<CarPayCase> {};

// The car's value is cut to whole money before it counts: 600.7 gives 600 + 500 - 900 = 200, not
// 200.7. A car worth more than the debt pays the rest out: 950 + 500 - 900 = 550.
TEST_P(CarPayTest, PayingWithACarCountsItsWholeValueAsCash) {
    cars.push_back(std::make_unique<FakeCar>(GetParam().carValue, "Sedan"));
    engine::PlayerPrefs::SetFloat("DailySpend", 0.0f);
    OpenWithWeeklyDebt(900.0f, 500.0f);
    EXPECT_FALSE(Enabled(panel->payWeeklyDebtBtn));
    panel->SelectCarPart(0);
    EXPECT_TRUE(Enabled(panel->payWeeklyDebtBtn));  // 900 <= value + 500
    // Taken before the payment, since PayDebt sells the car and empties the list.
    ICar* chosen = cars[0].get();
    panel->PayDebt(true);
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0], chosen);
    EXPECT_FLOAT_EQ(Cash(), GetParam().cashAfter);
    EXPECT_FALSE(taxes->tax.HaveTax());
    // A debt paid with a car does not count as spending, even where part of it came out of cash.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, CarPayTest,
                         ::testing::Values(CarPayCase{600.7f, 200.0f}, CarPayCase{950.0f, 550.0f}));

TEST_F(TaxPanelTest, PayingWithoutACarAddsTheDebtToTheDaysSpending) {
    OpenWithWeeklyDebt(900.0f, 1000.0f);
    panel->PayDebt(true);
    EXPECT_FLOAT_EQ(Cash(), 100.0f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend"), 900.0f);
}

// Rows take cars in yard order, not by price. With values 1000, 0, 100, 200 and 300 the third row
// gets the car worth 100, though dearer ones follow, and the car worth 0 still gets a row. Cars
// beyond the third are not offered.
TEST_F(TaxPanelTest, RowsOfferTheFirstCarsAndHideTheRest) {
    cars.push_back(std::make_unique<FakeCar>(1000.0f, "A"));
    OpenWithWeeklyDebt(900.0f, 0.0f);
    EXPECT_TRUE(panel->carPartPanels[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->carPartPanels[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->carPartPanels[0]->GetCarMarketPrice(), 1000.0f);
    for (int i = 0; i < 4; ++i) cars.push_back(std::make_unique<FakeCar>(100.0f * i, "B"));
    panel->Init(std::any(&taxes->tax));
    for (auto& row : panel->carPartPanels) EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(panel->carPartPanels[2]->GetIcar(), cars[2].get());
}

struct AdCase {
    bool ready;
    bool granted;
    bool cleared;
};
class AdPayTest : public TaxPanelTest, public ::testing::WithParamInterface<AdCase> {};

// A granted reward settles the week's tax and one bank instalment, 11000 - 2750 = 8250, and leaves
// the cash alone. The third case has a reward set up but no ad ready, so nothing may be cleared.
TEST_P(AdPayTest, OnlyAGrantedRewardClearsTheWeek) {
    const auto& c = GetParam();
    ads_support::Use(ads, c.ready, c.granted);
    bank->totalPayment = 11000.0f;
    bank->nextPayment = 2750.0f;
    OpenWithWeeklyDebt(900.0f, 100.0f);
    panel->PayWeeklyDebtByAd();
    // Holds in all three cases, so the type is set even when no ad is ready.
    EXPECT_EQ(ads->basicRewardAdType, MaxAdManager::BasicRewardAdType::PayWeeklyTax);
    EXPECT_EQ(taxes->tax.HaveTax(), !c.cleared);
    EXPECT_FLOAT_EQ(bank->totalPayment, c.cleared ? 8250.0f : 11000.0f);
    EXPECT_FLOAT_EQ(Cash(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, AdPayTest,
                         ::testing::Values(AdCase{true, true, true}, AdCase{true, false, false},
                                           AdCase{false, true, false}));

TEST_F(TaxPanelTest, ARewardThatArrivesAfterThePanelClosedStillPays) {
    // The last argument holds the ad's answer back until Finish, so the tax must still stand in
    // between: asking for the ad pays nothing.
    ads_support::Use(ads, true, true, true);
    OpenWithWeeklyDebt(900.0f, 0.0f);
    panel->PayWeeklyDebtByAd();
    EXPECT_TRUE(taxes->tax.HaveTax());
    ads_support::Finish(ads, true);
    EXPECT_FALSE(taxes->tax.HaveTax());
}

TEST_F(TaxPanelTest, PostponingOnceClearsTheWeekAndHidesTheButtonForGood) {
    bank->totalPayment = 11000.0f;
    OpenWithWeeklyDebt(900.0f, 0.0f);
    EXPECT_TRUE(panel->postponeTaxBtn->activeSelf());
    panel->PostponeTax();
    // The bank debt grows to 1.4 times 11000, and the next instalment is a quarter of the new
    // total, 15400 / 4 = 3850. The week's 900 is no longer due.
    EXPECT_FLOAT_EQ(bank->totalPayment, 15400.0f);
    EXPECT_FLOAT_EQ(bank->nextPayment, 3850.0f);
    EXPECT_FALSE(taxes->tax.HaveTax());
    EXPECT_TRUE(taxes->tax.isFirstTaxDebtDelay);
    taxes->Save(data);

    // A second manager loaded from the saved data stands for a later session; only the saved flag
    // can tell it that the postponement is used up.
    auto* reloaded = engine::CreateGameObject("Again")->AddComponent<TaxManager>();
    reloaded->Load(data);
    // A new debt is set so that the button can't be hidden merely because nothing is owed.
    reloaded->tax.officeTax = 500.0f;
    EventManager::TaxEvents.TaxManager.Set(reloaded, [reloaded] { return reloaded; });
    panel->Init(std::any(&reloaded->tax));
    EXPECT_FALSE(panel->postponeTaxBtn->activeSelf());
    EXPECT_FALSE(panel->postponeInfoPart->activeSelf());
}

}  // namespace
