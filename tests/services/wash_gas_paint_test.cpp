// The car wash, the gas station and the paint booth.
#include <gtest/gtest.h>

#include "ServiceWorld.h"
#include "base/helpers/HVFormat.h"
#include "base/hub/HubAds.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/progression/Skill.h"
#include "services/GasStationArea.h"
#include "services/PaintArea.h"
#include "services/WashArea.h"
#include "support/FakeYard.h"
#include "core/money/CashCalls.h"

namespace servicetest {
namespace {

// Builds the panel on a child of a "<name>Root" object, so a test that wants the whole panel gone
// destroys panel->transform()->parent()->gameObject(), not just the panel's own object. No widgets
// are attached here; a test sets the ones it wants to read before it calls Init.
template <class P>
P* MakePanel(const char* name) {
    auto* root = engine::CreateGameObject(std::string(name) + "Root");
    return engine::CreateGameObject(name, root->transform())->AddComponent<P>();
}

// ---------------------------------------------------------------- wash

class Wash : public ServiceWorld {
protected:
    // Both skills are new and not unlocked, so a test starts at the full price and the longer wash
    // unless it calls Unlock itself.
    WashArea* Area() {
        auto* a = MakeArea<WashArea>("Wash");
        a->speedSkill = std::make_shared<Skill>();
        a->priceSkill = std::make_shared<Skill>();
        return a;
    }
    // The dirt on the car's body, on a 0 to 1 scale. The record's dirtyValue runs to 100 instead,
    // so a car made with 0.6 has 60 in its record. The two are read separately because they differ
    // while a wash runs.
    float Shown(BaseCar* car) { return car->CarContainer()->carDirtSystem._dirtValue; }
};

TEST_F(Wash, DirtFallsSteadilyAndTheRecordIsCleanOnlyAtTheEnd) {
    WashArea* wash = Area();
    BaseCar* car = Car(0, 0, 0.6f);
    Enter(wash, car);
    wash->InteractArea();
    ASSERT_EQ(Opened(UIEvents::PanelID::WashPanel), 1);
    auto* panel = MakePanel<WashPanel>("WashPanel");
    panel->Init(PanelData(wash));
    panel->ClickWash();
    EXPECT_EQ(State(car), ID::Wash);
    EXPECT_FLOAT_EQ(wash->washFinishTime, 120);  // the longer wash until the skill is learned
    // Shortens the running wash so that the halfway point is easy to check. One unit of wash time
    // takes 10 seconds here: 400 s is 40 of 80 units, and the shown dirt drops from 0.6 to 0.3.
    wash->washFinishTime = 80;
    Seconds(400, 0.1f);
    EXPECT_NEAR(Shown(car), 0.3f, 0.005f);
    // The record still holds the full 60 at half time. Writing it during the wash would make a
    // half-done wash count in the saved data.
    EXPECT_FLOAT_EQ(car->GetCarData()->dirtyValue, 60);
    // One second more than the other half, so that rounding over thousands of 0.1 s steps cannot
    // leave the wash just short of its end.
    Seconds(401, 0.1f);
    EXPECT_FALSE(wash->isWash);
    EXPECT_FLOAT_EQ(car->GetCarData()->dirtyValue, 0);
    EXPECT_EQ(State(car), ID::Idle);
    EXPECT_FALSE(wash->currentCar);
}

TEST_F(Wash, TheLearnedSpeedSkillGivesTheShorterWash) {
    // The pairs come in both orders on purpose: the learned skill gives the smaller of the two
    // numbers and the unlearned one the larger, whichever argument holds it. With 120, 80 and
    // learned, the result is 80.
    const struct {
        float low, high;
        bool learned;
        float length;
    } cases[] = {{80, 120, false, 120}, {80, 120, true, 80}, {120, 80, true, 80}, {120, 80, false, 120}};
    for (auto c : cases) EXPECT_FLOAT_EQ(WashArea::FinishTime(c.low, c.high, c.learned), c.length);
}

TEST_F(Wash, PriceIsTheSameShownAndChargedHoweverOftenOpened) {
    struct Case {
        bool learned;
        CarData::CarLevel level;
        float price;
    };
    // The learned skill takes a fifth off: 40 becomes 32 for a Mid car. The last case checks that
    // the car's level counts as well, with 48 for a High one.
    for (const Case c : {Case{false, CarData::CarLevel::Mid, 40}, Case{true, CarData::CarLevel::Mid, 32},
                         Case{true, CarData::CarLevel::High, 48}}) {
        WashArea* wash = Area();
        if (c.learned) wash->priceSkill->Unlock();
        BaseCar* car = Car(0, 0, 0.5f);
        car->GetCarData()->level = c.level;
        CashManager::InitCash(1000);
        Enter(wash, car);
        wash->InteractArea();
        auto* panel = MakePanel<WashPanel>("WashPanel");
        panel->washPriceText = engine::CreateGameObject("Price")->AddComponent<engine::Text>();
        // Opening three times catches a discount applied to an already discounted price, which
        // would go 32, 25.6, 20.48 instead of staying at 32.
        for (int i = 0; i < 3; ++i) panel->Init(PanelData(wash));
        EXPECT_EQ(panel->washPriceText->text, HVHelper::Bold(HVHelper::GetFormatWithDollar(c.price)));
        panel->ClickWash();
        // The charge must equal the text checked above, and the car's expenses grow by the same
        // amount: for the second case 968 is left in cash and 32 is booked on the car.
        EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000 - c.price);
        EXPECT_FLOAT_EQ(car->GetCarData()->expenseIncurred, c.price);
        // Each case builds its own area, car and panel, so the old ones go before the next starts.
        // The panel goes by its parent because MakePanel nests it.
        engine::Destroy(wash->gameObject());
        engine::Destroy(car->gameObject());
        engine::Destroy(panel->transform()->parent()->gameObject());
        Seconds(0.02f);
    }
}

TEST_F(Wash, ProgressIsKeptAcrossReopenAndTheNightKeepsItRunning) {
    WashArea* wash = Area();
    wash->employee = engine::CreateGameObject("Washer");
    auto* brush = engine::CreateGameObject("Brush")->AddComponent<WorkAnimator>();
    wash->rotateObject1 = brush;
    BaseCar* car = Car(0, 0, 0.8f);
    Enter(wash, car);
    wash->InteractArea();
    auto* panel = MakePanel<WashPanel>("WashPanel");
    panel->totalWashText = engine::CreateGameObject("Total")->AddComponent<engine::Text>();
    panel->totalRepairButton = engine::CreateGameObject("Progress");
    panel->Init(PanelData(wash));
    panel->ClickWash();
    // 300 s is 30 units of the 120 unit wash, a quarter, which is where the 25 in the text further
    // down comes from.
    Seconds(300, 0.1f);
    panel->Close();
    // The panel is already closed when night comes at 21 o'clock. The brush must still turn, so
    // neither closing the panel nor the change to night may stop a wash under way.
    wash->TimeControl({TimeManagerDay::Monday, 1, 21, TimeManagerDayInfo::InfoType::Night});
    EXPECT_TRUE(brush->work);
    Seconds(0.1f, 0.1f);
    wash->InteractArea();  // back to look
    // Opened counts over the whole test: one for the first visit and one for this return to a wash
    // that is still running.
    EXPECT_EQ(Opened(UIEvents::PanelID::WashPanel), 2);
    panel->Init(PanelData(wash));
    // Another short step after Init before the text is read. By now 30.02 of 120 units are done,
    // which still shows as 25.
    Seconds(0.1f, 0.1f);
    EXPECT_TRUE(panel->totalRepairButton->activeSelf());
    EXPECT_EQ(panel->totalWashText->text, HVHelper::Bold("%25"));
    EXPECT_TRUE(wash->isWash);
}

TEST_F(Wash, RefusesACleanCarAndThePremiumWashClosesThePanel) {
    WashArea* wash = Area();
    Seconds(0.02f);
    // With no dirt there is nothing to wash, so InteractArea answers with the "car_not_usable"
    // message. The car then leaves, so that the dirty one can take its place in the same area.
    BaseCar* clean = Car(0, 0, 0);
    Enter(wash, clean);
    wash->InteractArea();
    EXPECT_EQ(LastInfo(), engine::Localization::Get("car_not_usable"));
    Leave(wash, clean);
    BaseCar* car = Car(0, 0, 0.4f);
    Enter(wash, car);
    wash->InteractArea();
    Save().hvCoin = 3;
    auto* panel = MakePanel<WashPanel>("WashPanel");
    panel->hvPaymentInfo.washAmount = 2;
    panel->Init(PanelData(wash));
    std::vector<hub::InterstitialAdType> ads;
    // Listens before the click so that an ad raised during the click itself is caught too. The
    // list keeps every ad, which lets the test tell one from several.
    EventManager::OnShowInterstitialAd.Add(this, [&](hub::InterstitialAdType t) { ads.push_back(t); });
    panel->ClickWashWithHVCoin();
    EXPECT_EQ(Save().hvCoin, 1);
    // No time has passed since the click: the premium wash cleans the record at once. It costs 2
    // of the 3 coins and no cash, so the car's expenses stay at 0.
    EXPECT_FLOAT_EQ(car->GetCarData()->dirtyValue, 0);
    EXPECT_FLOAT_EQ(car->GetCarData()->expenseIncurred, 0);
    Seconds(0.02f);
    EXPECT_FALSE(panel->IsShown());
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0], hub::InterstitialAdType::CarWash);
}

