// The repair lifts, their wall-clock repair and the repair panel.
#include <gtest/gtest.h>

#include <cmath>

#include "ServiceWorld.h"
#include "base/helpers/HVFormat.h"
#include "base/hub/HubAds.h"
#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "online/MobileNotificationManager.h"
#include "model/progression/Skill.h"
#include "services/RepairArea.h"
#include "services/RepairPanel.h"
#include "support/FakeYard.h"
#include "core/money/CashCalls.h"

namespace servicetest {
namespace {

// Adds what a repair touches beyond the area itself: the notification manager, the mission event
// and a yard through which a stored car can be found again.
class Repair : public ServiceWorld {
protected:
    void SetUp() override {
        ServiceWorld::SetUp();
        notices = engine::CreateGameObject("Notifications")->AddComponent<MobileNotificationManager>();
        // Other mission events pass through the same hook, so only CarRepaired is counted. Tests
        // use the count to show that a repair is credited exactly once.
        EventManager::MissionEvents.OnGameplayMissionEvent.Add(this, [this](MissionEventType t, hub::CarLevel) {
            if (t == MissionEventType::CarRepaired) ++repairedEvents;
        });
        // Reads officeCars at each call, so a test can fill the list after SetUp and the yard will
        // report the new cars.
        yard.cars = [this] { return officeCars; };
        yard.Register();
    }
    void TearDown() override {
        MobileNotificationManager::ResetInstanceForTests();
        ServiceWorld::TearDown();
    }
    // Builds a lift with its platform lowered to y = -3 and both skills still locked. The index
    // sets more than the position (x = 0 or 10): it also decides which set of save fields the lift
    // uses, the plain ones for 0 and those ending in 2 for 1.
    RepairArea* Lift(int index = 0) {
        auto* lift = MakeArea<RepairArea>(index == 0 ? "Lift" : "Lift2", engine::Vector3(10.0f * index, 0, 0));
        lift->RepairAreaIndex = std::uint8_t(index);
        auto* platform = engine::CreateGameObject("Platform", lift->transform());
        platform->transform()->SetLocalPosition(engine::Vector3(0, -3, 0));
        lift->liftParent = platform->transform();
        lift->speedSkill = std::make_shared<Skill>();
        lift->priceSkill = std::make_shared<Skill>();
        lift->employee = engine::CreateGameObject("Worker");
        return lift;
    }
    // A car driven onto the lift and paid for, as the panel does.
    void StartPaid(RepairArea* lift, BaseCar* car) {
        // The car has to be in the trigger before the area is used, because InteractArea refuses
        // an empty spot.
        Enter(lift, car);
        lift->InteractArea();
        lift->StartRepair();
        lift->ScheduleRepairCompletion();
    }
    // Builds only the widgets these tests read, with three part slots. The panel hangs below a
    // separate root, so cleaning up means destroying the parent of the panel's transform and not
    // just the panel.
    RepairPanel* Panel() {
        auto* root = engine::CreateGameObject("RepairPanelRoot");
        auto* holder = engine::CreateGameObject("RepairPanel", root->transform());
        auto* p = holder->AddComponent<RepairPanel>();
        for (int i = 0; i < 3; ++i) {
            RepairPanel::PartSlot slot;
            slot.root = engine::CreateGameObject("Slot", holder->transform());
            slot.fill = slot.root->AddComponent<engine::Image>();
            slot.name = engine::CreateGameObject("Name", slot.root->transform())->AddComponent<engine::Text>();
            p->partSlots.push_back(slot);
        }
        p->repairTimeTxt = engine::CreateGameObject("Time", holder->transform())->AddComponent<engine::Text>();
        p->totalRepairText = engine::CreateGameObject("Total", holder->transform())->AddComponent<engine::Text>();
        p->repairPriceText = engine::CreateGameObject("Price", holder->transform())->AddComponent<engine::Text>();
        return p;
    }
    // Reads the car's current data, so successive calls follow a running repair.
    float Damage(BaseCar* car) { return car->GetCarData()->damageValue; }

