// Drawing a posted car's customers, their offers, and bringing them in.
#include <set>

#include "base/hub/HubNotices.h"
#include "core/economy/InGameEconomyHelper.h"
#include "tests/trading/CustomerWorld.h"

namespace {
using namespace tradetest;
using Data = ICarCustomerController::CustomerData;

// Tests of the schedule that CustomerManager and a car's customers object share.
// UpdateCustomerTime draws records with an hour, an offer and a low-ball flag into customerTimes.
// The manager then watches the clock frame by frame, takes a record out once its hour has passed
// and brings the customer in. Tests of the draw fix the random seed; tests of the watch write the
// records by hand with At and set the clock.
class CustomerScheduleTest : public CustomerWorld {};

TEST_F(CustomerScheduleTest, DrawnHoursStartAFifthOfAnHourAfterThePostingAndAreOrdered) {
    struct Case {
        float postedAt;  // h
        float earliest;  // h, no visit before
        bool mayBeEmpty;
    } cases[] = {{19.9f, 20.1f, true}, {7.0f, 7.2f, false}, {12.5f, 12.7f, true}, {0.0f, 7.0f, false}};
    // The posted price caps each offer, so a very high one keeps the cap out of the way.
    StubCar* car = PostedCar(1e6f);
    for (const auto& c : cases) {
        int days = 0, empty = 0;
        for (std::uint32_t seed = 1; seed <= 200; ++seed, ++days) {
            // A fixed seed per round makes a failing day repeatable.
            engine::Random::InitState(seed);
            car->customers.UpdateCustomerTime(c.postedAt);
            const auto h = Hours(car);
            empty += h.empty();
            // At most four ordinary customers and one low-ball customer.
            EXPECT_LE(h.size(), 5u);
            // The order matters to the watch, which brings the earliest visitor first.
            EXPECT_TRUE(std::is_sorted(h.begin(), h.end())) << c.postedAt;
            for (float x : h) {
                EXPECT_GE(x, c.earliest) << c.postedAt;
                EXPECT_LE(x, 20.0f);
            }
            int lowBall = 0;
            for (const auto& d : car->customers.customerTimes) {
                lowBall += d.isDeader;
                EXPECT_EQ(d.car, car);
            }
            EXPECT_LE(lowBall, 1);
        }
        // Posted at 19.9, the first possible visit is 20.1, but no visit is later than 20, so the
        // day must be empty. At 12.5 a day may be empty by chance, when the drawn hours all lie
        // before 12.7.
        if (c.postedAt >= 19.9f) {
            EXPECT_EQ(empty, days);  // no hour reaches 20.1
        }
        if (!c.mayBeEmpty) {
            EXPECT_EQ(empty, 0) << c.postedAt;
        }
    }
}

TEST_F(CustomerScheduleTest, ADayFromSevenHasOneToFourOrdinaryAndAtMostOneLowBallCustomer) {
    StubCar* car = PostedCar(1e6f);
    std::set<int> ordinaryCounts, lowBallCounts;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        car->customers.UpdateCustomerTime(0.0f);  // before the day: every drawn hour is kept
        int ordinary = 0, lowBall = 0;
        for (const auto& d : car->customers.customerTimes) (d.isDeader ? lowBall : ordinary)++;
        ordinaryCounts.insert(ordinary);
        lowBallCounts.insert(lowBall);
    }
    // Equal sets check two things: no other count ever appears, and each of these counts does turn
    // up within the 300 seeds.
    EXPECT_EQ(ordinaryCounts, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(lowBallCounts, (std::set<int>{0, 1}));
}

TEST_F(CustomerScheduleTest, ACarNotOnSaleKeepsItsOldSchedule) {
    StubCar* car = PostedCar(1e6f);
    car->customers.customerTimes = {At(car, 9), At(car, 11)};
    // The draw applies to a car on sale. In another state the call must leave the two records as
    // they are, neither clearing nor redrawing them.
    car->SetState(ICar::CarStateID::Idle);
    car->customers.UpdateCustomerTime(7.0f);
    EXPECT_EQ(Hours(car), (std::vector<float>{9, 11}));
}

TEST_F(CustomerScheduleTest, OffersLieInTheirBandAndNeverAboveThePostedPrice) {
    StubCar* car = PostedCar(1e6f);
    const float value = car->data->marketValue + InGameEconomyHelper::CalculateTotalCarValueForSell(*car->data, *economy);
    // With a value of 10000 the ordinary band is 10500 to 11500, and a low-ball offer lies between
    // 80 % of the lower bound and that bound, 8400 to 10500. The checks allow half a unit on
    // either side.
    const float lower = value * 1.05f, upper = value * 1.15f;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        car->customers.UpdateCustomerTime(7.0f);
        for (const auto& d : car->customers.customerTimes) {
            if (d.isDeader) {
                EXPECT_GE(d.tradePrice, lower * 0.8f - 0.5f);
                EXPECT_LE(d.tradePrice, lower + 0.5f);
            } else {
                EXPECT_GE(d.tradePrice, lower - 0.5f);
                EXPECT_LE(d.tradePrice, upper + 0.5f);
            }
        }
    }
    // Posted below the band: everyone, low-ball customers too, offers the posted price.
    car->data->sellPrice = 1000;
    // Low-ball customers come by chance. Without this flag the test could pass without having met
    // one.
    bool sawLowBall = false;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        engine::Random::InitState(seed);
        car->customers.UpdateCustomerTime(7.0f);
        for (const auto& d : car->customers.customerTimes) {
            EXPECT_FLOAT_EQ(d.tradePrice, 1000.0f);
            sawLowBall |= d.isDeader;
        }
    }
    EXPECT_TRUE(sawLowBall);
}