TEST_F(Wash, APaidWashGoesOnAfterSaveAndLoad) {
    WashArea* wash = Area();
    BaseCar* car = Car(0, 0, 0.6f);
    Enter(wash, car);
    wash->InteractArea();
    auto* panel = MakePanel<WashPanel>("WashPanel");
    panel->Init(PanelData(wash));
    panel->ClickWash();
    Seconds(600, 0.1f);  // half of 120 units
    // The pause is what stores the wash. It has to come before the area is destroyed, as the new
    // area has no other link to the old one's progress.
    wash->OnApplicationPause(true);
    const float doneBefore = wash->washTime;
    // The next start: a new area, the car back from the save with its old dirt.
    engine::Destroy(wash->gameObject());
    engine::Destroy(panel->transform()->parent()->gameObject());
    Seconds(0.02f);
    // Puts the car back to how a load would leave it: idle, and with the shown dirt taken from the
    // record again, since the half-done wash had already lowered it.
    car->SetState(ID::Idle);
    car->CarContainer()->carDirtSystem.RestoreDirtyValue();
    WashArea* again = Area();
    // The new area gets no Enter call for this car. The yard lists it instead, and must be
    // registered before the day event below, on which the wash is expected to resume. The fake
    // takes itself off the hub when it goes out of scope.
    FakeYard yard;
    yard.cars = [car] { return std::vector<ICar*>{car}; };
    yard.Register();
    Seconds(0.02f);
    EventManager::TimeEvents.OnDayCycleCompleted(9);
    EXPECT_TRUE(again->isWash);
    EXPECT_NEAR(again->washTime, doneBefore, 0.2f);
    // About 60 units are left, which is 600 s; the extra 20 s cover the 0.2 tolerance above.
    Seconds(620, 0.1f);
    EXPECT_FALSE(again->isWash);
    EXPECT_FLOAT_EQ(car->GetCarData()->dirtyValue, 0);
    // The saved entry must go once the wash ends, or a later start could find a wash that is
    // already done.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(WashArea::kSavedCarKey));
}

