// The designer's sale-price tool: the average price and its bands, the needle,
// the expected customers and the drawn ones.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "trading/CarSellSimulation.h"

namespace {

// Gives each test one simulation with its default figures and a reseeded random stream. The
// runtime is reset before and after, so no object of one test reaches the next.
class SellSimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Random::ResetForTests();
        sim = engine::CreateGameObject("Simulation")->AddComponent<CarSellSimulation>();
    }
    void TearDown() override { engine::Runtime::Reset(); }
    CarSellSimulation* sim = nullptr;
};

TEST_F(SellSimulationTest, DefaultsGiveTheWorkedExample) {
    sim->Analyse();
    EXPECT_FLOAT_EQ(sim->avaregeSellPrice, 70580);
    // The average band is 7 % either side of 70 580: times 0.93 gives 65 639.4 and times 1.07
    // gives 75 520.6. The outer ends of the scale lie at 0.7 and 1.3 times the average, 49 406 and
    // 91 754.
    EXPECT_NEAR(sim->minSellPrice, 65639.4f, 0.05f);
    EXPECT_NEAR(sim->maxSellPrice, 75520.6f, 0.05f);
    EXPECT_NEAR(sim->lowPrice.x, 49406, 0.05f);
    EXPECT_NEAR(sim->highAverage.y, 91754, 0.05f);
    // The bands join end to end.
    EXPECT_FLOAT_EQ(sim->lowPrice.y, sim->lowAverage.x);
    EXPECT_FLOAT_EQ(sim->lowAverage.y, sim->average.x);
    EXPECT_FLOAT_EQ(sim->average.y, sim->upAverage.x);
    EXPECT_FLOAT_EQ(sim->upAverage.y, sim->highAverage.x);
    // 75 000 lies below A + 10 % (77 638): six or seven customers, and exactly six are drawn.
    EXPECT_EQ(sim->customerCountMin, 6);
    EXPECT_EQ(sim->customerCountMax, 7);
    // Reseeding shows that the number drawn follows the lower count and not the random stream.
    for (int seed = 0; seed < 5; ++seed) {
        engine::Random::InitState(seed);
        sim->Simulation();
        EXPECT_EQ(sim->customers.size(), 6u);
    }
}

TEST_F(SellSimulationTest, CustomerCountsByTriedPrice) {
    const float a = 70580;
    // Prices are multiples of the average, so the rows straddle the steps: 1.0999 gives 77 630.9
    // and 1.1001 gives 77 645.1, on either side of 77 638. In each row the number drawn equals
    // min.
    struct Case {
        float price;
        float min, max;
        size_t drawn;
    } cases[] = {
        {a * 0.5f, 6, 7, 6},      {a * 1.0999f, 6, 7, 6}, {a * 1.1001f, 5, 6, 5}, {a * 1.25f, 2, 3, 2},
        {a * 1.35f, 1, 1, 1},     {a * 1.4f, 0, 0, 0},    {a * 2.0f, 0, 0, 0},
    };
    for (const auto& k : cases) {
        sim->sellPrice = k.price;
        // The counts are derived here from sellPrice, so this has to run again after each change
        // of price.
        sim->Analyse();
        EXPECT_EQ(sim->customerCountMin, k.min) << k.price;
        EXPECT_EQ(sim->customerCountMax, k.max) << k.price;
        sim->Simulation();
        EXPECT_EQ(sim->customers.size(), k.drawn) << k.price;
    }
}

TEST_F(SellSimulationTest, DrawnCustomersComeInTheDayAndOfferInTheAverageBand) {
    sim->sellPrice = 70000;  // inside the band: offers above it are capped
    for (int round = 0; round < 20; ++round) {
        sim->Simulation();
        for (const auto& c : sim->customers) {
            EXPECT_EQ(c.car, nullptr);
            EXPECT_FALSE(c.isDeader);
            EXPECT_GE(c.comeTime, 7.0f);
            EXPECT_LE(c.comeTime, 20.0f);
            EXPECT_GE(c.tradePrice, sim->minSellPrice);
            // The band itself reaches 75 520.6, so an upper limit of 70 000 holds through the cap
            // at the tried price.
            EXPECT_LE(c.tradePrice, 70000.0f);
        }
    }
}

TEST_F(SellSimulationTest, SimulatedRecordBands) {
    // A tried price far above each band keeps the cap out of the way, so the rows test the bands
    // alone.
    sim->sellPrice = 1e9f;
    // For a deader the band comes from min: 1000 gives 700 to 950, whatever max is. A negative min
    // is raised to 100 while its max of 5000 stands.
    struct Case {
        float min, max;
        bool deader;
        float lo, hi;
    } cases[] = {
        {1000, 2000, false, 1000, 2000},
        {1000, 2000, true, 700, 950},  // low-ball: 70 % to 95 % of min
        {0, 0, false, 100, 200},       // a car of no value
        {-50, 5000, false, 100, 5000},
    };
    for (const auto& k : cases)
        for (int i = 0; i < 50; ++i) {
            const auto d = sim->CreateCustomerData(k.min, k.max, k.deader, 9);
            EXPECT_GE(d.tradePrice, k.lo) << k.min << " " << k.deader;
            EXPECT_LE(d.tradePrice, k.hi) << k.min << " " << k.deader;
            EXPECT_EQ(d.isDeader, k.deader);
            EXPECT_FLOAT_EQ(d.comeTime, 9);
        }
    // The band runs to 2000, so a draw above 1500 has to be cut down to the tried price.
    sim->sellPrice = 1500;
    for (int i = 0; i < 50; ++i) EXPECT_LE(sim->CreateCustomerData(1000, 2000, false, 9).tradePrice, 1500);
}

TEST_F(SellSimulationTest, NeedleSweepsHalfATurnAcrossTheBands) {
    auto* needle = engine::CreateGameObject("Needle");
    sim->point = needle->transform();
    sim->Analyse();
    // The angle is -180 times the price's place on the scale: (70 580 - 49 406) / (91 754 - 49
    // 406) = 0.5, which gives -90.
    struct Case {
        float price, angle;
    } cases[] = {{49406, 0}, {91754, -180}, {70580, -90}};
    for (const auto& k : cases) {
        sim->sellPrice = k.price;
        EXPECT_NEAR(sim->Analyse(), k.angle, 0.01f) << k.price;
    }
    // Each frame turns the needle about its forward axis.
    sim->sellPrice = 70580;
    engine::Runtime::Current().Step(1.0f / 30.0f);
    // An unchanged forward axis shows that the turn is about that axis. The check on up takes the
    // absolute value, so it leaves the direction of the turn open.
    EXPECT_NEAR(needle->transform()->forward().z, 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(needle->transform()->up().x), 1.0f, 1e-3f);  // a quarter turn
}

TEST_F(SellSimulationTest, OffsetWithinARange) {
    // The result is (value - min) / (max - min), here 5 / 10. It is not clamped: 25 gives 15 / 10
    // = 1.5.
    EXPECT_FLOAT_EQ(CarSellSimulation::GetOffest(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(CarSellSimulation::GetOffest(10, 20, 10), 0.0f);
    EXPECT_FLOAT_EQ(CarSellSimulation::GetOffest(10, 20, 25), 1.5f);
    EXPECT_FLOAT_EQ(CarSellSimulation::GetOffest(10, 10, 10), 0.0f);  // an empty range gives no NaN
}

}  // namespace
