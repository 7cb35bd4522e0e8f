// The developer panel's office commands in the real town, pressed as a
// tester presses them: a customer for a car on sale, every car on sale sold at
// once, the yard's trash cleared and the tutorial marked done.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/PlayedInput.h"
#include "support/SceneTest.h"

#include "base/hub/OfficeEvents.h"
#include "model/cars/ICar.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "office/Office.h"
#include "office/TrashManager.h"
#include "trading/Customer.h"
#include "trading/CustomerManager.h"
#include "ui/dev/DevPanel.h"
#include "ui/dev/DeveloperSettings.h"

namespace {

using carlot::test::Tap;
using engine::Key;

// Each test starts in a freshly loaded town with the panel allowed. PostedCar shuts the panel
// again before it returns, so a test can post several cars and then call OpenPanel once for its
// own presses.
class DevOfficePlayed : public carlot::test::SceneTest {
protected:
    DevOfficePlayed() : SceneTest("carlot_dev_office") {}
    void SetUp() override {
        SceneTest::SetUp();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        DeveloperSettings::SetEnabled(true);
        game = StartedGameAt(10, 2);
        LoadTown();
        office = EventManager::OfficeEvents.Office();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use office without
        // a null check.
        ASSERT_NE(office, nullptr);
    }
    // F2 and the panel, open.
    DevPanel* OpenPanel() {
        // F2 is a toggle and ClosePanel taps the same key: called with the panel already open,
        // this would shut it and return null.
        Tap(Key::F2);
        Frames(10);
        auto* dev = engine::FindObjectOfType<DevPanel>();
        return dev && dev->IsShown() ? dev : nullptr;
    }
    void ClosePanel() {
        Tap(Key::F2);
        Frames(10);
    }
    // False when the button is missing, not interactable or not hit by the click, so one assertion
    // on the result covers all three.
    static bool Press(DevPanel* dev, const char* name) {
        auto* button = engine::UI::Find<engine::Button>(dev->transform(), name);
        return button && button->interactable && engine::UI::ClickCenter(button);
    }
    // An owned car made by the panel and posted at `price`.
    ICar* PostedCar(float price) {
        DevPanel* dev = OpenPanel();
        // ASSERT_TRUE needs a function returning void, hence EXPECT_TRUE and a null return that
        // the caller must check.
        EXPECT_TRUE(dev);
        if (!dev) return nullptr;
        dev->isDrivable->SetIsOnWithoutNotify(true);
        // The press gives back no car, so the new one is found as the pointer absent from this
        // earlier list.
        const auto before = EventManager::OfficeEvents.GetAllCars();
        EXPECT_TRUE(Press(dev, "CreateCar"));
        Frames(10);
        ClosePanel();
        ICar* made = nullptr;
        for (ICar* car : EventManager::OfficeEvents.GetAllCars())
            if (std::find(before.begin(), before.end(), car) == before.end()) made = car;
        if (!made) return nullptr;
        // The price goes in before the state, so the car is never on sale without it.
        made->GetCarData()->sellPrice = price;
        made->SetState(ICar::CarStateID::Sellable);
        Frames(2);
        return made;
    }
    std::shared_ptr<GameData> game;
    Office* office = nullptr;
};

TEST_F(DevOfficePlayed, ACustomerComesForTheCarPickedFromTheSaleList) {
    ICar* car = PostedCar(9000.0f);
    ASSERT_TRUE(car);
    ASSERT_EQ(office->sellingCars.size(), 1u);
    // Customers may already be in town, so the test compares counts and does not expect exactly
    // one.
    const auto customersBefore = engine::FindObjectsOfType<Customer>().size();
    DevPanel* dev = OpenPanel();
    ASSERT_TRUE(dev && dev->sellCarsDropdown);
    // The list was filled as the panel opened, with the car posted while it was shut.
    ASSERT_EQ(dev->sellCarsDropdown->options.size(), 1u);
    EXPECT_EQ(dev->sellCarsDropdown->options[0].text,
              car->GetCarData()->GetName() + " " + car->GetCarData()->specialID);
    ASSERT_TRUE(Press(dev, "SpawnCustomerForSelectedCar"));
    Frames(5);
    EXPECT_EQ(engine::FindObjectsOfType<Customer>().size(), customersBefore + 1);
    auto* manager = engine::FindObjectOfType<CustomerManager>();
    ASSERT_TRUE(manager && !manager->customers.empty());
    ASSERT_TRUE(manager->customers.back());
    // The newest customer is the last in the manager's list.
    EXPECT_EQ(manager->customers.back()->data.car, car);
    EXPECT_LE(manager->customers.back()->data.tradePrice, 9000.0f);
    // Sold while the panel is open: the list's entry brings nobody.
    EventManager::OfficeEvents.SellCar.Invoke(car);
    Frames(2);
    // Counted again because the sale itself may have changed the number of customers.
    const auto customersNow = engine::FindObjectsOfType<Customer>().size();
    // The press must still land; only the unchanged count shows that it had no effect.
    ASSERT_TRUE(Press(dev, "SpawnCustomerForSelectedCar"));
    Frames(5);
    EXPECT_EQ(engine::FindObjectsOfType<Customer>().size(), customersNow);
    EXPECT_TRUE(dev->sellCarsDropdown->options.empty());
}

TEST_F(DevOfficePlayed, SellAllPaysEveryPostedCarAndKeepsTheOthers) {
    ICar* a = PostedCar(6000.0f);
    ICar* b = PostedCar(3500.0f);
    ASSERT_TRUE(a && b);
    // Counts cars that were never posted too, so owned - 2 below proves they stayed.
    const std::size_t owned = EventManager::OfficeEvents.GetAllCars().size();
    const float cash = CashManager::cash->cash;
    DevPanel* dev = OpenPanel();
    ASSERT_TRUE(dev);
    ASSERT_TRUE(Press(dev, "SellAllCars"));
    Frames(5);
    // Both cars pay their full posted price: 6000 + 3500 = 9500.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash + 9500.0f);
    EXPECT_TRUE(office->sellingCars.empty());
    EXPECT_EQ(EventManager::OfficeEvents.GetAllCars().size(), owned - 2);
    EXPECT_TRUE(dev->sellCarsDropdown->options.empty());
    // The yard's record no longer holds them either.
    EXPECT_EQ(game->officeData->carsData.size(), owned - 2);
}

TEST_F(DevOfficePlayed, CleanOfficeClearsTheTrashAndDoneTutorialIsKept) {
    ASSERT_TRUE(office->trashManager);
    // A yard that starts clean would prove nothing, so a daily update litters it first.
    if (TrashManager::PieceCount() == 0) office->trashManager->DailyUpdate();
    ASSERT_GT(TrashManager::PieceCount(), 0);
    DevPanel* dev = OpenPanel();
    ASSERT_TRUE(dev);
    ASSERT_TRUE(Press(dev, "CleanOffice"));
    Frames(5);
    EXPECT_EQ(TrashManager::PieceCount(), 0);
    // Still 0 after the cleaning, so the 1 below comes from the DoneTutorial press.
    EXPECT_EQ(game->isTutorialDone, 0);
    ASSERT_TRUE(Press(dev, "DoneTutorial"));
    EXPECT_EQ(GameDataHandler::GetGameData()->isTutorialDone, 1);
}

}  // namespace