    MobileNotificationManager* notices = nullptr;
    // Empty by default, which stands for a yard that owns no cars.
    std::vector<ICar*> officeCars;
    FakeYard yard;
    int repairedEvents = 0;
};

// Covers both ends of using a lift: an undamaged car gets a message and no repair panel, while a
// car already under repair gets its panel again without a restart.
TEST_F(Repair, RefusesAnUndamagedCarAndReopensARunningRepair) {
    RepairArea* lift = Lift();
    Seconds(0.02f);
    BaseCar* clean = Car(0);
    Enter(lift, clean);
    lift->InteractArea();
    EXPECT_EQ(LastInfo(), engine::Localization::Get("car_not_usable"));
    EXPECT_EQ(Opened(UIEvents::PanelID::RepairPanel), 0);
    // Frees the spot for the damaged car that follows.
    Leave(lift, clean);

    BaseCar* car = Car(30, 2);
    StartPaid(lift, car);
    EXPECT_EQ(Opened(UIEvents::PanelID::RepairPanel), 1);
    EXPECT_EQ(State(car), ID::Repair);
    lift->InteractArea();  // the player comes back to look
    EXPECT_EQ(Opened(UIEvents::PanelID::RepairPanel), 2);
    EXPECT_FLOAT_EQ(lift->startDamage, 30);  // not started again
}

// Follows one cash repair through its phases: raising until about 11.5 s, 10 s of work until about
// 21.5 s, then lowering until the car is released. The checks at 11.3, 13, 22 and 31 s each fall
// inside or after one of these phases, so a change to any phase length moves them.
TEST_F(Repair, DamageFallsOnlyFromElevenAndAHalfSecondsThenTheCarLeaves) {
    RepairArea* lift = Lift();
    BaseCar* car = Car(15, 2);
    StartPaid(lift, car);
    // Mid level 1.5 × locked speed 1: 15 damage takes 10 s once the worker is on.
    EXPECT_FLOAT_EQ(lift->RepairTime(), 10.0f);
    // Just before work begins the platform has risen from -3 to -0.3, yet neither the damage nor
    // isWorking has changed.
    Seconds(11.3f);
    EXPECT_FLOAT_EQ(Damage(car), 15);
    EXPECT_FALSE(lift->isWorking);
    EXPECT_NEAR(lift->liftParent->localPosition().y, -0.3f, 1e-3f);
    Seconds(1.7f);  // 13 s: about 1.5 s of work
    EXPECT_TRUE(lift->isWorking);
    // The work of 1.5 s at 1.5 damage per second removes 2.25, leaving about 12.75. The tolerance
    // of 0.1 equals roughly four frames of work.
    EXPECT_NEAR(Damage(car), 15 - 1.5f * 1.5f, 0.1f);
    EXPECT_GT(lift->repairRatio, 0.1f);
    EXPECT_FALSE(lift->IsEmpty());
    Seconds(9.0f);  // 22 s: done, lowering
    EXPECT_FLOAT_EQ(Damage(car), 0);
    EXPECT_FALSE(lift->isRepair);
    // The mission event and the cleared save belong to the end of the work, not to the release:
    // the car is still in the Repair state while the platform goes down.
    EXPECT_EQ(repairedEvents, 1);
    EXPECT_FALSE(Save().RepairCarIsInProgress);
    EXPECT_EQ(State(car), ID::Repair);
    Seconds(9.0f);
    EXPECT_NE(State(car), ID::Repair);
    EXPECT_FALSE(lift->currentCar);
    EXPECT_EQ(ToastCount("car_repaired"), 1);
    EXPECT_NEAR(lift->liftParent->localPosition().y, -3.0f, 1e-3f);
}

// Checks price and duration together, since both depend on the damage. The skills are unlocked
// before the area is used, and the price is read before the repair starts.
TEST_F(Repair, PriceAndSpeedFollowTheSkillsAndTheLevel) {
    struct Case {
        float marketValue, damage;
        bool priceLearned, speedLearned;
        CarData::CarLevel level;
        float price, seconds;
    };
    // Before any discount the prices equal market value × damage / 100 × 0.49: 10000 × 0.30 × 0.49
    // = 1470, and the learned price skill takes off 15 percent, giving 1249.5. The time is damage
    // / (level speed × skill speed), where the skill speed is 1 when locked and 2 when learned:
    // Ultra gives 10 / (1 × 2) = 5 s and AuctionUltra 40 / (0.8 × 2) = 25 s. Level None uses the
    // very low speed of 2, so 40 / 2 = 20 s.
    const Case cases[] = {
        {10000, 30, false, false, CarData::CarLevel::Mid, 1470, 20},
        {10000, 30, true, false, CarData::CarLevel::Mid, 1249.5f, 20},
        {20000, 10, false, true, CarData::CarLevel::Ultra, 980, 5},
        {10000, 40, false, false, CarData::CarLevel::None, 1960, 20},
        {10000, 40, false, true, CarData::CarLevel::AuctionUltra, 1960, 25},
    };
    for (const Case& c : cases) {
        RepairArea* lift = Lift();
        BaseCar* car = Car(c.damage, 1);
        car->GetCarData()->marketValue = c.marketValue;
        car->GetCarData()->level = c.level;
        if (c.priceLearned) lift->priceSkill->Unlock();
        if (c.speedLearned) lift->speedSkill->Unlock();
        Enter(lift, car);
        lift->InteractArea();
        EXPECT_NEAR(lift->GetPrice(), c.price, 0.01f) << c.marketValue << " " << c.damage;
        lift->StartRepair();
        EXPECT_NEAR(lift->RepairTime(), c.seconds, 1e-3f) << c.marketValue << " " << c.damage;
        engine::Destroy(lift->gameObject());
        engine::Destroy(car->gameObject());
        Seconds(0.02f);
    }
}

// Runs two lifts at once to show that neither writes into the other's save fields or cancels its
// reminder.
TEST_F(Repair, SaveFieldsAreSetPerLiftAndClearedAtTheEnd) {
    RepairArea* first = Lift(0);
    RepairArea* second = Lift(1);
    BaseCar* a = Car(15, 1);
    BaseCar* b = Car(30, 1);
    // Taken before either start, so the stored end dates can be measured from it. The tolerance of
    // 2 s covers the real time the test itself needs.
    const DateTime before = DateTime::UtcNow();
    StartPaid(first, a);
    StartPaid(second, b);
    EXPECT_TRUE(Save().RepairCarIsInProgress);
    EXPECT_EQ(Save().RepairCarSpecialID, a->GetCarData()->specialID);
    EXPECT_FLOAT_EQ(Save().RepairCarDamageValue, 15);
    // 15 damage at 1.5 per second makes 10 s, and the second car's 30 makes 20 s. The stored date
    // counts the repair time only, without the time the platform needs to rise.
    EXPECT_NEAR(before.SecondsUntil(Save().RepairCarEndTime), 10, 2);
    EXPECT_TRUE(Save().RepairCarIsInProgress2);
    EXPECT_EQ(Save().RepairCarSpecialID2, b->GetCarData()->specialID);
    EXPECT_NEAR(before.SecondsUntil(Save().RepairCarEndTime2), 20, 2);
    // Each lift has its own reminder.
    EXPECT_EQ(notices->Pending().size(), 2u);

    // About 1 s of work has been done by now, so the saved damage should drop from 15 to roughly
    // 13.5.
    Seconds(12.5f);
    first->SaveRepairProgressOnPause();
    EXPECT_LT(Save().RepairCarDamageValue, 15);
    EXPECT_NEAR(before.SecondsUntil(Save().RepairCarEndTime), 10, 2);  // the end stays

    // At 23.5 s the first repair, due at about 21.5 s, is over, while the second would need until
    // about 31.5 s. The second lift's fields must therefore survive the clearing of the first.
    Seconds(11.0f);  // the first car is whole
    EXPECT_FALSE(Save().RepairCarIsInProgress);
    EXPECT_TRUE(Save().RepairCarSpecialID.empty());
    EXPECT_EQ(Save().RepairCarEndTime, DateTime::MinValue());
    EXPECT_TRUE(Save().RepairCarIsInProgress2);
    // Stops the test if the count is wrong, because the next line reads the first entry.
    ASSERT_EQ(notices->Pending().size(), 1u);
    EXPECT_EQ(notices->Pending()[0].type, NotificationType::Repair2);
}

// Writes a save as if a repair had been running when the game closed, then announces the load.
// Depending on the end date, the hour and the saved damage, the car is finished at once, goes on
// being repaired or waits for the morning.
TEST_F(Repair, AStoredRepairIsRestoredAfterALoadByTheWallClock) {
    struct Case {
        const char* name;
        // Relative to the real clock, so a negative value means that the repair ended while the
        // game was closed.
        double endFromNow;  // s
        float clock;        // h at load
        float savedDamage;
        // The raising flag says whether work resumes without a morning notice. It is consulted
        // only when the repair isn't done at once.
        bool doneAtOnce, raising;
    };
    const Case cases[] = {
        {"loaded after the end", -60, 10, 20, true, false},
        {"loaded before the end by day", 600, 10, 20, false, true},
        {"loaded before the end at night", 600, 21, 20, false, false},
        {"stored with no damage left", 600, 10, 0, true, false},
    };
    for (const Case& c : cases) {
        repairedEvents = 0;
        RepairArea* lift = Lift();
        // The car's own damage of 50 differs from the saved 20 on purpose: a restored repair has
        // to go on from the saved value.
        BaseCar* car = Car(50, 1);
        // The save holds only the special ID, so the car must be in the yard's list for the lift
        // to find it.
        officeCars = {car};
        Save().RepairCarIsInProgress = true;
        Save().RepairCarSpecialID = car->GetCarData()->specialID;
        Save().RepairCarDamageValue = c.savedDamage;
        Save().RepairCarEndTime = DateTime::UtcNow().AddSeconds(c.endFromNow);
        // Gives the new lift a frame to start before the load is announced.
        Seconds(0.02f);
        // Triggers the restore, with the hour of the loaded clock as its argument. The checks
        // below run without another frame, so the restore must be complete when this call returns.
        EventManager::TimeEvents.OnDayCycleCompleted(c.clock);
        EXPECT_EQ(lift->currentCar == car, !c.doneAtOnce) << c.name;
        if (c.doneAtOnce) {
            EXPECT_FLOAT_EQ(Damage(car), 0) << c.name;
            EXPECT_EQ(State(car), ID::Exit) << c.name;
            EXPECT_EQ(repairedEvents, 1) << c.name;
            EXPECT_FALSE(Save().RepairCarIsInProgress) << c.name;
        } else {
            EXPECT_FLOAT_EQ(Damage(car), c.savedDamage) << c.name;
            EXPECT_TRUE(lift->isRepair) << c.name;
            EXPECT_TRUE(Save().RepairCarIsInProgress) << c.name;
            // Well beyond the 11.5 s or so before work begins, so by day the damage must have
            // fallen, and at night an unchanged value really shows that the lift is waiting.
            Seconds(20);
            if (c.raising) {
                EXPECT_LT(Damage(car), c.savedDamage) << c.name;
            } else {
                // Held until the morning, then started again.
                EXPECT_FLOAT_EQ(Damage(car), c.savedDamage) << c.name;
                lift->TimeControl({TimeManagerDay::Tuesday, 2, 7, TimeManagerDayInfo::InfoType::Day});
                Seconds(15);
                EXPECT_LT(Damage(car), c.savedDamage) << c.name;
            }
        }
        // Guards the case with no damage left, where a ratio taken over a starting damage of 0
        // would be 0 / 0 and so not a number.
        EXPECT_FALSE(std::isnan(lift->repairRatio)) << c.name;
        engine::Destroy(lift->gameObject());
        engine::Destroy(car->gameObject());
        Seconds(0.02f);
        // Clears the save in place, so the next case doesn't inherit a repair in progress.
        Save() = GameManagerSave{};
    }
}

// The yard's list is empty here, so no car matches the stored ID. The lift must then clear the
// save entry instead of waiting for a car that won't come.
TEST_F(Repair, AStoredCarNoLongerOwnedIsDropped) {
    RepairArea* lift = Lift();
    Save().RepairCarIsInProgress = true;
    Save().RepairCarSpecialID = "sold-long-ago";
    Save().RepairCarEndTime = DateTime::UtcNow().AddSeconds(600);
    Seconds(0.02f);
    EventManager::TimeEvents.OnDayCycleCompleted(10);
    EXPECT_FALSE(Save().RepairCarIsInProgress);
    EXPECT_FALSE(lift->isRepair);
}

// Dividing 40 damage by a speed of 0 has no finite result, so such a repair counts as taking 0 s.
// All checks follow the start directly with no time stepped, which means the repair has to end
// inside the start calls.
TEST_F(Repair, ZeroSpeedFinishesAtOnceWithoutAStoredEndDate) {
    economy->midRepairSpeed = 0;
    RepairArea* lift = Lift();
    BaseCar* car = Car(40, 1);
    StartPaid(lift, car);
    EXPECT_FLOAT_EQ(Damage(car), 0);
    EXPECT_FALSE(lift->isRepair);
    EXPECT_FALSE(Save().RepairCarIsInProgress);
    EXPECT_FLOAT_EQ(lift->RepairTime(), 0);
}

// Pauses a repair about 1 s into its work. The damage must hold from the moment of the notice,
// even while the platform is still on its way down, and stay the same for as long as the night
// lasts.
TEST_F(Repair, NightLowersThePlatformAndTheMorningGoesOn) {
    RepairArea* lift = Lift();
    BaseCar* car = Car(30, 1);
    StartPaid(lift, car);
    Seconds(12.5f);
    const float atNight = Damage(car);
    lift->TimeControl({TimeManagerDay::Monday, 1, 21, TimeManagerDayInfo::InfoType::Night});
    Seconds(6);
    EXPECT_TRUE(lift->_pauseRepair);
    EXPECT_EQ(ToastCount(engine::Localization::Get("repair_continue_tomorrow")), 1);
    const float paused = Damage(car);
    EXPECT_FLOAT_EQ(paused, atNight);  // held from the notice on
    // Longer than the 20 s the whole repair would take, so a lift that kept working would be
    // caught.
    Seconds(30);
    EXPECT_FLOAT_EQ(Damage(car), paused);
    lift->TimeControl({TimeManagerDay::Tuesday, 2, 7, TimeManagerDayInfo::InfoType::Day});
    EXPECT_FALSE(lift->_pauseRepair);
    // The platform has to rise again first, so a check much earlier than this would still find the
    // old damage.
    Seconds(13);
    EXPECT_LT(Damage(car), paused);
}

// Covers the lookup that lets other systems reach the lifts without knowing them: it exists while
// the main area is active and disappears when that object is switched off.
TEST_F(Repair, RegistryAnswersTheCircleMenuAndTheTow) {
    auto* main = engine::CreateGameObject("RepairMainArea")->AddComponent<RepairMainArea>();
    RepairArea* first = Lift(0);
    RepairArea* second = Lift(1);
    main->repairAreas = {first, second};
    // Stops here if nothing is registered, because the calls below need an answer to work with.
    ASSERT_TRUE(EventManager::RepairBays.IsSet());
    EXPECT_EQ(EventManager::RepairMainArea(), main);
    IRepairBays* bays = EventManager::RepairBays();
    BaseCar* car = Car(10, 1);
    Enter(second, car);
    // One flag per lift in list order, true for a free one. Only the second lift holds a car,
    // hence true, false.
    EXPECT_EQ(bays->GetEmptyRepairArea(), (std::vector<bool>{true, false}));
    // Puts the car on the first lift by moving it to that lift's car point.
    bays->AddCarToRepairArea(car, 0);
    EXPECT_EQ(car->transform()->position(), first->carParent->position());
    main->gameObject()->SetActive(false);
    EXPECT_FALSE(EventManager::RepairBays.IsSet());
    EXPECT_FALSE(EventManager::RepairMainArea.IsSet());
}

TEST_F(Repair, PanelTexts) {
    // Seconds are cut, not rounded, so 59.99 stays 00:59. Minutes don't roll over into hours, so
    // 3600 gives 60:00, and a negative time shows as zero.
    const std::pair<float, const char*> times[] = {{75.9f, "01:15"}, {0, "00:00"}, {59.99f, "00:59"},
                                                   {3600, "60:00"}, {-3, "00:00"}};
    for (auto [s, text] : times) EXPECT_EQ(RepairPanel::TimeText(s), text) << s;
    // Percentages are cut as well: 0.999 shows 99, so 100 appears only when the work is really
    // complete.
    const std::pair<float, const char*> ratios[] = {{0.999f, "%99"}, {0, "%0"}, {1, "%100"}, {0.5f, "%50"}};
    for (auto [r, text] : ratios) EXPECT_EQ(RepairPanel::PercentText(r), HVHelper::Bold(text)) << r;
}

// The price is 10000 × 0.30 × 0.49 = 1470. Holding exactly that much is enough and leaves 0, while
// 100 is refused and must leave cash, expenses and save untouched.
TEST_F(Repair, PanelBooksTheCashRepairAndRefusesWhatCannotBePaid) {
    struct Case {
        float cash;
        bool starts;
    };
    for (const Case c : {Case{100, false}, Case{1470, true}}) {
        RepairArea* lift = Lift();
        BaseCar* car = Car(30, 2);
        // Replaces the fixture's 100000, which would cover either case.
        CashManager::InitCash(c.cash);
        Enter(lift, car);
        lift->InteractArea();
        RepairPanel* panel = Panel();
        panel->Init(PanelData(lift));
        EXPECT_EQ(panel->repairPriceText->text, HVHelper::Bold(HVHelper::GetFormatWithDollar(1470.0f)));
        // The car has two damaged parts, so the first two slots are shown and the third is hidden.
        EXPECT_TRUE(panel->partSlots[1].root->activeSelf());
        EXPECT_FALSE(panel->partSlots[2].root->activeSelf());
        panel->Click_Repair();
        EXPECT_EQ(lift->isRepair, c.starts) << c.cash;
        EXPECT_FLOAT_EQ(CashManager::cash->cash, c.starts ? 0 : c.cash);
        EXPECT_FLOAT_EQ(car->GetCarData()->expenseIncurred, c.starts ? 1470 : 0);
        EXPECT_EQ(Save().RepairCarIsInProgress, c.starts);
        if (c.starts) {
            // Past the start of the work, so the panel has a remaining time and some progress to
            // show.
            Seconds(13);
            EXPECT_NE(panel->repairTimeTxt->text, "");
            EXPECT_GT(panel->partSlots[0].fill->fillAmount, 0);
        }
        engine::Destroy(lift->gameObject());
        engine::Destroy(car->gameObject());
        // Destroys the root created in Panel(), which takes the panel and its slots along.
        engine::Destroy(panel->transform()->parent()->gameObject());
        Seconds(0.02f);
        Save() = GameManagerSave{};
    }
}

// Paying with coins skips the lift's whole sequence: the car is whole and on its way out within
// the click, before any frame runs. Only the closing of the panel waits for the next frame.
TEST_F(Repair, PremiumRepairIsInstantAndThePanelClosesOnTheNextFrame) {
    int toGame = 0;
    EventManager::UIEvents.ToGame.Add(this, [&] { ++toGame; });
    RepairArea* lift = Lift();
    BaseCar* car = Car(60, 3);
    Save().hvCoin = 7;
    Enter(lift, car);
    lift->InteractArea();
    RepairPanel* panel = Panel();
    panel->hvPaymentInfo.repairAmount = 5;
    panel->Init(PanelData(lift));
    panel->ClickRepairWithHVCoin();
    // 7 coins minus the price of 5 leaves 2.
    EXPECT_EQ(Save().hvCoin, 2);
    EXPECT_FLOAT_EQ(Damage(car), 0);
    EXPECT_EQ(State(car), ID::Exit);
    EXPECT_FALSE(Save().RepairCarIsInProgress);
    // Coins aren't booked as an expense on the car; in the cash repair the same field rises by the
    // price.
    EXPECT_FLOAT_EQ(car->GetCarData()->expenseIncurred, 0);
    EXPECT_TRUE(panel->IsShown());
    Seconds(0.02f);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(toGame, 1);
    panel->Init(PanelData(lift));
    panel->ClickRepairWithHVCoin();  // 2 left, 5 needed
    EXPECT_EQ(Save().hvCoin, 2);
}

// A car that had stood long enough to settle (frozen, wheels off) must be
// handed back on its wheels, however the repair was paid: a free body
// without them sinks into the floor and never grips again.
TEST_F(Repair, ASettledCarIsHandedBackOnItsWheels) {
    // The two ways of paying reach the release by different routes, one through the full lift
    // sequence and one at once, so both are run against the same checks.
    struct Case {
        const char* how;
        bool premium;
        // For 15 damage this is about 11.5 s until work begins, 10 s of work and the lowering, the
        // same 31 s as in the timeline test. A coin repair releases the car immediately.
        float handBack;  // s from the payment until the lift lets go
    };
    for (const Case& c : {Case{"cash", false, 31.0f}, Case{"premium", true, 0.0f}}) {
        SCOPED_TRACE(c.how);
        RepairArea* lift = Lift();
        BaseCar* car = Car(15, 2);
        // Leaves the car idle long enough to become kinematic with its wheel colliders off. The
        // two asserts that follow confirm this starting state, without which the later checks
        // would prove nothing.
        car->SetState(ID::Idle);
        Seconds(5.5f);  // the idle car has settled
        ASSERT_TRUE(car->Rigidbody()->isKinematic());
        ASSERT_FALSE(Vehicle(car)->wheels.collidersOn);
        Enter(lift, car);
        lift->InteractArea();
        if (c.premium) {
            Save().hvCoin = 10;
            RepairPanel* panel = Panel();
            panel->hvPaymentInfo.repairAmount = 5;
            panel->Init(PanelData(lift));
            panel->ClickRepairWithHVCoin();
        } else {
            lift->StartRepair();
            Seconds(c.handBack);
        }
        // The checks below make sense only once the lift has let go, so the test stops here if it
        // still holds the car.
        ASSERT_FALSE(lift->currentCar);
        // Until the car is frozen again, a free body always has its wheels.
        for (int f = 0; f < 30; ++f) {
            SCOPED_TRACE(f);
            if (!car->Rigidbody()->isKinematic()) {
                EXPECT_TRUE(Vehicle(car)->wheels.collidersOn);
            }
            Frames(1);
        }
        // Being free at the end as well shows that the car didn't simply stay frozen, which would
        // have let the loop pass without checking anything.
        EXPECT_TRUE(Vehicle(car)->wheels.collidersOn);
        EXPECT_FALSE(car->Rigidbody()->isKinematic());
    }
}

// Sends the same reward at four moments: before the repair starts, while it runs, just after it
// has ended and with the lift empty. Only the second may change anything, so the event count must
// stay at 1.
TEST_F(Repair, AnAdRewardFinishesOnlyARunningRepair) {
    RepairArea* lift = Lift();
    BaseCar* car = Car(30, 1);
    Enter(lift, car);
    lift->InteractArea();
    RepairPanel* panel = Panel();
    Seconds(0.02f);
    EventManager::OnSuccessfulWatchingRepairAd();  // nothing running yet
    EXPECT_FLOAT_EQ(Damage(car), 30);
    panel->Init(PanelData(lift));
    panel->Click_Repair();
    // Work began about half a second earlier, so most of the 30 damage is still there for the
    // reward to remove.
    Seconds(12);
    EventManager::OnSuccessfulWatchingRepairAd();
    EXPECT_FLOAT_EQ(Damage(car), 0);
    EXPECT_FALSE(Save().RepairCarIsInProgress);
    EXPECT_EQ(repairedEvents, 1);
    // The car is still on the lift while the platform goes down, so having a car there isn't
    // enough for a reward to count; a repair must be running.
    EventManager::OnSuccessfulWatchingRepairAd();  // after the end
    EXPECT_EQ(repairedEvents, 1);
    // Long enough for the platform to come down and the car to be released, which sets up the last
    // case.
    Seconds(9);
    EXPECT_FALSE(lift->currentCar);
    EventManager::OnSuccessfulWatchingRepairAd();  // no car on the lift
    EXPECT_EQ(repairedEvents, 1);
}

}  // namespace
}  // namespace servicetest
