// The weekly car market: its open days, spots in list order, the placing
// pace, and closing with talks and bought cars.
#include "base/hub/PlayerEvents.h"
#include "base/hub/TimeEvents.h"
#include "model/cars/CarsData.h"
#include "model/cars/CarSmallAssets.h"
#include "cars/car/PoolManager.h"
#include "core/time/TimeManager.h"
#include "core/time_support.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "scenes/cars/CarTemplates.h"
#include "tests/trading/TradeWorld.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarTradeArea.h"
#include "ui/player/GameLayers.h"

namespace {
using namespace tradetest;
using Day = TimeManager::Day;
using Kind = TimeManagerDayInfo::InfoType;

// Runs a car market on a row of test spots and checks when it opens, how it fills and what closing
// leaves behind. Calendar notices or direct calls open it; opening reserves the free spots with a
// pending car for each, and a timed routine then places the cars one by one under their spots.
// Closing stops the routine and clears the pending lists and the unsold cars. The tests create the
// spots before opening, since the reservation is made at that moment, and move time on with Step.
class MarketTest : public TradeWorld {
protected:
    void SetUp() override {
        TradeWorld::SetUp();
        GameLayers::Setup();
        catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        // A failed load ends the set-up here, and gtest then skips the test body instead of
        // running it without a catalogue.
        ASSERT_TRUE(catalogue);
        cartemplates::AssignTemplates(*catalogue);
        engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
        market = engine::CreateGameObject("CarTradeArea")->AddComponent<CarTradeArea>();
        market->carsData = catalogue;
        market->openDays = {Day::Wednesday, Day::Saturday};
        market->body = engine::CreateGameObject("Stalls");
        // The stalls start hidden, which matches a closed market.
        market->body->SetActive(false);
    }
    // Spots stand 8 units apart along x, so spot 2 is at x 16. A parked car of 1.9 by 4.5 on one
    // spot does not reach the next.
    void Spots(int n) {
        for (int i = 0; i < n; ++i) {
            auto* p = engine::CreateGameObject("Spot" + std::to_string(i));
            p->transform()->SetPosition({i * 8.0f, 0.75f, 30});
            market->spawnPoints.emplace_back(p->transform());
        }
    }
    engine::Transform* Spot(int i) const { return market->spawnPoints[i].get(); }
    // Counts what hangs under the spots and not the market's own lists, so it also shows cars left
    // behind after closing or placed twice.
    int Placed() const {
        int n = 0;
        for (auto& p : market->spawnPoints) n += p->childCount();
        return n;
    }
    std::shared_ptr<CarsData> catalogue;
    CarTradeArea* market = nullptr;
};

// A day notice opens the market on a listed weekday. Night and sleep close it even on Wednesday
// and Saturday, and a load notice leaves the state as it was, open or closed.
TEST_F(MarketTest, CalendarNoticesOpenOnListedDaysAndCloseAtNightOrSleep) {
    struct Case {
        const char* name;
        bool openBefore;
        TimeManagerDayInfo info;
        bool openAfter;
    };
    const Case cases[] = {
        {"day, open weekday", false, {Day::Wednesday, 3, 7, Kind::Day}, true},
        {"day, other weekday", false, {Day::Thursday, 4, 7, Kind::Day}, false},
        {"night", true, {Day::Wednesday, 3, 20, Kind::Night}, false},
        {"sleep", true, {Day::Saturday, 6, 20, Kind::Sleep}, false},
        {"load notice changes nothing", true, {Day::Thursday, 4, 9, Kind::InitMe}, true},
        {"load notice on a closed market", false, {Day::Wednesday, 3, 9, Kind::InitMe}, false},
    };
    Spots(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets its own starting state, so its result does not depend on the row before.
        if (c.openBefore) market->Open(); else market->Close();
        market->TimeControl(c.info);
        EXPECT_EQ(market->IsOpen(), c.openAfter);
        EXPECT_EQ(market->body->activeSelf(), c.openAfter);
        market->Close();
        Step(0.1f);
    }
}

TEST_F(MarketTest, AfterALoadItOpensOnlyOnAnOpenWeekdayByDay) {
    auto* clock = calendar_test::MakeClock();
    Step(0.1f);
    struct Case {
        const char* name;
        int weekday;
        bool night;
        bool open;
    };
    const Case cases[] = {
        {"open weekday by day", 3, false, true},
        {"open weekday at night", 6, true, false},
        {"closed weekday", 4, false, false},
    };
    Spots(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened first, so the closed rows show that the event shuts a running market and does not
        // merely fail to open one.
        market->Open();
        clock->currentDayIndex = c.weekday;
        clock->inNight = c.night;
        // The event carries no data, so the market has to take the weekday and the night from the
        // clock, which must be set before this call.
        EventManager::TimeEvents.OnCheckAreaDay.Invoke();
        EXPECT_EQ(market->IsOpen(), c.open);
        // The pending cars go with the state: a closed market holds none, so nothing is left for
        // the routine to place.
        EXPECT_EQ(market->TMPspawnDatas.empty(), !c.open);
        market->Close();
    }
    // A load at night keeps it closed until the next morning of an open weekday.
    clock->currentDayIndex = 3;
    clock->inNight = true;
    EventManager::TimeEvents.OnCheckAreaDay.Invoke();
    EXPECT_FALSE(market->IsOpen());
    // Morning alone is not enough, as Thursday is not a listed day; Saturday is.
    market->TimeControl({Day::Thursday, 4, 7, Kind::Day});
    EXPECT_FALSE(market->IsOpen());
    market->TimeControl({Day::Saturday, 6, 7, Kind::Day});
    EXPECT_TRUE(market->IsOpen());
}

// The first car comes after a full spawn time and not at once, so at 10.1 s the cars of 2, 4, 6, 8
// and 10 s are standing. The spots are all reserved at opening, before any car is there.
TEST_F(MarketTest, SpotsFillInListOrderOneCarEverySpawnTime) {
    Spots(10);
    engine::LogCapture log;
    market->Open();
    ASSERT_EQ(market->TMPspawnPoints.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(market->TMPspawnPoints[i], Spot(i)) << i;
    // Ten spots at 2 s: the last car at 20 s, the routine's end 2 s later.
    const struct {
        float at;
        int placed;
        bool placing;
    } marks[] = {{1.9f, 0, true}, {2.1f, 1, true}, {10.1f, 5, true}, {19.9f, 9, true},
                 {20.1f, 10, true}, {21.9f, 10, true}, {22.1f, 10, false}};
    float t = 0;
    for (const auto& m : marks) {
        // Step takes a duration, so the marks must be in rising order; from 1.9 to 2.1 it advances
        // 0.2 s.
        Step(m.at - t, 0.02f);
        t = m.at;
        EXPECT_EQ(Placed(), m.placed) << m.at;
        EXPECT_EQ(market->IsPlacing(), m.placing) << m.at;
    }
    // Counts the final message, which a second routine would log again.
    int done = 0;
    for (const auto& l : log.Lines()) done += l.text.find("Done Spawning Car Market") != std::string::npos;
    EXPECT_EQ(done, 1);
    ASSERT_EQ(market->cars.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Spot(i)->childCount(), 1) << i;
        // Ties the list to the spots: entry i must be the car under spot i.
        EXPECT_EQ(market->cars[i]->GetTransform(), Spot(i)->GetChild(0)) << i;
        EXPECT_EQ(market->cars[i]->CarStateMachine()->CurrentStateID(), ICar::CarStateID::Buyable) << i;
    }
    // Opening again adds nothing on top.
    market->Open();
    EXPECT_TRUE(market->TMPspawnDatas.empty());
}

TEST_F(MarketTest, ACarStandingOnASpotKeepsItEmpty) {
    Spots(3);
    // A bought car left at the first spot, no longer under it.
    auto* parked = engine::CreateGameObject("BoughtCar");
    // The car is not a child of the spot, so the market can notice it only by where it stands,
    // through its layer and collider.
    parked->layer = GameLayers::Car;
    parked->AddComponent<engine::BoxCollider>()->SetSize({1.9f, 1.4f, 4.5f});
    parked->transform()->SetPosition(Spot(0)->position());
    Step(0.1f);
    // Despite its name, GetRandomPoint is expected to return the first free spot in list order.
    EXPECT_EQ(market->GetRandomPoint(), Spot(1));
    market->Open();
    ASSERT_EQ(market->TMPspawnPoints.size(), 2u);
    EXPECT_EQ(market->TMPspawnPoints[0], Spot(1));
    EXPECT_EQ(market->TMPspawnPoints[1], Spot(2));
    // Cars at 2 s and 4 s fill the two other spots, so no free point is left afterwards.
    Step(5);
    EXPECT_EQ(Spot(0)->childCount(), 0);
    EXPECT_EQ(market->GetRandomPoint(), nullptr);
}

TEST_F(MarketTest, ACatalogueWithoutMarketCarsEndsTheOpening) {
    catalogue = std::make_shared<CarsData>();  // no levels, no cars: every draw is empty
    market->carsData = catalogue;
    Spots(3);
    engine::LogCapture log;
    market->Open();
    EXPECT_TRUE(market->IsOpen());
    EXPECT_TRUE(market->TMPspawnDatas.empty());
    // Each empty draw logs once. The count equals kMaxRedraws with three spots waiting, so the
    // limit holds for the whole opening and not for each spot. The market stays open without cars.
    EXPECT_EQ(log.Count("data is null"), CarTradeArea::kMaxRedraws);
    EXPECT_FALSE(market->IsPlacing());
}

TEST_F(MarketTest, ClosingStopsThePlacingAndFreesTheReservedSpots) {
    Spots(4);
    market->Open();
    Step(2.1f);
    ASSERT_EQ(Placed(), 1);
    market->Close();
    EXPECT_FALSE(market->IsPlacing());
    EXPECT_TRUE(market->TMPspawnDatas.empty());
    EXPECT_TRUE(market->TMPspawnPoints.empty());
    EXPECT_TRUE(market->cars.empty());
    // Five spawn times pass without a new car, which shows that the routine has ended.
    Step(10);
    EXPECT_EQ(Placed(), 0);
    // A fresh opening reserves every spot again and runs one routine.
    market->Open();
    // The second call must change nothing: a second reservation would give 8 entries, and two
    // routines would have placed two cars by 2.1 s.
    market->Open();
    EXPECT_EQ(market->TMPspawnDatas.size(), 4u);
    Step(2.1f);
    EXPECT_EQ(Placed(), 1);
    Step(2.0f);
    EXPECT_EQ(Placed(), 2);
}

TEST_F(MarketTest, ClosingDuringATalkEndsItAndABoughtCarStays) {
    auto* player = engine::CreateGameObject("Player");
    EventManager::PlayerEvents.Player = player;
    Spots(3);
    StubCar* talking = Car();
    StubCar* idle = Car();
    StubCar* bought = Car();
    StubCar* cars[] = {talking, idle, bought};
    // The cars are put under the spots and into the market's list by hand. The market is never
    // opened, so no routine adds to these three.
    for (int i = 0; i < 3; ++i) {
        cars[i]->transform()->SetParent(Spot(i), false);
        SellerOf(cars[i])->Init(cars[i]);
        market->cars.push_back(cars[i]);
    }
    auto* root = engine::CreateGameObject("BuyCarPanelRoot");
    auto* panel = engine::CreateGameObject("BuyCarPanel", root->transform())->AddComponent<CarBuyPanel>();
    panel->Init(PanelData(static_cast<ICar*>(talking)));
    talking->Controller()->StartTalkSeller();
    ASSERT_TRUE(panel->IsShown());
    // Booking takes the car off the market's list, from 3 to 2, and the car must then outlive the
    // closing.
    ASSERT_TRUE(bought->Controller()->Book(1000));
    EXPECT_EQ(market->cars.size(), 2u);
    // These references turn false once their object is destroyed, so they can still be tested
    // after the step, when the raw car pointers must not be used.
    engine::Ref<engine::GameObject> a(talking->gameObject()), b(idle->gameObject()), kept(bought->gameObject());
    const float before = idle->transform()->position().y;

    market->Close();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(SellerOf(talking)->isTalking);
    EXPECT_TRUE(player->activeSelf());
    // Has to be read before the next step: the unsold car is already lowered here but still
    // exists, and after the step it is gone.
    EXPECT_NEAR(idle->transform()->position().y, before - CarTradeArea::kSinkDepth, 1e-3f);
    EXPECT_TRUE(market->cars.empty());
    Step(0.1f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(kept);
}

// The other market tests leave both indicators unset, so opening and closing has to work without
// them too.
TEST_F(MarketTest, TheHudIndicatorsShowWhileOpen) {
    auto* ind = engine::CreateGameObject("Indicator")->AddComponent<engine::Image>();
    auto* drive = engine::CreateGameObject("IndicatorDrive")->AddComponent<engine::Image>();
    market->tradePanel = ind;
    market->tradePanelDrive = drive;
    Spots(1);
    market->Open();
    EXPECT_TRUE(ind->gameObject()->activeSelf());
    EXPECT_TRUE(drive->gameObject()->activeSelf());
    market->Close();
    EXPECT_FALSE(ind->gameObject()->activeSelf());
    EXPECT_FALSE(drive->gameObject()->activeSelf());
}

}  // namespace
