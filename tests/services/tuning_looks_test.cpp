// Wheel set-up, front light, plate and wheel model: previews, the changed
// test behind the three buttons, restore, and both kinds of purchase.
#include <functional>

#include "TuningLooksSupport.h"
#include "model/cars/CarCreator.h"
#include "base/helpers/HVFormat.h"
#include "engine/core/Haptics.h"
#include "services/tuning/LookSections.h"

namespace looktest {
namespace {

// Puts the four look sections on one car and one host, without the tuning screen around them.
// Because the host is shared, its counters and reports add up across sections, and tests that buy
// from several sections compare running totals. Each section starts out showing what the record
// holds, so its buttons begin from an unchanged state.
class Looks : public LooksWorld {
protected:
    void SetUp() override {
        LooksWorld::SetUp();
        for (auto* b : {&setup.buttons, &light.buttons, &plate.buttons, &wheel.buttons}) {
            b->restore = NewButton("Restore");
            b->buy = NewButton("Buy");
            b->premium = NewButton("Premium");
            b->priceText = NewText("Price");
            b->premiumText = NewText("PremiumPrice");
        }
        const char* names[] = {"FrontSusp", "RearSusp", "FrontCamber", "RearCamber", "FrontTrack", "RearTrack"};
        // S() indexes this array by Control, so the slot decides which setting a slider drives;
        // the object name plays no part.
        for (size_t i = 0; i < setup.sliders.size(); ++i) {
            setup.sliders[i] = engine::CreateGameObject(names[i])->AddComponent<engine::Slider>();
            // Wide enough for every value the tests set, from 0.05 up to 6, so no slider clamps
            // one. The range test replaces these limits.
            setup.sliders[i]->minValue = -1;
            setup.sliders[i]->maxValue = 40;
        }
        setup.host = light.host = plate.host = wheel.host = &host;
        setup.Bind();
        // Loads the stored values into the sliders, so it must follow their creation and their
        // limits.
        setup.TakeRecord();
        // The field must exist before RestorePlate(), which writes the stored text into it.
        plate.plateField = engine::CreateGameObject("PlateField")->AddComponent<engine::InputField>();
        plate.Bind();
        plate.RestorePlate();
        light.RestoreLight(false);
        wheel.selectedWheel = car.data->wheelModelType;
    }
    engine::Slider& S(WheelSetupSection::Control c) { return *setup.sliders[c]; }
    // Tests use 0 for a front wheel and 2 for a rear one; any index other than 0, 1 or 2 ends at
    // rrWheel.
    engine::WheelCollider* W(int i) {
        auto& p = car.container.carPartController;
        return (i == 0 ? p.flWheel : i == 1 ? p.frWheel : i == 2 ? p.rlWheel : p.rrWheel).get();
    }

