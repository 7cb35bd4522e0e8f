// Selling in the town: a posted car draws a customer who walks up to it; the
// player walks over, presses E, haggles in the sale panel and sells.
#include <gtest/gtest.h>

#include "support/TownDayTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "office/Office.h"
#include "model/progression/Skill.h"
#include "scenes/Scenes.h"
#include "trading/CarSellController.h"
#include "trading/CarSellPanel.h"
#include "trading/Customer.h"
#include "trading/CustomerManager.h"
#include "ui/interaction/PlayerInteract.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

class TownSaleTest : public carlot::test::TownDayTest {
protected:
    TownSaleTest() : TownDayTest("carlot_town_sale") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TownDayTest::SetUp());
        panel = engine::FindObjectOfType<CarSellPanel>(true);
        ASSERT_NE(panel, nullptr);
    }
    // The sale's steps are a frame at 30 Hz.
    static void Frames(int n, float dt = 1.0f / 30.0f) { SceneTest::Frames(n, dt); }
    static void Tap(engine::Key key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(2);
    }
    // The shown button of that name under a parent of that name.
    static engine::Button* ShownButton(const char* parent, const char* name) {
        for (auto* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->activeInHierarchy() && b->gameObject()->name == name && b->transform()->parent() &&
                b->transform()->parent()->gameObject()->name == parent)
                return b;
        return nullptr;
    }
    // Frames until the talk has had its say.
    void WaitForTalk() {
        Frames(1);
        for (int i = 0; i < 30 * 10 && panel->Busy(); ++i) Frames(1);
    }

    CarSellPanel* panel = nullptr;
};

TEST_F(TownSaleTest, APostedCarIsSoldToTheCustomerWhoWalksUp) {
    office->SetOpen(true);
    ICar* car = YardCar();
    ASSERT_NE(car, nullptr);
    auto* sell = dynamic_cast<CarSellController*>(car->CarSellController());
    ASSERT_NE(sell, nullptr);
    const float posted = std::max(3000.0f, car->GetCarData()->marketValue * 1.2f);
    sell->ToSell(posted);
    ASSERT_TRUE(car->CarStateMachine()->IsSellable());
    ASSERT_EQ(std::count(office->sellingCars.begin(), office->sellingCars.end(), car), 1);
    // His visit is due a moment from now.
    ASSERT_NO_FATAL_FAILURE(MakeVisitDue(car));
    for (int i = 0; i < 600 && manager->customers.empty(); ++i) Frames(1);
    ASSERT_FALSE(manager->customers.empty());
    engine::Ref<Customer> c = manager->customers.front();
    c->SetAngryTime(600);
    for (int i = 0; i < 30 * 90 && c && c->mainState == Customer::MainState::GoCar; ++i) Frames(1);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->mainState, Customer::MainState::OnCar);

    // The second sales skill learned: he takes up to 12 % over his offer.
    for (const char* path : {"Skills/sellTrade1", "Skills/sellTrade2"})
        engine::Resources::Load<Skill>(path)->isLock = false;

    // Up to him and E.
    ASSERT_NO_FATAL_FAILURE(StandBefore(c->transform(), c.get(), 1.0f / 30.0f));
    Tap(engine::Key::E);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->customer.get(), c.get());
    WaitForTalk();
    const float his = c->data.tradePrice;
    EXPECT_FLOAT_EQ(panel->currentTradePrice, his);

    // A counter-offer 10 % over his, typed into the field.
    engine::Button* bargain = ShownButton("Main", "Bargain");
    ASSERT_NE(bargain, nullptr);
    bargain->Press();
    ASSERT_TRUE(panel->isTradePanel);
    const float counter = std::min(posted, std::floor(his * 1.10f));
    panel->tradeField->ActivateInputField();
    panel->tradeField->AppendText(std::to_string((int)counter));
    engine::Button* offer = ShownButton("Bargain", "Offer");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->interactable);
    const float cashBefore = CashManager::cash->cash;
    offer->Press();
    WaitForTalk();
    Frames(2);

    EXPECT_FALSE(panel->IsShown());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cashBefore + counter);
    EXPECT_FALSE(c);
    EXPECT_TRUE(manager->customers.empty());
    EXPECT_EQ(std::count(office->allCars.begin(), office->allCars.end(), car), 0);
    EXPECT_TRUE(office->sellingCars.empty());
}

}  // namespace
