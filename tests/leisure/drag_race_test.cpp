// The street drag race's rules that stand apart from a played race: the
// stake, the read-outs, the progress and roll-up figures, the shift rating,
// the drawn hour, the result block, the awards paid in town and the stake
// kept for a race that never came back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/hub/MissionEvents.h"
#include "base/hub/TaxEvents.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "leisure/DragRaceCity.h"
#include "leisure/DragRaceManager.h"
#include "model/office/OfficeSaveData.h"
#include "support/SceneTest.h"

namespace {

// Checks the street race's rules without driving a race: stakes, read-outs, measures and ratings
// are called as plain functions, and the town's manager is handed a finished race made by hand.
// Car makes the records that both the stake cases and the payout cases use. Cases about chance fix
// the seed and compare the share or average over thousands of draws with a tolerance. In the town
// fixture a case puts up a carrier or a kept stake, calls Load and reads the cash, the taxes, the
// mission wins and the save that come out of it.
std::shared_ptr<CarData> Car(float value, float speed, const std::string& name = "Tesra Quill") {
    auto d = std::make_shared<CarData>();
    d->marketValue = value;
    d->maxSpeed = speed;
    // The name is split at its first space: "Tesra Quill" gives the brand "Tesra" and the model
    // "Quill". A name without a space would land whole in both fields.
    d->brand = name.substr(0, name.find(' '));
    d->model = name.substr(name.find(' ') + 1);
    d->level = hub::CarLevel::Mid;
    return d;
}

// The limit itself is already too far: 11499 against 10000 is close, 11500 is not, and the same
// holds below at 8501 and 8500.
TEST(DragRaceStake, MarketValuesAreCloseInsideFifteenPercentOnly) {
    const struct {
        float a, m;
        bool close;
    } rows[] = {{10000, 10000, true}, {10000, 11499, true}, {10000, 8501, true},
                {10000, 11500, false}, {10000, 8500, false}, {10000, 30000, false}};
    for (const auto& r : rows) EXPECT_EQ(DragRaceValuesClose(r.a, r.m), r.close) << r.a << " against " << r.m;
}

// Cars of equal value may be staked against each other; 23000 against 20000 is exactly fifteen
// percent apart and therefore never gives a car bet.
TEST(DragRaceStake, CarBetsComeInFortyPercentOfCloseStakesAndNeverOtherwise) {
    engine::Random::InitState(7);
    const auto ai = Car(20000, 220);
    int carBets = 0, farCarBets = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        carBets += ComputeDragRaceStake(*ai, *Car(20000, 200), 300, 200).betIsCar;
        farCarBets += ComputeDragRaceStake(*ai, *Car(23000, 200), 300, 200).betIsCar;
    }
    // With 4000 draws at 0.4 the share strays by about 0.008, so 0.03 allows for chance and still
    // catches a wrong rate.
    EXPECT_NEAR(carBets / (double)kDraws, 0.4, 0.03);
    EXPECT_EQ(farCarBets, 0);
}

TEST(DragRaceStake, MoneyStakeStaysInsideTheFactorsRangeAndAveragesTheFormula) {
    engine::Random::InitState(11);
    // Values four to one apart rule out a car bet, so every draw gives a money stake.
    const float a = 40000, m = 10000, sa = 250, sm = 180;
    const auto ai = Car(a, sa), mine = Car(m, sm);
    // All five factors at 1: 1 % of the racer's value, 200 x the speed ratio, 300 x the value ratio.
    const float centre = a * 0.01f + 200 * (sa / sm) + 300 * (a / m);
    // The five factors each run from 0.8 to 1.2. One scales the whole sum, and two multiply within
    // each of the speed and value terms, hence 0.64 and 1.44 there. Here the centre is 400 + 278 +
    // 1200, about 1878, the lowest stake about 1077 and the highest about 3034.
    const float low = 0.8f * (a * 0.01f + 200 * 0.64f * sa / sm + 300 * 0.64f * a / m);
    const float high = 1.2f * (a * 0.01f + 200 * 1.44f * sa / sm + 300 * 1.44f * a / m);
    double sum = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const DragRaceStake s = ComputeDragRaceStake(*ai, *mine, 300, 200);
        ASSERT_FALSE(s.betIsCar);
        ASSERT_GE(s.bet, low);
        ASSERT_LE(s.bet, high);
        sum += s.bet;
    }
    // Two percent of the centre is about 38, far narrower than the range, so a factor whose mean
    // is not 1 would show.
    EXPECT_NEAR(sum / kDraws, centre, centre * 0.02);
}