    WheelSetupSection setup;
    FrontLightSection light;
    PlateSection plate;
    WheelModelSection wheel;
};

using C = WheelSetupSection::Control;
// Expected button states as States() lists them. The middle entry is the cash button, the only one
// that short cash turns off.
const std::vector<bool> kNone{false, false, false}, kAll{true, true, true}, kNoCash{true, false, true};

TEST_F(Looks, ASliderMovedBackToTheStoredValueDisablesTheButtons) {
    S(C::FrontSuspension).SetValue(0.5f);
    EXPECT_FLOAT_EQ(W(0)->suspensionDistance, 0.5f);  // previewed at once
    // The front slider must leave the rear wheels alone.
    EXPECT_FLOAT_EQ(W(2)->suspensionDistance, 0.3f);
    EXPECT_FLOAT_EQ(car.data->frontSuspension, 0.3f);  // the record untouched
    EXPECT_EQ(States(setup.buttons), kAll);
    // The buttons follow a comparison with the record, not a flag set by touching a slider: 0.3 to
    // 0.5 enables them, and back to 0.3 disables them.
    S(C::FrontSuspension).SetValue(0.3f);
    EXPECT_EQ(States(setup.buttons), kNone);
    // One differing slider out of six is enough. Restore then puts the stored 2 back in place of
    // the 5.
    S(C::RearCamber).SetValue(5);
    EXPECT_EQ(States(setup.buttons), kAll);
    setup.RestoreWheelTuning();
    EXPECT_FLOAT_EQ(S(C::RearCamber).value(), 2);
    EXPECT_EQ(States(setup.buttons), kNone);
}

TEST_F(Looks, ShortCashDisablesOnlyTheCashButton) {
    // The cheapest cash price is the plate's 80, so 50 buys nothing in any section. The cash is
    // lowered before the changes, since each change sets the button states anew.
    CashManager::InitCash(50);  // every cash price of the host is higher
    S(C::FrontTrackWidth).SetValue(0.1f);
    EXPECT_EQ(States(setup.buttons), kNoCash);
    light.UpdateLightColor(engine::Color::red());
    EXPECT_EQ(States(light.buttons), kNoCash);
    plate.UpdatePlateType(3);
    EXPECT_EQ(States(plate.buttons), kNoCash);
    wheel.UpdateWheelModel(2);
    EXPECT_EQ(States(wheel.buttons), kNoCash);
    // A press anyway changes nothing and says nothing.
    setup.BuyWheelTuning();
    light.BuyLight();
    plate.BuyPlate();
    wheel.BuyWheelModel();
    EXPECT_FLOAT_EQ(Cash(), 50);
    EXPECT_FLOAT_EQ(car.data->frontExtraTrackWidth, 0.05f);
    EXPECT_EQ(car.data->headLightColorHex, "FFFFFF");
    EXPECT_EQ(car.data->plateType, 1);
    EXPECT_EQ(car.data->wheelModelType, 0);
    // A refused purchase must not reach the host at all, neither as a purchase nor as a report.
    EXPECT_EQ(host.buyTuning, 0);
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(Looks, AColourThatDiffersOnlyInAlphaCountsAsUnchanged) {
    // Colours are compared as six hex digits, ignoring letter case. White with alpha 0.2 still
    // gives FFFFFF and is unchanged, while halving the blue channel alone is a change.
    struct Case {
        std::string stored;
        engine::Color chosen;
        bool changed;
    } cases[] = {
        {"FFFFFF", engine::Color(1, 1, 1, 0.2f), false},
        {"ffffff", engine::Color::white(), false},
        {"FF0000", engine::Color(1, 0, 0, 0), false},
        {"FFFFFF", engine::Color(1, 1, 0.5f, 1), true},
        {"00FF00", engine::Color::blue(), true},
    };
    for (const auto& c : cases) {
        // The record has to change first, because UpdateLightColor() compares with it when it sets
        // the buttons.
        car.data->headLightColorHex = c.stored;
        light.UpdateLightColor(c.chosen);
        EXPECT_EQ(light.Changed(), c.changed) << c.stored;
        EXPECT_EQ(States(light.buttons), c.changed ? kAll : kNone) << c.stored;
    }
}

TEST_F(Looks, PlateTextAndTypeEachCountAsAChange) {
    // The record holds "34 AB 12" with type 1 throughout, as nothing is bought between rows.
    // Either part differing is enough, and clearing the text counts as a change too.
    struct Case {
        std::string text;
        int type;
        bool changed;
    } cases[] = {
        {"34 AB 12", 1, false},
        {"34 AB 12", 2, true},  // same text, other plate
        {"34 AB 13", 1, true},
        {"", 1, true},
    };
    for (const auto& c : cases) {
        plate.plateField->SetText(c.text);
        plate.UpdatePlateType(c.type);
        EXPECT_EQ(plate.Changed(), c.changed) << c.text << " " << c.type;
        EXPECT_EQ(States(plate.buttons), c.changed ? kAll : kNone);
    }
}

TEST_F(Looks, PlateTextIsBoundedInTheFieldAndInTheStore) {
    EXPECT_EQ(plate.plateField->characterLimit, PlateSection::kMaxPlateText);
    // The limit is ten characters, however many bytes they take: the row with three umlauts keeps
    // 13 bytes. In the last row \xC3 opens a two-byte sequence that never finishes, so it is
    // dropped and eight characters remain.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"ABC", "ABC"},
        {"0123456789", "0123456789"},
        {"0123456789XYZ", "0123456789"},
        {"ÄÖÜ1234567890", "ÄÖÜ1234567"},  // characters, not bytes
        {"12345678\xC3", "12345678"},      // a cut sequence at the end goes
    };
    for (const auto& c : cases) EXPECT_EQ(PlateSection::Bounded(c.in), c.out) << c.in;
    // Text that reached the field around its limit is still cut before it is stored.
    plate.plateField->characterLimit = 0;
    plate.plateField->SetText("ABCDEFGHIJKLMNOP");
    // With the field's limit lifted, all 16 characters reach the purchase, which has to cut them
    // itself.
    plate.BuyPlate();
    EXPECT_EQ(car.data->plateNumber, "ABCDEFGHIJ");
}

TEST_F(Looks, CashPurchasesStoreTheChoiceAndBookTheSpend) {
    // Rows run in order on the same car and are not independent. The modified column is the total
    // expected after the row, not what the row adds: it stays 0 until the wheel model brings it to
    // 900. The stored checks use exact equality, so the slider's value must reach the record
    // unaltered.
    struct Case {
        const char* name;
        std::function<void()> choose, buy;
        std::function<bool()> stored;
        float price, modified;
    } cases[] = {
        {"wheel set-up", [&] { S(C::FrontCamber).SetValue(6); }, [&] { setup.BuyWheelTuning(); },
         [&] { return car.data->frontCamber == 6 && car.data->rearCamber == 2; }, 300, 0},
        {"front light", [&] { light.UpdateLightColor(engine::Color(0, 0, 1, 0.5f)); }, [&] { light.BuyLight(); },
         [&] { return car.data->headLightColorHex == "0000FF"; }, 120, 0},
        {"plate", [&] { plate.plateField->SetText("NEW 1"); plate.UpdatePlateType(2); }, [&] { plate.BuyPlate(); },
         [&] { return car.data->plateNumber == "NEW 1" && car.data->plateType == 2; }, 80, 0},
        {"wheel model", [&] { wheel.UpdateWheelModel(2); }, [&] { wheel.BuyWheelModel(); },
         [&] { return car.data->wheelModelType == 2; }, 900, 900},
    };
    float cash = Cash(), expense = 0;
    int purchases = 0;
    for (const auto& c : cases) {
        // Choosing comes first, since buying stores whatever the section has selected. Expense
        // runs 300, 420, 500, 1400, and cash falls by the same steps.
        c.choose();
        c.buy();
        expense += c.price;
        cash -= c.price;
        ++purchases;
        EXPECT_TRUE(c.stored()) << c.name;
        EXPECT_FLOAT_EQ(Cash(), cash) << c.name;
        EXPECT_FLOAT_EQ(car.data->expenseIncurred, expense) << c.name;
        EXPECT_FLOAT_EQ(car.data->modifiedIncurred, c.modified) << c.name;
        EXPECT_EQ(host.buyTuning, purchases) << c.name;
        // Fatal on purpose: back() on an empty list would be undefined behaviour.
        ASSERT_EQ((int)host.reports.size(), purchases) << c.name;
        EXPECT_EQ(host.reports.back().first, "") << c.name;
    }
    // Stored: nothing differs any more.
    EXPECT_EQ(States(setup.buttons), kNone);
    EXPECT_EQ(States(light.buttons), kNone);
    EXPECT_EQ(States(plate.buttons), kNone);
    EXPECT_EQ(States(wheel.buttons), kNone);
    EXPECT_EQ(wheel.buttons.priceText->text, "");
}

TEST_F(Looks, PremiumPurchasesChargeCoinsAndBookNothing) {
    // Set-up, light and plate charge these host figures. The wheel model takes its coins from its
    // own price per model, so model 1 costs 6 and the 99 must never appear.
    host.info.wheelTuning = 5;
    host.info.tuningLight = 4;
    host.info.plate = 3;
    host.info.wheelModel = 99;  // the kit list's figure: not what a model costs
    // The place is the name the host is given in the report, together with the coins spent.
    struct Case {
        const char* place;
        std::function<void()> choose, buy;
        std::function<bool()> stored;
        int coins;
    } cases[] = {
        {"Wheel Tuning", [&] { S(C::RearSuspension).SetValue(0.7f); }, [&] { setup.BuyWheelTuningWithHVCoin(); },
         [&] { return car.data->rearSuspension == 0.7f; }, 5},
        {"Light Tuning", [&] { light.UpdateLightColor(engine::Color::red()); },
         [&] { light.BuyLightTuningWithHVCoin(); }, [&] { return car.data->headLightColorHex == "FF0000"; }, 4},
        {"Plate Tuning", [&] { plate.UpdatePlateType(0); }, [&] { plate.BuyPlateTuningWithHVCoin(); },
         [&] { return car.data->plateType == 0; }, 3},
        {"Wheel Model Tuning", [&] { wheel.UpdateWheelModel(1); }, [&] { wheel.BuyWheelModelWithHVCoin(); },
         [&] { return car.data->wheelModelType == 1; }, 6},
    };
    Coins(100);
    int coins = 100;
    for (const auto& c : cases) {
        c.choose();
        c.buy();
        // The balance runs 100, 95, 91, 88, 82. Comparing after each row shows which section
        // charged wrongly.
        coins -= c.coins;
        EXPECT_TRUE(c.stored()) << c.place;
        EXPECT_EQ(Coins(), coins) << c.place;
        EXPECT_EQ(host.reports.back(), std::make_pair(std::string(c.place), c.coins));
    }
    // The host's coin check and its purchase call each come once per premium purchase, so four
    // rows give four of both.
    EXPECT_EQ(host.checkHv, 4);
    EXPECT_EQ(host.buyTuning, 4);
    EXPECT_FLOAT_EQ(Cash(), 10000);
    EXPECT_FLOAT_EQ(car.data->expenseIncurred, 0);
    EXPECT_FLOAT_EQ(car.data->modifiedIncurred, 0);
    // Too few coins: nothing at all.
    Coins(2);
    S(C::FrontSuspension).SetValue(0.9f);
    // The set-up costs 5 coins and only 2 are left. The slider keeps its preview of 0.9, but the
    // record stays at 0.3 and the purchase count stays at four.
    setup.BuyWheelTuningWithHVCoin();
    EXPECT_EQ(Coins(), 2);
    EXPECT_FLOAT_EQ(car.data->frontSuspension, 0.3f);
    EXPECT_EQ(host.buyTuning, 4);
}

TEST_F(Looks, TheWheelModelPremiumTextShowsWhatItCharges) {
    host.info.wheelModel = 99;
    // The premium text is a bare number that must match PremiumPrice(), so the button cannot show
    // one figure and charge another. Model 7 lies past the end of the price lists and must give
    // zero for both prices instead of reading out of bounds.
    struct Case {
        int model;
        std::string price, premium;
    } cases[] = {
        {2, HVHelper::GetFormatWithDollar(900.0f), "12"},
        {1, HVHelper::GetFormatWithDollar(400.0f), "6"},
        {0, "", "0"},  // the fitted model: no cash price shown
        {7, HVHelper::GetFormatWithDollar(0.0f), "0"},  // beyond the list
    };
    for (const auto& c : cases) {
        wheel.UpdateWheelModel(c.model);
        EXPECT_EQ(wheel.buttons.priceText->text, c.price) << c.model;
        EXPECT_EQ(wheel.buttons.premiumText->text, c.premium) << c.model;
        // The expected text is parsed back to a number, so each row checks the label and the
        // charge with one value.
        EXPECT_EQ(wheel.PremiumPrice(), std::stoi(c.premium));
    }
}

TEST_F(Looks, RestoreShowsTheStoredChoiceAgain) {
    // The count is shared by the whole process, so the test measures the increase from here, not
    // an absolute number.
    const int pulses = engine::Haptics::Count(engine::HapticType::Medium);
    wheel.UpdateWheelModel(2);
    // The last entry in looks is what the car shows now. Restoring has to apply model 0 to the car
    // again, not just reset the selection.
    EXPECT_EQ(car.wheels.looks.back(), 2);
    wheel.RestoreWheel();
    EXPECT_EQ(wheel.selectedWheel, 0);
    EXPECT_EQ(car.wheels.looks.back(), 0);
    light.UpdateLightColor(engine::Color::green());
    light.RestoreLight(false);
    // Compared as hex, the same form the record uses, so alpha plays no part.
    EXPECT_EQ(HVHelper::GetHexByColor(light.selectedFrontLight), "FFFFFF");
    plate.plateField->SetText("X");
    plate.UpdatePlateType(3);
    // Text and type must both come back; if either stayed behind, the plate would still count as
    // changed and its buttons would stay on.
    plate.RestorePlate();
    EXPECT_EQ(plate.plateField->text(), "34 AB 12");
    EXPECT_EQ(plate.plateTypeID, 1);
    EXPECT_EQ(States(plate.buttons), kNone);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), pulses + 1);  // the wheel's restore only
}