// ---------------------------------------------------------------- gas

class Gas : public ServiceWorld {
protected:
    // Hands the area and the car back through the reference parameters and returns a panel that is
    // already initialised. The fuel is set on both the vehicle and the car's record so that they
    // agree at the start. Anything Init should see must therefore be set up without this helper.
    GasStationPanel* Open(GasStationArea*& area, BaseCar*& car, float fuel) {
        area = MakeArea<GasStationArea>("Pump");
        area->priceSkill = std::make_shared<Skill>();
        car = Car();
        Vehicle(car)->fuel = fuel;
        car->GetCarData()->fuelValue = fuel;
        Enter(area, car);
        area->InteractArea();
        auto* panel = MakePanel<GasStationPanel>("GasPanel");
        panel->Init(PanelData(area));
        return panel;
    }
};

TEST_F(Gas, CostIsPerLitreWhateverTheFrameRate) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        GasStationArea* area = nullptr;
        BaseCar* car = nullptr;
        GasStationPanel* panel = Open(area, car, 20);
        CashManager::InitCash(1000);
        EXPECT_EQ(State(car), ID::Fuel);
        panel->AddGas();
        // Five seconds should give 10 litres at each frame rate, so 2 litres a second. The 0.2
        // tolerance leaves room for a frame more or less, while the cost is compared with the
        // litres really added, to a cent.
        Seconds(5, 1.0f / fps);
        panel->UpGas();
        const float litres = Vehicle(car)->fuel - 20;
        EXPECT_NEAR(litres, 10, 0.2f) << fps;
        EXPECT_NEAR(1000 - CashManager::cash->cash, litres * 2, 1e-2f) << fps;
        EXPECT_NEAR(car->GetCarData()->expenseIncurred, litres * 2, 1e-2f) << fps;
        EXPECT_FLOAT_EQ(car->GetCarData()->fuelValue, Vehicle(car)->fuel) << fps;
        panel->Close();
        EXPECT_EQ(State(car), ID::Idle);
        engine::Destroy(area->gameObject());
        engine::Destroy(car->gameObject());
        Seconds(0.02f);
    }
}

