// The seller's honesty, patience and asking price.
#include <algorithm>
#include <set>

#include "base/hub/PlayerEvents.h"
#include "cars/car/PoolManager.h"
#include "office/TownCarSpawner.h"
#include "trading/CarBuyPanel.h"
#include "model/progression/Skill.h"
#include "tests/trading/TradeWorld.h"

namespace {
using namespace tradetest;

class SellerTest : public TradeWorld {};

// A learned skill is one that is not locked, so the flag is stored inverted.
std::shared_ptr<Skill> SkillLearned(bool learned) {
    auto s = std::make_shared<Skill>();
    s->isLock = !learned;
    return s;
}

TEST_F(SellerTest, AboutLieRangeOfSellersLie) {
    // The ends 0 and 1 stand for nobody and everybody lying. With 2000 seeds the tolerance of 0.03
    // is 60 sellers, so 0.55 accepts about 1040 to 1160 liars.
    for (float range : {0.55f, 0.2f, 0.0f, 1.0f}) {
        SCOPED_TRACE(range);
        int liars = 0;
        const int n = 2000;
        StubCar* car = Car();
        CarSeller* seller = SellerOf(car);
        seller->lieRange = range;
        // Fixed seeds make the count repeatable. Init may be called again on the same seller and
        // draws his honesty anew each time.
        for (int seed = 1; seed <= n; ++seed) {
            engine::Random::InitState(seed);
            seller->Init(car);
            liars += seller->isLiar;
        }
        EXPECT_NEAR((float)liars / n, range, 0.03f);
    }
}

TEST_F(SellerTest, AnHonestSellerShowsTheRealRecordAndALiarUntilFound) {
    StubCar* car = Car();
    car->data->mileage = 180000;
    car->data->customerSellPrice = 25000;
    CarSeller* seller = SellerOf(car);
    // A range of 0 or 1 settles the draw, so both kinds of seller are tested without looking for a
    // fitting seed.
    seller->lieRange = 0;
    seller->Init(car);
    EXPECT_FALSE(seller->isLiar);
    // The pointers are compared: an honest seller hands out the car's own record, not a copy of
    // it.
    EXPECT_EQ(seller->GetData(), car->data);
    EXPECT_TRUE(seller->ReportPassed());

    seller->lieRange = 1;
    seller->Init(car);
    // Stops the test here if he is honest, because the lines below read the liar's separate
    // record.
    ASSERT_TRUE(seller->isLiar);
    EXPECT_EQ(seller->GetData(), seller->newData);
    EXPECT_NE(seller->newData, car->data);
    EXPECT_GT(seller->newData->customerSellPrice, car->data->customerSellPrice);
    // GetData looks at this flag when it is called, so setting it is enough to switch from the
    // false record to the real one, with no new Init.
    seller->foundLie = true;
    EXPECT_EQ(seller->GetData(), car->data);
    EXPECT_FALSE(seller->ReportPassed());
}

TEST_F(SellerTest, PatienceDependsOnTheAngerSkill) {
    // Patience is one of two neighbouring values, and the skill moves both up by one.
    // IsLikeBargain is true for the higher of the two, so a patience of 3 counts as liking it
    // without the skill but not with it.
    struct Case {
        bool learned;
        std::set<int> allowed;
        int likes;  // the patience IsLikeBargain reports
    };
    for (const Case& k : {Case{false, {2, 3}, 3}, Case{true, {3, 4}, 4}}) {
        SCOPED_TRACE(k.learned);
        StubCar* car = Car();
        CarSeller* seller = SellerOf(car);
        // Has to be set before Init, which draws the patience from it.
        seller->angrySkill = SkillLearned(k.learned);
        std::set<int> seen;
        for (int seed = 1; seed <= 200; ++seed) {
            engine::Random::InitState(seed);
            seller->Init(car);
            seen.insert(seller->bargainMaxCount);
            EXPECT_EQ(seller->IsLikeBargain(), seller->bargainMaxCount == k.likes);
        }
        // Equality of the sets asks for both values to turn up within the 200 seeds and for no
        // other value to appear.
        EXPECT_EQ(seen, k.allowed);
    }
}

TEST_F(SellerTest, AngryWithOneRefusalLeftUntradableWithNone) {
    // What counts is max - refused. With 4 and 2 two refusals are left and he is calm, with 4 and
    // 3 one is left and he is angry but still trades, and with 4 and 4 none is left and the trade
    // is over.
    struct Case {
        int max, refused;
        bool tradable, angry;
    };
    const Case cases[] = {{2, 0, true, false}, {2, 1, true, true},   {2, 2, false, true},
                          {4, 2, true, false}, {4, 3, true, true},   {4, 4, false, true}};
    // The two counters are written directly, so no Init and no random draw is involved.
    CarSeller* seller = SellerOf(Car());
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.max) + "/" + std::to_string(k.refused));
        seller->bargainMaxCount = k.max;
        seller->bargainCount = k.refused;
        EXPECT_EQ(seller->IsTradable(), k.tradable);
        EXPECT_EQ(seller->IsAngry(), k.angry);
    }
}

