// The looks sections inside the tuning screen on a bay: previews taken back
// by closing, purchases through the screen's own buttons.
#include <gtest/gtest.h>

#include "ServiceWorld.h"
#include "cars/car/CarLightingSystem.h"
#include "base/helpers/HVFormat.h"
#include "model/progression/Skill.h"
#include "services/TuningArea.h"
#include "services/TuningPanel.h"
#include "services/tuning/TuningSections.h"
#include "core/money/CashCalls.h"

namespace servicetest {
namespace {

// Builds a bay, a car and a tuning panel by hand, then drives them as a player would. A test calls
// Open(), makes a choice with Step(), presses a button found by BarButton(), and compares the car,
// the car's record and the cash. The prices differ from one another, so a charge taken from the
// wrong source shows up in the sums.
class LooksPanel : public ServiceWorld {
protected:
    void SetUp() override {
        ServiceWorld::SetUp();
        economy->suspensionPrice = 300;
        economy->tuningLightPrice = 200;
        economy->platePrice = 100;
        bay = MakeArea<TuningArea>("Bay");
        bay->priceSkill = std::make_shared<Skill>();
        bay->defaultWheelPrices = {0, 400, 800};
        bay->wheelPrices = bay->defaultWheelPrices;
        // Indexed by wheel model, like the cash prices: model 2 costs 800 in the cash list and 9
        // coins here.
        bay->wheelHCPrices = {0, 7, 9};
        bay->showCarCam = engine::CreateGameObject("ShowCarCam");

        auto* root = engine::CreateGameObject("TuningPanelRoot");
        panel = engine::CreateGameObject("TuningPanel", root->transform())->AddComponent<TuningPanel>();
        panel->hvPaymentInfo.tuningLight = 4;
        panel->hvPaymentInfo.wheelModel = 50;  // the kit list's figure, not a model's price
        auto rect = [](const std::string& name) {
            return engine::Ref<engine::RectTransform>(engine::CreateGameObject(name)->AddComponent<engine::RectTransform>());
        };
        // Section and bar share an id: the tests use 2 for the light, 3 for the plate and 4 for
        // the wheel model. Section 0 gets no bar. The bars stay empty here, so the buttons looked
        // up beneath them come from the panel's own code.
        for (int id = 0; id <= 4; ++id) {
            panel->panels.emplace_back(engine::CreateGameObject("Section" + std::to_string(id)));
            if (id > 0) panel->purchaseBars[size_t(id)] = rect("Bar" + std::to_string(id));
        }
        panel->mainButtonBar = rect("MainBar");
        panel->newTuningButtonBar = rect("PartBar");
        panel->bodyPartListSection = rect("PartList");
        panel->tuningMainPurchaseButtonsParent = rect("PartButtons");
        panel->InstallSections();

        car = Car();
        data = car->GetCarData();
        data->marketValue = 20000;
        data->headLightColorHex = "FFFFFF";
        data->wheelModelType = 0;
        data->plateNumber = "OLD 1";
        CashManager::InitCash(5000);
    }
    // Also used to reopen the screen after Back(), so it has to run the whole way in again: enter,
    // interact, then Init with the same bay.
    void Open() {
        Enter(bay, car);
        bay->InteractArea();
        panel->Init(PanelData(bay));
    }
    // A failed ASSERT leaves only this helper, not the calling test, so later expectations still
    // run.
    void Step(const std::string& step) { ASSERT_TRUE(RunTuningLooksStep(*panel, step)) << step; }
    // Gives null when the bar has no child of that name or the child has no Button.
    engine::Button* BarButton(int id, const char* name) {
        auto* t = panel->purchaseBars[size_t(id)]->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // A missing button or label gives an empty string, so a text comparison fails instead of
    // crashing.
    std::string BarText(int id, const char* name) {
        auto* b = BarButton(id, name);
        auto* text = b ? b->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    // Reads the colour on the car itself, which a preview changes while the record keeps its old
    // value.
    engine::Color Lights() { return car->GetComponent<CarLightingSystem>()->frontLightColor; }
    static float Cash() { return CashManager::cash->cash; }

    TuningArea* bay = nullptr;
    TuningPanel* panel = nullptr;
    BaseCar* car = nullptr;
    std::shared_ptr<CarData> data;
};

TEST_F(LooksPanel, ClosingTakesBackAnUnboughtPreview) {
    Open();
    Step("light:FF0000");
    EXPECT_TRUE(Lights() == engine::Color::red());
    ASSERT_TRUE(BarButton(2, "BuyButton"));
    EXPECT_TRUE(BarButton(2, "BuyButton")->interactable);
    panel->Back();
    EXPECT_TRUE(Lights() == engine::Color::white());
    EXPECT_EQ(data->headLightColorHex, "FFFFFF");
    EXPECT_FLOAT_EQ(Cash(), 5000);
    // Opened again, nothing is marked as changed.
    Open();
    panel->SelectNextPanel(2);
    EXPECT_FALSE(BarButton(2, "BuyButton")->interactable);
    EXPECT_FALSE(BarButton(2, "RestoreButton")->interactable);
}

TEST_F(LooksPanel, BoughtLooksStayAfterClosing) {
    Open();
    Step("wheel:2");
    // Read before the purchase, because the price call takes the record and buying changes it.
    const float price = bay->GetWheelPrice(*data, 2);
    EXPECT_EQ(BarText(4, "BuyButton"), HVHelper::GetFormatWithDollar(price));
    EXPECT_EQ(BarText(4, "BuyWithHCButton"), "9");  // what the premium button charges
    BarButton(4, "BuyButton")->Press();
    Step("plate:ABCDEFGHIJKLMNOP");
    BarButton(3, "BuyButton")->Press();
    panel->Back();
    EXPECT_EQ(data->wheelModelType, 2);
    EXPECT_EQ(data->plateNumber, "ABCDEFGHIJ");  // bounded
    EXPECT_FLOAT_EQ(Cash(), 5000 - price - bay->GetPlatePrice());
    EXPECT_FLOAT_EQ(data->expenseIncurred, price + bay->GetPlatePrice());
    // Only the wheel model counts as a modification; the plate adds to the expense alone.
    EXPECT_FLOAT_EQ(data->modifiedIncurred, price);
    EXPECT_EQ(GameAnalyticsEventManager::Count("CarServices:Car_Tuning"), 2);
}

TEST_F(LooksPanel, PremiumLightChargesCoinsAndRefreshesThePriceTexts) {
    Save().hvCoin = 10;
    Open();
    EXPECT_EQ(BarText(2, "BuyWithHCButton"), "4 HC");
    Step("light:00FF00");
    BarButton(2, "BuyWithHCButton")->Press();
    // 10 coins less the 4 set for the light in hvPaymentInfo.
    EXPECT_EQ(Save().hvCoin, 6);
    EXPECT_EQ(data->headLightColorHex, "00FF00");
    EXPECT_FLOAT_EQ(data->expenseIncurred, 0);
    EXPECT_EQ(GameAnalyticsEventManager::Count("Extras:Use_HVCoin:Light Tuning"), 1);
    EXPECT_FALSE(BarButton(2, "BuyWithHCButton")->interactable);  // nothing differs any more
}

TEST_F(LooksPanel, UnknownScriptedStepsAreRefused) {
    Open();
    // A missing value and a value that is no number must both return false.
    for (const char* step : {"wheel", "wheel:x", "part:4:1", "part:11:0", "buy:0", "spin:3"})
        EXPECT_FALSE(RunTuningLooksStep(*panel, step)) << step;
}

}  // namespace
}  // namespace servicetest