TEST(DragRaceStake, ARecordWithoutValueOrTopSpeedStillGivesAFiniteStake) {
    // The player's value and top speed are both divisors in the formula. Each record has one of
    // them at zero, so the two divisions are tried apart.
    for (const auto& mine : {Car(0, 200), Car(10000, 0)}) {
        const DragRaceStake s = ComputeDragRaceStake(*Car(30000, 240), *mine, 300, 200);
        EXPECT_TRUE(std::isfinite(s.bet));
    }
}

// The value is rounded first and a zero decimal is then left out: 12.96 becomes 13, not 13.0, and
// 0.04 becomes 0.
TEST(DragRaceReadouts, TimesShowAtMostOneDecimal) {
    const struct {
        float seconds;
        const char* text;
    } rows[] = {{12.34f, "12.3"}, {12.0f, "12"}, {12.96f, "13"}, {0.04f, "0"}, {9.05f, "9.1"}, {17.6f, "17.6"}};
    for (const auto& r : rows) EXPECT_EQ(DragRaceTimeText(r.seconds), r.text) << r.seconds;
}

// Progress is the share of the strip behind the car's front, held between 0 and 1: 75 of 300
// metres gives 0.25, while 5 metres behind the start gives 0 and half a metre past the finish
// gives 1.
TEST(DragRaceMeasures, ProgressIsZeroBehindTheStartAndOneOnlyPastTheFinish) {
    const struct {
        float front, progress;
    } rows[] = {{-5, 0}, {0, 0}, {150, 0.5f}, {300, 1}, {300.5f, 1}, {75, 0.25f}};
    for (const auto& r : rows) EXPECT_NEAR(DragRaceMeasure::Progress(r.front, 0, 300), r.progress, 1e-5f) << r.front;
}

// The factor climbs evenly over the first fifth, stays at 1, then falls over the last fifth: at
// 0.1 it is halfway between 0.04 and 1, which is 0.52, and at 0.9 halfway between 1 and 0.03,
// which is 0.515. Past the end it stays at 0.03.
TEST(DragRaceMeasures, RollUpStartsAndEndsSlowly) {
    const struct {
        float u, s;
    } rows[] = {{0, 0.04f}, {0.1f, 0.52f}, {0.2f, 1}, {0.5f, 1}, {0.8f, 1}, {0.9f, 0.515f}, {1.0f, 0.03f}, {1.2f, 0.03f}};
    for (const auto& r : rows) EXPECT_NEAR(DragRaceMeasure::RollUpFactor(r.u), r.s, 1e-4f) << r.u;
}

// Whole turns are added or taken off until the angle lies from 0 up to but not including 360: -90
// becomes 270, 360 becomes 0 and 725 becomes 5.
TEST(DragRaceMeasures, EulerAnglesFoldIntoOneTurn) {
    const engine::Vector3 e = DragRaceEuler({-90, 360, 725});
    EXPECT_FLOAT_EQ(e.x, 270);
    EXPECT_FLOAT_EQ(e.y, 0);
    EXPECT_FLOAT_EQ(e.z, 5);
}

TEST(DragRaceShiftRating, RatesTheShiftByHowCloseTheRevsWereToTheCutOff) {
    using R = DragRaceShiftUI::Rating;
    // The rows are shares of this cut-off: 0.86 is 5160 revs and still Best, 0.8 is 4800 and only
    // Good.
    const float cut = 6000;
    const struct {
        float share;
        R rating;
    } rows[] = {{0.96f, R::Best}, {0.86f, R::Best}, {0.8f, R::Good}, {0.71f, R::Good}, {0.5f, R::Late}, {0.0f, R::None}};
    for (const auto& r : rows) EXPECT_EQ(DragRaceShiftUI::Rate(cut, r.share * cut), r.rating) << r.share;
    // A car without a cut-off gets no rating, so no share is worked out against zero.
    EXPECT_EQ(DragRaceShiftUI::Rate(0, 100), R::None);
}

// A race starts at 23:00 or at 12:00 and at no other hour. Over 6000 draws the share of nights
// strays by about 0.006, well inside the 0.02 allowed.
TEST(DragRaceClock, TwoRacesInThreeRunAtNight) {
    engine::Random::InitState(5);
    int night = 0;
    constexpr int kRaces = 6000;
    for (int i = 0; i < kRaces; ++i) {
        const float clock = DragRaceManager::DrawRaceClock();
        ASSERT_TRUE(clock == 23.0f || clock == 12.0f);
        night += clock == 23.0f;
    }
    EXPECT_NEAR(night / (double)kRaces, 2.0 / 3.0, 0.02);
}