TEST_F(Gas, PaysOnlyForTheLitresTheCashCovers) {
    GasStationArea* area = nullptr;
    BaseCar* car = nullptr;
    GasStationPanel* panel = Open(area, car, 20);
    CashManager::InitCash(7);  // 3.5 litres at 2
    panel->AddGas();
    // Five seconds would add 10 litres, but 7 in cash at 2 a litre buys 3.5, so the tank ends at
    // 23.5. UpGas is not called: filling has to stop by itself when the money is gone.
    Seconds(5);
    EXPECT_NEAR(Vehicle(car)->fuel, 23.5f, 1e-3f);
    EXPECT_NEAR(CashManager::cash->cash, 0, 1e-3f);
    EXPECT_FALSE(panel->addingGas);
}

TEST_F(Gas, FillingFromNinetyNineNineStopsAtAHundredWithOneEvent) {
    int events = 0;
    // Registered before Open, so the count of one covers opening the panel and filling together.
    EventManager::UIEvents.OpenGasStationPanel.Add(this, [&] { ++events; });
    GasStationArea* area = nullptr;
    BaseCar* car = nullptr;
    GasStationPanel* panel = Open(area, car, 99.9f);
    panel->AddGas();
    // One 0.1 s frame adds 0.2 litres, which would take 99.9 to 100.1. The tank must be cut off at
    // 100 and only the 0.1 litre that fitted paid for, 0.2 in cash. The remaining frames must not
    // raise the event again.
    Seconds(0.5f, 0.1f);  // a long frame would overshoot
    EXPECT_FLOAT_EQ(Vehicle(car)->fuel, 100);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(panel->addingGas);
    EXPECT_NEAR(100000 - CashManager::cash->cash, 0.2f, 1e-2f);
}

TEST_F(Gas, PremiumFillIsOfferedOnlyWhileATankHasRoom) {
    struct Case {
        float fuel;
        bool offered;
    };
    // 99.999 counts as full, so a rounding remainder in the tank cannot sell a fill that adds
    // nothing.
    for (const Case c : {Case{100, false}, Case{99.999f, false}, Case{50, true}}) {
        Save().hvCoin = 5;
        GasStationArea* area = nullptr;
        BaseCar* car = nullptr;
        car = nullptr;
        // The steps of Open are repeated here because the nitro capacity and the button must be in
        // place before Init runs.
        area = MakeArea<GasStationArea>("Pump");
        car = Car();
        Vehicle(car)->fuel = c.fuel;
        car->GetCarData()->nosCapacity = 0;  // no nitro tank to fill
        Enter(area, car);
        area->InteractArea();
        auto* panel = MakePanel<GasStationPanel>("GasPanel");
        panel->hvPaymentButton = engine::CreateGameObject("Premium")->AddComponent<engine::Button>();
        panel->Init(PanelData(area));
        EXPECT_EQ(panel->hvPaymentButton->interactable, c.offered) << c.fuel;
        // Called even when the button is disabled: the handler itself must refuse, leaving the 5
        // coins and the fuel untouched. After a real fill the button goes off too, as no room is
        // left.
        panel->FuelWithHVCoin();
        EXPECT_EQ(Save().hvCoin, c.offered ? 5 - panel->hvPaymentInfo.fuelAmount : 5) << c.fuel;
        EXPECT_FLOAT_EQ(Vehicle(car)->fuel, c.offered ? 100 : c.fuel);
        EXPECT_FALSE(panel->hvPaymentButton->interactable);
        engine::Destroy(area->gameObject());
        engine::Destroy(car->gameObject());
        Seconds(0.02f);
    }
}