TEST_F(SellerTest, TheBodyShownIsOneOfHisLooks) {
    StubCar* car = Car();
    CarSeller* seller = SellerOf(car);
    for (int i = 0; i < 4; ++i)
        seller->peopleBodys.emplace_back(engine::CreateGameObject("Body", seller->transform()));
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        seller->Init(car);
        // The same seller is initialised twenty times, so a sum of one also shows that Init hides
        // the look worn before.
        int shown = 0;
        for (auto& b : seller->peopleBodys) shown += b->activeSelf();
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(seller->gameObject()->layer, 8);
    // Init also enters the seller in the car's settings, which is how the car leads back to him.
    EXPECT_EQ(car->settings->carSeller.get(), seller);
}

TEST_F(SellerTest, ALookIsBuiltTheFirstTimeHeWearsItAndTheDrawsStayAsWithEveryLookBuilt) {
    StubCar* car = Car();
    // Two sellers are run side by side on equal seeds: one has his four bodies from the start, the
    // other has four empty slots and a function to fill them.
    CarSeller* built = SellerOf(car);
    for (int i = 0; i < 4; ++i)
        built->peopleBodys.emplace_back(engine::CreateGameObject("Body", built->transform()));
    CarSeller* lazy = SellerOf(Car());
    std::vector<int> made(4, 0);
    // The slots stay empty, but their number has to be right, since it tells how many looks there
    // are to draw from.
    lazy->peopleBodys.resize(4);
    // Counts the calls for each look and returns a hidden body, so it is up to Init to show it.
    lazy->makeBody = [&made](engine::Transform* parent, int look) {
        ++made[(size_t)look];
        auto* body = engine::CreateGameObject("Body", parent);
        body->SetActive(false);
        return body;
    };
    // Gives the index of the one look shown, or -1 when none or several are. Slots not built yet
    // are null and are passed over.
    auto shown = [](CarSeller* s) {
        int at = -1, count = 0;
        for (size_t i = 0; i < s->peopleBodys.size(); ++i)
            if (s->peopleBodys[i] && s->peopleBodys[i]->activeSelf()) at = (int)i, ++count;
        return count == 1 ? at : -1;
    };
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        built->Init(car);
        // The next value of the stream serves as a fingerprint: one draw more or fewer inside Init
        // would shift it.
        const float after = engine::Random::value();
        engine::Random::InitState(seed);
        lazy->Init(car);
        EXPECT_EQ(engine::Random::value(), after) << "seed " << seed << ": the same draws";
        EXPECT_EQ(shown(lazy), shown(built)) << "seed " << seed;
        EXPECT_EQ(lazy->peopleBodys[(size_t)shown(lazy)]->transform()->parent(), lazy->transform());
    }
    for (int look = 0; look < 4; ++look) EXPECT_LE(made[(size_t)look], 1) << "look " << look << " built again";
    // At least two looks were built, so the seller did change between them and the check above was
    // put to use.
    EXPECT_GE(std::count(made.begin(), made.end(), 1), 2);
}

TEST_F(SellerTest, AskingPriceIsKeptAndDropsAfterAFailedReport) {
    // No value corrections: the year is the model's last, no mileage, no wear.
    economy->minCarBuyProfitPercent = 10;
    economy->maxCarBuyProfitPercent = 20;
    StubCar* car = Car(20000);
    CarSeller* seller = SellerOf(car);
    seller->lieRange = 1;
    seller->Init(car);
    // A value of 20 000 with a markup of 10 to 20 % gives 22 000 to 24 000. The call also stores
    // the price in the seller, which the next check reads.
    const float first = CarSeller::CalculateCarPrice(*seller, *economy, 10, 20);
    EXPECT_GE(first, 22000);
    EXPECT_LE(first, 24000);
    EXPECT_FLOAT_EQ(seller->customerOfferPrice, first);
    seller->isGiveOffer = true;
    // A later call with the price named adds no markup: his price is what he stored.
    EXPECT_FLOAT_EQ(seller->customerOfferPrice, first);
    // A failed report: market value, no markup, less the 10 % fee.
    seller->foundLie = true;
    seller->isHaveExpertiseRaport = true;
    // 20 000 less 10 % is 18 000, and the new price replaces the one he stored before.
    EXPECT_FLOAT_EQ(CarSeller::CalculateCarPrice(*seller, *economy, 10, 0), 18000);
    EXPECT_FLOAT_EQ(seller->customerOfferPrice, 18000);
}