// Gives each case a manager made by hand, a known sum of cash and two listeners that note car
// taxes and race wins, so that a payout can be checked in every place it is booked.
class DragRaceTown : public carlot::test::SceneTest {
protected:
    DragRaceTown() : SceneTest("carlot_dragrace") {}
    void SetUp() override {
        SceneTest::SetUp();
        // The expected sums in the cases all build on this 10000.
        CashManager::InitCash(10000);
        EventManager::TaxEvents.AddTax.Add(this, [this](hub::TaxType type, float amount) {
            if (type == hub::TaxType::Car) taxes.push_back(amount);
        });
        EventManager::MissionEvents.OnGameplayMissionEvent.Add(this, [this](MissionEventType t, hub::CarLevel) {
            if (t == MissionEventType::WinDragRace) ++wins;
        });
        manager = engine::CreateGameObject("DragRaceCityManager")->AddComponent<DragRaceCityManager>();
    }
    // The listeners capture the fixture, so they must be gone before it is destroyed; an event
    // raised later would otherwise write into a dead object.
    void TearDown() override {
        EventManager::TaxEvents.AddTax.RemoveAll(this);
        EventManager::MissionEvents.OnGameplayMissionEvent.RemoveAll(this);
        SceneTest::TearDown();
    }
    // A missing cash object reads as -1, which matches none of the expected sums.
    static float Cash() { return CashManager::cash ? CashManager::cash->cash : -1.0f; }
    // Stands in for what the strip scene hands back to town. The two places differ, so a car saved
    // with the other car's place would be noticed.
    static DragRaceSceneData* Carrier(float bet, bool betIsCar, bool win) {
        auto* c = engine::CreateGameObject(DragRaceSceneData::kObjectName)->AddComponent<DragRaceSceneData>();
        c->bet = bet;
        c->betIsCar = betIsCar;
        c->win = win;
        c->myData = Car(9000, 190, "Honrda Arvo");
        c->aiData = Car(9500, 200, "Tesra Quill");
        c->myPos = {20, 0.75f, -35};
        c->aiPos = {28, 0.75f, -44};
        return c;
    }
    DragRaceCityManager* manager = nullptr;
    std::vector<float> taxes;
    int wins = 0;
};

TEST_F(DragRaceTown, AWonMoneyBetPaysTwiceTheStakeCutToWholeMoneyOnce) {
    GameData data;
    // Twice 612.7 is 1225.4, and the part after the point is dropped: 1225 is paid, counted as
    // earned and taxed.
    Carrier(612.7f, false, true);
    manager->Load(data);
    EXPECT_FLOAT_EQ(Cash(), 10000 + 1225);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailyEarning", 0), 1225);
    EXPECT_EQ(taxes, std::vector<float>{1225});
    EXPECT_EQ(wins, 1);
    // The carrier is not gone straight after the load, so frames run before it is looked for.
    Frames(2);
    EXPECT_EQ(DragRaceSceneData::Find(), nullptr) << "the carrier is discarded once paid";
    // The town loaded again pays nothing more.
    manager->Load(data);
    EXPECT_FLOAT_EQ(Cash(), 10000 + 1225);
    EXPECT_EQ(wins, 1);
}

TEST_F(DragRaceTown, ALostRaceAndARaceLeftBeforeItsEndPayNothing) {
    GameData data;
    Carrier(500, false, false);
    manager->Load(data);
    // A car bet with no win noted, the way a race left early comes back; it must add no car to the
    // save.
    Carrier(0, true, false);
    Frames(2);
    manager->Load(data);
    EXPECT_FLOAT_EQ(Cash(), 10000);
    EXPECT_TRUE(taxes.empty());
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(data.officeData && !data.officeData->carsData.empty());
}

// With no office to take them, the cars go into the save data: the player's own first, then the
// one won, each with its own place.
TEST_F(DragRaceTown, AWonCarBetWithoutAnOfficeKeepsBothCarsInTheSave) {
    GameData data;
    Carrier(0, true, true);
    manager->Load(data);
    ASSERT_TRUE(data.officeData);
    ASSERT_EQ(data.officeData->carsData.size(), 2u);
    EXPECT_EQ(data.officeData->carsData[0].name.value_or(""), "Honrda Arvo");
    EXPECT_EQ(data.officeData->carsData[1].name.value_or(""), "Tesra Quill");
    EXPECT_FLOAT_EQ(data.officeData->carsData[1].pos.x, 28);
    EXPECT_FLOAT_EQ(Cash(), 10000) << "a won car bet books no money";
    EXPECT_TRUE(taxes.empty());
}