TEST_F(Gas, NeedleAndPrices) {
    EXPECT_FLOAT_EQ(GasStationPanel::NeedleAngle(50, 100), -69);
    // A capacity of 0 must give a resting needle rather than a division by zero.
    EXPECT_FLOAT_EQ(GasStationPanel::NeedleAngle(3, 0), 0);  // no nitro tank
    auto* area = MakeArea<GasStationArea>("Pump");
    area->priceSkill = std::make_shared<Skill>();
    EXPECT_FLOAT_EQ(area->GetGasPrice(), 2);
    EXPECT_FLOAT_EQ(area->GetNosPrice(), 50);
    // The same area is asked again after the unlock, so the price has to follow the skill at each
    // call: a tenth off, 2 to 1.8 and 50 to 45.
    area->priceSkill->Unlock();
    EXPECT_FLOAT_EQ(area->GetGasPrice(), 1.8f);
    EXPECT_FLOAT_EQ(area->GetNosPrice(), 45);
}

// ---------------------------------------------------------------- paint

class Paint : public ServiceWorld {
protected:
    // Sets up a car that differs from its factory colour, has a paintValue of 30 and one painted
    // part, so that there is something to repaint. All widgets are attached before Init, which
    // fills them. The skill is still locked at that point.
    PaintPanel* Open(PaintArea*& area, BaseCar*& car) {
        area = MakeArea<PaintArea>("Booth");
        area->priceSkill = std::make_shared<Skill>();
        car = Car();
        auto data = car->GetCarData();
        data->currentColorHex = "FF0000";
        data->factoryColorHex = "0000FF";
        data->paintValue = 30;
        data->paintedParts = {CarPartObject(CarPartController::CarPartID::Hood, CarPartController::CarPartState::Painted)};
        Enter(area, car);
        area->InteractArea();
        auto* panel = MakePanel<PaintPanel>("PaintPanel");
        for (int i = 0; i < 3; ++i) panel->panels[size_t(i)] = engine::CreateGameObject("Tab");
        panel->paintPartsPriceText = engine::CreateGameObject("PartsPrice")->AddComponent<engine::Text>();
        panel->paintPartsBttn = engine::CreateGameObject("PartsBttn")->AddComponent<engine::Button>();
        panel->paintPartsWithHVCoinBttn = engine::CreateGameObject("PartsHV")->AddComponent<engine::Button>();
        panel->noPaintablePartsObj = engine::CreateGameObject("NoParts");
        panel->paintHVPriceText = engine::CreateGameObject("HVPrice")->AddComponent<engine::Text>();
        panel->Init(PanelData(area));
        return panel;
    }
};

TEST_F(Paint, PartPricesOfTheWorkedExample) {
    struct Case {
        bool learned;
        float onePart, parts;
    };
    // The parts price is the price of one part times the paintValue of 30, not times the single
    // entry in paintedParts: 49 * 30 = 1470, and with the skill 39.2 * 30 = 1176.
    for (const Case c : {Case{false, 49, 1470}, Case{true, 39.2f, 1176}}) {
        PaintArea* area = nullptr;
        BaseCar* car = nullptr;
        PaintPanel* panel = Open(area, car);
        if (c.learned) area->priceSkill->Unlock();
        // Open has already priced the parts with the locked skill, so the price must be worked out
        // again after an unlock.
        panel->UpdateParts();
        EXPECT_NEAR(area->GetPriceOnePart(), c.onePart, 1e-3f);
        EXPECT_NEAR(panel->partPrice, c.parts, 1e-2f);
        EXPECT_EQ(panel->paintPartsPriceText->text, HVHelper::Bold(HVHelper::GetFormatWithDollar(c.parts)));
        CashManager::InitCash(2000);
        panel->ClickPaintParts();
        EXPECT_NEAR(CashManager::cash->cash, 2000 - c.parts, 1e-2f);
        EXPECT_NEAR(car->GetCarData()->expenseIncurred, c.parts, 1e-2f);
        EXPECT_FLOAT_EQ(car->GetCarData()->paintValue, 0);
        // Paying brings paintValue to 0, so the panel must switch to its "no parts" object and
        // disable the button, or the same work could be bought twice.
        EXPECT_TRUE(panel->noPaintablePartsObj->activeSelf());
        EXPECT_FALSE(panel->paintPartsBttn->interactable);
        engine::Destroy(area->gameObject());
        engine::Destroy(car->gameObject());
        Seconds(0.02f);
    }
}

