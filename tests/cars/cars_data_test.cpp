/*
 * Checks how CarsData turns weighted tables and per-level lists into random cars, and how it files
 * and finds entries. The draws come from engine::Random, one generator shared by the whole
 * process, so the tests seed it before they depend on a result. Level draws are compared with a
 * small model of the rule kept here, which is fed the same r that the real call will use. The
 * store, lookup and list tests build entries through Catalogue, change them, and then read the
 * CarsData lists directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "CarTestSupport.h"
#include "engine/core/Log.h"

using namespace cartest;

namespace {

using Table = std::vector<CarsData::LevelChance>;

// The r that the next GetRandomLevel call will draw.
float PeekDraw(std::uint32_t seed) {
    engine::Random::InitState(seed);
    float r = engine::Random::Range(0.0f, 1.0f);
    // Seeding again rewinds the generator, so the draw made above is not used up. Without it the
    // next caller would get the second number of the sequence and the comparison would mean
    // nothing.
    engine::Random::InitState(seed);
    return r;
}

// Model of the draw rule. Rows must be sorted by rising weight and must not be empty, because the
// last row is the fallback. Despite its name, cumulativeChance is treated as the row's own weight
// and summed here. With 0.2 High, 0.3 Mid, 0.5 Low and r = 0.45, the sum goes 0.2, then 0.5, and
// Mid is returned.
Level Expected(const Table& sortedRows, float r) {
    float sum = 0;
    for (const auto& row : sortedRows) {
        sum += row.cumulativeChance;
        if (r <= sum) return row.level;
    }
    return sortedRows.back().level;
}

TEST(CarsDataLevels, DrawMatchesTheIndividualWeightsRule) {
    // Both orders are written out by hand, so the test does not sort and would notice if the draw
    // walked the table in its given order.
    struct Case {
        Table table;
        Table sorted;
    } cases[] = {
        {{{0.5f, Level::Low}, {0.3f, Level::Mid}, {0.2f, Level::High}},
         {{0.2f, Level::High}, {0.3f, Level::Mid}, {0.5f, Level::Low}}},
        // Weights below 1: r beyond the sum gives the last (heaviest) row.
        {{{0.6f, Level::Mid}, {0.2f, Level::High}}, {{0.2f, Level::High}, {0.6f, Level::Mid}}},
        {{{1.0f, Level::Ultra}}, {{1.0f, Level::Ultra}}},
    };
    for (const auto& c : cases)
        for (std::uint32_t seed = 1; seed < 300; ++seed) {
            // Must come directly before GetRandomLevel: any other draw in between would shift the
            // sequence.
            const float r = PeekDraw(seed);
            EXPECT_EQ(CarsData::GetRandomLevel(c.table), Expected(c.sorted, r)) << "r=" << r;
        }
}

TEST(CarsDataLevels, BoundaryDrawsOfTheTwoRowTable) {
    const Table table{{0.6f, Level::Mid}, {0.2f, Level::High}};
    // Seeds whose first float draw is exactly 0 and exactly 1.
    EXPECT_EQ(PeekDraw(3351175), 0.0f);
    // High is listed second but is the lightest row, so r = 0 lands on it: 0 <= 0.2.
    EXPECT_EQ(CarsData::GetRandomLevel(table), Level::High);
    EXPECT_EQ(PeekDraw(7597963), 1.0f);
    // The weights add up to only 0.8, so r = 1 passes every row and falls back to the heaviest
    // one.
    EXPECT_EQ(CarsData::GetRandomLevel(table), Level::Mid);
}

TEST(CarsDataLevels, FrequenciesFollowTheWeights) {
    const Table table{{0.3f, Level::VeryLow}, {0.35f, Level::Low}, {0.25f, Level::Mid}, {0.1f, Level::High}};
    engine::Random::InitState(11);
    std::map<Level, int> counts;
    const int n = 40000;
    for (int i = 0; i < n; ++i) counts[CarsData::GetRandomLevel(table)]++;
    // With 40000 draws the standard deviation is at most about 0.0024, so 0.01 leaves roughly four
    // of them, and the fixed seed makes the result repeatable.
    for (const auto& row : table) EXPECT_NEAR(counts[row.level] / double(n), row.cumulativeChance, 0.01);
}

TEST(CarsDataLevels, DrawDoesNotReorderTheSharedTable) {
    CarsData data;
    data.neighborLevelChances = {{0.5f, Level::Low}, {0.3f, Level::Mid}, {0.2f, Level::High}};
    // A copy, not a reference, or the comparison below would check the table against itself.
    const auto before = data.neighborLevelChances;
    CarsData::GetRandomLevel(data.neighborLevelChances);
    data.GetRandomCarForNeighbor();
    ASSERT_EQ(data.neighborLevelChances.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(data.neighborLevelChances[i].level, before[i].level);
}

TEST(CarsDataLevels, LevelWithoutListLogsAndGivesNoCar) {
    CarsData data;
    engine::LogCapture log;
    EXPECT_EQ(data.GetRandomCarWithLevel(Level::None), nullptr);
    EXPECT_TRUE(log.ContainsExact("Car Level Error"));
    log.Clear();
    EXPECT_EQ(data.GetRandomCarWithLevel(Level::High), nullptr);  // empty list
    EXPECT_FALSE(log.Contains("Car Level Error"));
}

TEST(CarsDataStore, UnboughtStoreCarsNeverAppearUntilBought) {
    Catalogue cat;
    auto store = cat.Add("Lamrgoni", "Veltra", Level::AuctionUltra);
    store->inGamePurchase = true;
    store->inGamePurchaseID = "car.veltra";
    cat.cars->AddToList(store);  // re-file it as a store car
    // The car sits in the store list and in its level list at once. The pick has to skip it until
    // it is bought, so a filled level list can still give null.
    EXPECT_EQ(cat.cars->iapCars.size(), 1u);
    EXPECT_EQ(cat.cars->auctionUltraCars.size(), 1u);
    EXPECT_EQ(cat.cars->GetAuctionUltraCar(), nullptr);

    // Empty and unknown ids are ignored, and an id given twice adds the car once.
    cat.cars->SetBoughtIAP({"", "unknown", "car.veltra", "car.veltra"});
    EXPECT_EQ(cat.cars->boughtIapCars.size(), 1u);
    EXPECT_EQ(cat.cars->GetAuctionUltraCar(), store);
    EXPECT_TRUE(cat.cars->NotBoughtIapCars().empty());
}

TEST(CarsDataStore, PicksAreUniformOverDistinctEntries) {
    Catalogue cat;
    auto a = cat.Add("Koda", "Fenix", Level::Low);
    auto b = cat.Add("Pejot", "Lumo", Level::Low);
    cat.cars->lowCars.push_back(a);  // a duplicate must not double its chance
    engine::Random::InitState(5);
    int countA = 0;
    for (int i = 0; i < 4000; ++i) countA += cat.cars->GetRandomLowCar() == a;
    // If the duplicate counted, the share would be near 2/3 rather than 1/2, far outside the
    // tolerance of 0.03.
    EXPECT_NEAR(countA / 4000.0, 0.5, 0.03);
}

TEST(CarsDataLookup, NamesIncludingTheLegacyOnes) {
    Catalogue cat;
    auto ts = cat.Add("Aodi", "TS 6");
    auto gr = cat.Add("Rissan", "GR34 Nostalgia Edition", Level::High);
    auto plain = cat.Add("Koda", "Fenix");
    struct Case {
        std::string name;
        std::shared_ptr<CarData> expected;
    } cases[] = {{"Aodi TS6", ts},
                 {"Aodi TS 6", ts},
                 {"Rissan GR34", gr},
                 {"Koda Fenix", plain},
                 {"Koda  Fenix", nullptr},
                 {"", nullptr},
                 {"Nobody Drives This", nullptr}};
    // A match needs the exact spacing, as the double space shows; the two legacy cars also answer
    // to a shorter spelling.
    for (const auto& c : cases) EXPECT_EQ(cat.cars->GetCarByName(c.name), c.expected) << c.name;
}

TEST(CarsDataLists, AddToListRefilesAndRemoveListKeepsTheCatalogue) {
    Catalogue cat;
    auto e = cat.Add("Koda", "Fenix", Level::Low);
    // Changing the level alone moves nothing; the entry changes lists when AddToList is called
    // again, and the catalogue must not gain a second copy.
    e->level = Level::High;
    cat.cars->AddToList(e);
    EXPECT_TRUE(cat.cars->lowCars.empty());
    EXPECT_EQ(cat.cars->highCars.size(), 1u);
    EXPECT_EQ(cat.cars->cars.size(), 1u);
    cat.cars->RemoveList(e);
    EXPECT_TRUE(cat.cars->highCars.empty());
    EXPECT_EQ(cat.cars->cars.size(), 1u);

    engine::LogCapture log;
    auto none = MakeEntry(cat.creator, "Saz", "Nothing", Level::None);
    cat.cars->AddToList(none);
    cat.cars->AddToList(nullptr);
    // The two calls together log one error and add one entry: a car without a level still joins
    // the catalogue, while null is passed over silently.
    EXPECT_EQ(log.Count("Car Level Error"), 1);
    EXPECT_EQ(cat.cars->cars.size(), 2u);
}

TEST(CarsDataLists, FakeCarPick) {
    CarsData data;
    EXPECT_EQ(data.GetRandomFakeCar(), nullptr);
    engine::Prefab decor = [](engine::Transform*) -> engine::GameObject* { return nullptr; };
    data.fakeCars = {decor};
    EXPECT_EQ(data.GetRandomFakeCar(), decor);
}

}  // namespace