TEST_F(CustomerScheduleTest, RecordBandsAndTheirFallbacks) {
    StubCar* car = PostedCar(1e6f);
    struct Case {
        // These are the ordinary bounds handed in; lo and hi below are the band that must come
        // out. A bound that is not positive is replaced, the lower by 100 and the upper by 200, so
        // -50 to 150 becomes 100 to 150.
        float min, max;  // money
        bool isDeader;
        float lo, hi;  // money, where the offer must lie
    } cases[] = {
        {11000, 14000, true, 8800, 11000},   // low-ball: 20 % under the ordinary lower bound
        {11000, 14000, false, 11000, 14000},
        {0, 0, false, 100, 200},             // a car of no value
        {0, 0, true, 100, 200},
        {-50, 150, false, 100, 150},
    };
    for (const auto& c : cases) {
        // Both start far outside any band, so the first draw replaces them.
        float seenLo = 1e9f, seenHi = -1e9f;
        for (int i = 0; i < 400; ++i) {
            const Data d = CustomerManager::CreateCustomerData(car, c.min, c.max, c.isDeader, 9.5f, *economy);
            EXPECT_EQ(d.car, car);
            EXPECT_FLOAT_EQ(d.comeTime, 9.5f);
            EXPECT_EQ(d.isDeader, c.isDeader);
            seenLo = std::min(seenLo, d.tradePrice);
            seenHi = std::max(seenHi, d.tradePrice);
        }
        EXPECT_GE(seenLo, c.lo) << c.min << " " << c.isDeader;
        EXPECT_LE(seenHi, c.hi) << c.min << " " << c.isDeader;
        // The draw spreads over the band.
        EXPECT_LT(seenLo, c.lo + (c.hi - c.lo) * 0.1f);
        // Both ends must be nearly reached. For the band 8800 to 11000 a tenth is 220, so some
        // draw must lie below 9020 and another above 10780.
        EXPECT_GT(seenHi, c.hi - (c.hi - c.lo) * 0.1f);
    }
}

TEST_F(CustomerScheduleTest, TutorialAndDeveloperRecords) {
    StubCar* car = PostedCar(23456);
    const Data t = CustomerManager::CreateTutorialCustomerData(car, 7);
    // The tutorial customer offers exactly the posted price, with no draw and no low-ball chance.
    EXPECT_FLOAT_EQ(t.tradePrice, 23456);
    EXPECT_FALSE(t.isDeader);
    EXPECT_FLOAT_EQ(t.comeTime, 7);
    // The posted price is raised above the band, since the cap would otherwise pull offers below
    // its lower bound.
    car->data->sellPrice = 1e6f;
    const engine::Vector2 band = CustomerManager::OfferBand(*car->data, *economy);
    for (int i = 0; i < 50; ++i) {
        const Data d = CustomerManager::CreateDevPanelCustomerData(car, 7, *economy);
        EXPECT_FALSE(d.isDeader);
        EXPECT_GE(d.tradePrice, band.x);
        EXPECT_LE(d.tradePrice, band.y);
    }
}

TEST_F(CustomerScheduleTest, TheDailyUpdateDirtiesTheCarAndRedrawsFromSeven) {
    StubCar* car = PostedCar(1e6f);
    car->customers.customerTimes = {At(car, 19.5f)};
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(seed);
        car->customers.UpdateDailyCar();
        // Without this check an empty schedule would let the loop below pass without testing
        // anything.
        ASSERT_FALSE(car->customers.customerTimes.empty());
        // The daily redraw counts as a posting at 7, and the usual fifth of an hour makes 7.2 the
        // earliest visit.
        for (float h : Hours(car)) EXPECT_GE(h, 7.2f);
    }
}

TEST_F(CustomerScheduleTest, WithoutAClockTheWatchDoesNothing) {
    StubCar* car = PostedCar(15000);
    car->customers.customerTimes = {At(car, 8)};
    manager->timeManager = nullptr;
    // The manager's pointer is cleared and the clock object is switched off, so neither gives it
    // the time. The record must still be there afterwards, not used up.
    clock->gameObject()->SetActive(false);
    Frame();
    Frame();
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(car->customers.customerTimes.size(), 1u);
}