TEST_F(Paint, WholePaintStoresTheColourAndClearsTheParts) {
    PaintArea* area = nullptr;
    BaseCar* car = nullptr;
    PaintPanel* panel = Open(area, car);
    EXPECT_EQ(State(car), ID::Painting);
    CashManager::InitCash(5000);
    panel->SelectColor(engine::Color(0, 1, 0, 1));
    panel->ClickPaint();
    EXPECT_EQ(car->GetCarData()->currentColorHex, "00FF00");
    EXPECT_TRUE(car->GetCarData()->paintedParts.empty());
    // The whole paint covers the single parts as well, so nothing may be left to charge for them.
    EXPECT_FLOAT_EQ(panel->partPrice, 0);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 3500);
    EXPECT_FLOAT_EQ(car->GetCarData()->expenseIncurred, 1500);
}

TEST_F(Paint, ClosingWithoutPayingKeepsTheStoredLookAndThePolishPriceIsStable) {
    PaintArea* area = nullptr;
    BaseCar* car = nullptr;
    PaintPanel* panel = Open(area, car);
    const float polish = area->GetPricePolish();
    EXPECT_FLOAT_EQ(polish, 250);
    // Refreshing the sliders, picking a colour and changing tabs must leave the polish price at
    // 250; a price that built on its last value would drift with each call.
    for (int i = 0; i < 5; ++i) panel->UpdateMetallicSliders();
    panel->SelectColor(engine::Color(0, 1, 0, 1));
    panel->SelectPanel(1);
    EXPECT_FLOAT_EQ(area->GetPricePolish(), polish);
    panel->Close();
    // The colour picked above was only a preview. The record changes on payment, so closing leaves
    // the old hex value and no expenses.
    EXPECT_EQ(car->GetCarData()->currentColorHex, "FF0000");
    EXPECT_EQ(State(car), ID::Idle);
    EXPECT_FLOAT_EQ(car->GetCarData()->expenseIncurred, 0);
}

TEST_F(Paint, TheThirdTabIsRefusedForLuxuryAndSpecialCars) {
    struct Case {
        bool luxury, special;
        int shown;
    };
    for (const Case c : {Case{false, false, 2}, Case{true, false, 0}, Case{false, true, 0}}) {
        PaintArea* area = nullptr;
        BaseCar* car = nullptr;
        PaintPanel* panel = Open(area, car);
        // The flags are set after Init, so SelectPanel has to look at the car at the time of the
        // click.
        car->GetCarData()->isCarLuxury = c.luxury;
        car->GetCarData()->IsCarSpecialEdition = c.special;
        panel->SelectPanel(2);
        EXPECT_EQ(panel->currentTab, c.shown);
        // Exactly one tab object may be active, also after a refusal, where the panel shows tab 0.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->panels[size_t(i)]->activeSelf(), i == c.shown);
        engine::Destroy(area->gameObject());
        engine::Destroy(car->gameObject());
        Seconds(0.02f);
    }
}

TEST_F(Paint, ThePremiumPaintIsShownAndGatedOnWhatItCharges) {
    PaintArea* area = nullptr;
    BaseCar* car = nullptr;
    // The coins are set before Open because Init already decides whether the button can be used.
    Save().hvCoin = 6;  // covers paintAmount 4, not paintCar 8
    PaintPanel* panel = Open(area, car);
    EXPECT_EQ(panel->paintHVPriceText->text, std::to_string(panel->hvPaymentInfo.paintCar));
    EXPECT_FALSE(panel->paintPartsWithHVCoinBttn->interactable);
    // Calls the handler past the disabled button: with 6 coins against a price of 8 it must refuse
    // by itself and take nothing.
    panel->ClickPaintPartsWithHVCoin();
    EXPECT_EQ(Save().hvCoin, 6);
    Save().hvCoin = 8;
    // Changing the coins directly does not refresh the panel, so the button is updated by hand
    // before it is checked.
    panel->UpdateParts();
    EXPECT_TRUE(panel->paintPartsWithHVCoinBttn->interactable);
    panel->ClickPaintPartsWithHVCoin();
    EXPECT_EQ(Save().hvCoin, 0);
    EXPECT_FLOAT_EQ(car->GetCarData()->paintValue, 0);
    EXPECT_FLOAT_EQ(car->GetCarData()->expenseIncurred, 0);
}

}  // namespace
}  // namespace servicetest