TEST_F(SellerTest, ForcedEndOfATalkDestroysTheCarAndBringsThePlayerBack) {
    auto* player = engine::CreateGameObject("Player");
    // The end of a talk switches the player back on through this hub entry, so it has to be set
    // before the talk starts.
    EventManager::PlayerEvents.Player = player;
    auto* pool = engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
    (void)pool;
    StubCar* car = Car();
    CarSeller* seller = SellerOf(car);
    seller->Init(car);
    car->Controller()->StartTalkSeller();
    // The reference turns false once the object is destroyed, so it can still be tested when a
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> carObject(car->gameObject());
    seller->DestoryAfterTalking();
    EXPECT_TRUE(seller->destroyAfterTalking);
    EXPECT_FALSE(seller->isTalking);
    EXPECT_TRUE(player->activeSelf());
    // The talk ends at once, but the car's object is checked after a step, which gives the engine
    // the frame in which it is removed.
    Step(0.1f);
    EXPECT_FALSE(carObject);
}

}  // namespace

namespace {
using namespace tradetest;

// Closing the town destroys the cars on the spawner's list, even one in the middle of a talk. A
// booked car has left that list and stays.
class TownCloseTest : public TradeWorld {};

TEST_F(TownCloseTest, ClosingTheTownDuringATalkEndsItAndRemovesTheCar) {
    auto* player = engine::CreateGameObject("Player");
    EventManager::PlayerEvents.Player = player;
    engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
    auto* spawner = engine::CreateGameObject("TownCarSpawner")->AddComponent<TownCarSpawner>();
    auto* point = engine::CreateGameObject("Point");
    spawner->spawnPoints.emplace_back(point->transform());
    StubCar* talking = Car();
    StubCar* idle = Car();
    // Both cars are set up alike and put on the list. One of them then talks, so the test covers a
    // busy and an idle seller in one closing.
    for (StubCar* c : {talking, idle}) {
        c->transform()->SetParent(point->transform(), true);
        SellerOf(c)->Init(c);
        spawner->cars.push_back(c);
    }
    auto* root = engine::CreateGameObject("BuyCarPanelRoot");
    auto* panel = engine::CreateGameObject("BuyCarPanel", root->transform())->AddComponent<CarBuyPanel>();
    panel->Init(PanelData(static_cast<ICar*>(talking)));
    talking->Controller()->StartTalkSeller();
    // Without an open panel, finding it closed later would prove nothing.
    ASSERT_TRUE(panel->IsShown());
    engine::Ref<engine::GameObject> a(talking->gameObject()), b(idle->gameObject());

    // The panel, the talk, the player and the list are all settled when this returns. Just the two
    // car objects need the step that follows.
    spawner->Close();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(SellerOf(talking)->isTalking);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(spawner->cars.empty());
    Step(0.1f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(TownCloseTest, ABoughtCarStaysWhenTheTownCloses) {
    engine::CreateGameObject("Pool")->AddComponent<PoolManager>();
    auto* spawner = engine::CreateGameObject("TownCarSpawner")->AddComponent<TownCarSpawner>();
    auto* point = engine::CreateGameObject("Point");
    spawner->spawnPoints.emplace_back(point->transform());
    StubCar* car = Car();
    car->transform()->SetParent(point->transform(), true);
    spawner->cars.push_back(car);
    engine::Ref<engine::GameObject> kept(car->gameObject());
    // Booking takes the car off the spawner's list, which is why the closing below passes it by.
    // If booking failed the rest would test nothing, so the test stops here.
    ASSERT_TRUE(car->Controller()->Book(1000));
    EXPECT_TRUE(spawner->cars.empty());
    spawner->Close();
    Step(0.1f);
    EXPECT_TRUE(kept);
}

}  // namespace