TEST_F(CustomerScheduleTest, CustomersWhoseHourPassedComeOneAFrameEarliestFirstAndTheFirstCarWinsATie) {
    StubCar* a = PostedCar(15000, {-4, 0, 5});
    StubCar* b = PostedCar(15000, {4, 0, 5});
    a->customers.customerTimes = {At(a, 9), At(a, 14), At(a, 16)};
    b->customers.customerTimes = {At(b, 9), At(b, 10)};
    // At 15 four visits are overdue: 9 and 14 for the first car, 9 and 10 for the second. The
    // visit at 16 has to wait.
    clock->clock = 15.0f;  // a game loaded in the afternoon
    std::vector<std::pair<ICar*, float>> arrivals;
    // Eight frames for four arrivals: the spare ones show that nobody else comes in.
    for (int f = 0; f < 8; ++f) {
        const size_t before = Live().size();
        Frame();
        const auto live = Live();
        ASSERT_LE(live.size(), before + 1) << "two in one frame";
        // The newest customer is taken from the end of the list, so this relies on Live appending
        // arrivals.
        if (live.size() == before + 1) arrivals.emplace_back(live.back()->data.car, live.back()->data.comeTime);
    }
    const std::vector<std::pair<ICar*, float>> expected = {{a, 9}, {b, 9}, {b, 10}, {a, 14}};
    EXPECT_EQ(arrivals, expected);
    // An arrival removes its record, so just the visit that is not yet due remains.
    EXPECT_EQ(Hours(a), std::vector<float>{16});
    EXPECT_TRUE(markFoot->gameObject()->activeSelf());
    EXPECT_TRUE(markDrive->gameObject()->activeSelf());
    EXPECT_EQ(a->customers.toComesCustomers.size(), 2u);
    EXPECT_EQ(b->customers.toComesCustomers.size(), 2u);
    // The later one comes once his hour has passed.
    clock->clock = 16.01f;
    Frame();
    EXPECT_EQ(Live().size(), 5u);
}

TEST_F(CustomerScheduleTest, AClosedOfficeLosesTheCustomerWithANotice) {
    std::vector<std::pair<std::string, float>> notices;
    EventManager::NewNotification.Add(this, [&](std::string text, float seconds) { notices.emplace_back(text, seconds); });
    StubCar* car = PostedCar(15000);
    car->customers.customerTimes = {At(car, 9), At(car, 12)};
    office->isOpen = false;
    clock->clock = 10.0f;
    Frame();
    // The second frame shows that the lost visit is used up: it brings neither another notice nor
    // the customer.
    Frame();
    EXPECT_TRUE(Live().empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, engine::Localization::Get("office_closed"));
    EXPECT_FLOAT_EQ(notices[0].second, 4.0f);
    // The closed door costs the car the visit that was due, not the rest of its day.
    EXPECT_EQ(Hours(car), std::vector<float>{12});
    // The car's later customer still comes, once the door is open.
    office->isOpen = true;
    clock->clock = 12.5f;
    Frame();
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_TRUE(Hours(car).empty());
}

TEST_F(CustomerScheduleTest, ASoldCarIsForgottenByTheWatch) {
    StubCar* car = PostedCar(15000);
    car->customers.customerTimes = {At(car, 11)};
    Frame();  // chosen, not yet due
    EXPECT_EQ(manager->sellingCar, car);
    office->SellCar(car);
    // Destroying the object takes effect when the runtime steps, so the manager next runs with its
    // chosen car really gone.
    engine::Runtime::Current().Step(1.0f / 30.0f);  // the car object is gone now
    clock->clock = 12.0f;
    Frame();
    // The visit at 11 is overdue by now, but the manager must let go of the car instead of
    // following the old pointer.
    EXPECT_EQ(manager->sellingCar, nullptr);
    EXPECT_TRUE(Live().empty());
}

TEST_F(CustomerScheduleTest, TheTutorialBringsThreeForOneRecordAndASaleFreesTheOthers) {
    Yard();
    StubCar* car = PostedCar(15000);
    manager->SpawnCustomerForTutorial(CustomerManager::CreateTutorialCustomerData(car, 7));
    // One record brings three customers here, while the daily watch brings one per record.
    ASSERT_EQ(Live().size(), 3u);
    EXPECT_EQ(car->customers.toComesCustomers.size(), 3u);
    EXPECT_TRUE(markFoot->gameObject()->activeSelf());
    Customer* buyer = Live()[0];
    buyer->OnBuy();
    // The buyer is handled first, then the rest are released. Everyone, the buyer included, must
    // be on the way out afterwards.
    car->customers.AllCustomerToFree();
    for (Customer* c : Live()) EXPECT_EQ(c->mainState, Customer::MainState::GoExit);
    EXPECT_TRUE(car->customers.toComesCustomers.empty());
    EXPECT_TRUE(manager->customers.empty());
    // Both marks go out once no customer is left to wait for.
    EXPECT_FALSE(markFoot->gameObject()->activeSelf());
    EXPECT_FALSE(markDrive->gameObject()->activeSelf());
}

}  // namespace