// If the model's minimum of 0.2 were applied as it is, a slider would clamp the stored 0.12 up to
// 0.2. The car would then differ from its record, and the buttons would light up before the player
// touched anything.
TEST_F(Looks, SliderRangesComeFromTheModelAndKeepTheStoredValue) {
    CarCreator creator;
    creator.minSuspension = 0.2f;
    creator.maxSuspension = 1.0f;
    creator.minCamber = 0;
    creator.maxCamber = 30;
    creator.minTrackWidth = 0;
    creator.maxTrackWidth = 0.3f;
    car.data->frontSuspension = car.data->rearSuspension = 0.12f;  // a factory-fresh car sits lower
    // The record must already hold 0.12 here, because the range is widened to include it.
    // TakeRecord() follows, so the value is set within the new limits.
    setup.SetRanges(&creator);
    setup.TakeRecord();
    EXPECT_FLOAT_EQ(S(C::FrontSuspension).minValue, 0.12f);
    EXPECT_FLOAT_EQ(S(C::FrontSuspension).maxValue, 1.0f);
    EXPECT_FLOAT_EQ(S(C::FrontSuspension).value(), 0.12f);
    // The stored camber of 2 lies inside 0 to 30, so the model's own limit stands.
    EXPECT_FLOAT_EQ(S(C::RearCamber).maxValue, 30);
    EXPECT_FLOAT_EQ(S(C::RearTrackWidth).maxValue, 0.3f);
    setup.UpdateWheelTuningPanel();
    EXPECT_EQ(States(setup.buttons), kNone);  // opening moved nothing
}

}  // namespace
}  // namespace looktest