TEST_F(DragRaceTown, AStakeKeptForARaceThatNeverCameBackIsSettledAtTheNextStart) {
    const struct {
        const char* name;
        bool betIsCar;
        int result;  // -1: the race never ended, 0 lost, 1 won
        float cash;
        size_t keptCars;
    } rows[] = {
        {"never ended, money", false, -1, 10000 + 800, 0},
        {"never ended, car", true, -1, 10000, 1},
        {"lost", false, 0, 10000, 0},
        {"won, money", false, 1, 10000 + 1600, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The cash is set back for each row, since refunds and wins would otherwise add up.
        CashManager::InitCash(10000);
        DragRaceSceneData* c = Carrier(800, r.betIsCar, false);
        // Keep stores the stake outside the scene. The result is added only for races that ended,
        // so a missing result is what marks a race as never finished: its stake goes back, 800 in
        // money or the player's own car.
        DragRaceKeptStake::Keep(*c);
        if (r.result >= 0) DragRaceKeptStake::SetResult(r.result == 1);
        // Removed at once, so that the load finds no carrier and has to settle from the kept
        // record.
        engine::DestroyImmediate(c->gameObject());
        GameData data;
        manager->Load(data);
        EXPECT_FLOAT_EQ(Cash(), r.cash);
        EXPECT_EQ(data.officeData ? data.officeData->carsData.size() : 0u, r.keptCars);
        EXPECT_FALSE(DragRaceKeptStake::Read()) << "settled once";
    }
}

TEST_F(DragRaceTown, AnUnreadableKeptStakeIsDroppedWithoutPaying) {
    // The text breaks off before its closing brace and holds a word where the stake should be a
    // number.
    engine::PlayerPrefs::SetString(DragRaceKeptStake::kKey, "{\"bet\": \"lots\"");
    GameData data;
    manager->Load(data);
    EXPECT_FLOAT_EQ(Cash(), 10000);
    // The key has to go as well, or each later start would read the same broken record again.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DragRaceKeptStake::kKey));
}

TEST_F(DragRaceTown, ASaveWithTooFewRacerSlotsLoadsAsThree) {
    GameData data;
    // A save with one slot must grow to the full number on load, because racers are looked up by
    // slot; saving then writes the full number back.
    data.cityDragCarsData.resize(1);
    manager->Load(data);
    EXPECT_EQ(manager->cityDragCarsData.size(), (size_t)kCityDragCarSlots);
    manager->Save(data);
    EXPECT_EQ(data.cityDragCarsData.size(), (size_t)kCityDragCarSlots);
}

TEST_F(DragRaceTown, TheResultBlockRanksAndOrdersTheBars) {
    auto* canvas = engine::UI::CreateCanvas("Canvas");
    auto* block = engine::CreateGameObject("Result", canvas->transform())->AddComponent<RaceResultPart>();
    block->win = engine::CreateGameObject("Win", block->transform());
    block->lose = engine::CreateGameObject("Lose", block->transform());
    block->playerRank = engine::UI::Create<engine::Text>("PlayerRank", block->transform());
    block->aiRank = engine::UI::Create<engine::Text>("AIRank", block->transform());
    // The bars have a parent of their own, so the order of its children is the order of the two
    // bars alone.
    auto* bars = engine::CreateGameObject("Bars", block->transform());
    block->playerBar = engine::UI::Create<engine::Image>("PlayerBar", bars->transform());
    block->aiBar = engine::UI::Create<engine::Image>("AIBar", bars->transform());
    block->winBarColor = engine::Color(1, 0.5f, 0);
    block->loseBarColor = engine::Color(0.2f, 0.2f, 0.3f);
    // Defeat comes first, and the player's bar was made first, so the block has to reorder the
    // bars once and then put them back. The second round also shows that nothing is left over from
    // the first.
    for (bool victory : {false, true}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        block->SetWin(victory);
        EXPECT_EQ(block->win->activeSelf(), victory);
        EXPECT_EQ(block->lose->activeSelf(), !victory);
        EXPECT_EQ(block->playerRank->text, victory ? "1st" : "2nd");
        EXPECT_EQ(block->aiRank->text, victory ? "2nd" : "1st");
        engine::Image* winner = victory ? block->playerBar.get() : block->aiBar.get();
        engine::Image* loser = victory ? block->aiBar.get() : block->playerBar.get();
        EXPECT_EQ(bars->transform()->children().front(), winner->transform());
        // The two colours differ in red, 1 against 0.2, so this one channel tells them apart.
        EXPECT_EQ(winner->color.r, 1.0f);
        EXPECT_EQ(loser->color.r, 0.2f);
    }
}

TEST_F(DragRaceTown, TheStartLightsShowByTheirFlags) {
    auto* lights = engine::CreateGameObject("PendingPanel")->AddComponent<PendingPanel>();
    for (int i = 0; i < 3; ++i) lights->trafficLights.emplace_back(engine::CreateGameObject("Light", lights->transform()));
    // Each row lights one lamp and expects the others off, so a lamp left on from the row before
    // would fail.
    const bool rows[][3] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto& r : rows) {
        lights->SetTrafficLights(r[0], r[1], r[2]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lights->trafficLights[i]->activeSelf(), r[i]);
    }
}

}  // namespace
