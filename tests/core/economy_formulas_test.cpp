/*
 * Checks the price corrections for buying and selling a car, the wheel prices, the level tables
 * and the loading of the economy assets. The fixture holds one car and one set of percentages, and
 * each test changes a few fields and compares Buy and Sell, which return an amount to add to the
 * market value rather than the value itself. Wheel prices, the skill and the asset path are
 * process-wide, so state is reset around the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/cars/CarData.h"
#include "model/cars/CarSmallAssets.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "model/progression/Skill.h"
#include "services/TuningArea.h"
#include "support/ProcessState.h"

namespace {

using Kit = CarData::CarKit;
using Level = CarData::CarLevel;

// The base car is the newest of its model, has no wear and is worth 20000, so each correction
// starts at 0 and a changed field shows its own term alone.
class EconomyFormulas : public ::testing::Test {
protected:
    EconomyData e;
    CarData car;

    void SetUp() override {
        carlot::test::ResetProcessState();
        // Wheel prices of every look are 0 unless a test sets a bay.
        auto prices = std::make_shared<CarWheelPricesData>();
        // Fifteen zeros cover wheel models 0 to 14, so the wheel term adds nothing to the other
        // tests.
        prices->wheelPrices.assign(15, 0.0f);
        engine::Resources::Add(CarAssetPaths::WheelPrices, prices);
        e.damagePriceDecreasePercent = 1;
        e.paintPriceDecreasePercent = 0.5f;
        e.turboPricePercent = 6;
        e.nitroPricePercent = 5;
        e.absPricePercent = 2;
        e.tcsPricePercent = 3;
        e.driftKitPricePercent = 4;
        e.racingKitPricePercent = 7;
        // The factor 2 for the Mid level applies to the wheel price. The damage and paint results
        // further down show no trace of it.
        e.mediumCarLevelPercent = 2;
        car.marketValue = 20000;
        car.minYear = 2005;
        car.maxYear = 2015;
        car.year = 2015;
        car.level = Level::Mid;
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    float Buy() const { return InGameEconomyHelper::CalculateTotalCarValueForBuy(car, e); }
    float Sell() const { return InGameEconomyHelper::CalculateTotalCarValueForSell(car, e); }
};

TEST_F(EconomyFormulas, UntouchedNewestCarHasNoCorrection) {
    EXPECT_EQ(Buy(), 0.0f);
    EXPECT_EQ(Sell(), 0.0f);
}

// Each row isolates one term. Damage 100 gives -0.0049 * 20000 * 100 = -9800, and paint 40 at
// factor 0.5 gives -98 * 40 * 0.5 = -1960. The year term runs from 0 for the newest year to -2000
// for the oldest, with 2010 halfway at -1000.
TEST_F(EconomyFormulas, SingleTerms) {
    struct Case {
        const char* what;
        float damage, paint, mileage;
        int year;
        float expected;
    } cases[] = {
        {"damage 100", 100, 0, 0, 2015, -0.49f * 20000},
        {"paint 40 at factor 0.5", 0, 40, 0, 2015, -0.0049f * 20000 * 40 * 0.5f},
        {"150000 km", 0, 0, 150000, 2015, -0.05f * 20000},
        {"oldest year", 0, 0, 0, 2005, -0.10f * 20000},
        {"middle year", 0, 0, 0, 2010, -0.05f * 20000},
    };
    for (const auto& c : cases) {
        // All four fields are written in every pass, so no wear from the previous row remains.
        car.damageValue = c.damage;
        car.paintValue = c.paint;
        car.mileage = c.mileage;
        car.year = c.year;
        EXPECT_NEAR(Buy(), c.expected, 0.05f) << c.what;
    }
    // This helper returns the amount for one point of damage, before it is multiplied by the
    // damage value and the percentage.
    EXPECT_NEAR(InGameEconomyHelper::DamagedPriceCalculating(20000), -98, 1e-3);
    EXPECT_NEAR(InGameEconomyHelper::MilePriceCalculating(20000, 75000), -500, 1e-3);
    EXPECT_NEAR(InGameEconomyHelper::YearPriceCalculating(20000, 2005, 2015, 2005), -2000, 1e-3);
}

TEST_F(EconomyFormulas, EachAddedKitAddsItsShareButFactoryKitsNothing) {
    struct Case {
        Kit kit;
        float percent;
    } cases[] = {{Kit::Turbo, 6}, {Kit::Nos, 5},      {Kit::ABS, 2},
                 {Kit::TCS, 3},   {Kit::DriftKit, 4}, {Kit::RacingKit, 7}};
    // A kit counts only if the car did not come with it: Turbo at 6 percent adds 1200 to a 20000
    // car, and nothing once it is also in defaultKits.
    for (const auto& c : cases) {
        car.defaultKits.clear();
        car.currentKits = {c.kit};
        EXPECT_NEAR(Buy(), 20000 * c.percent / 100, 1e-2) << ToString(c.kit);
        car.defaultKits = {c.kit};
        EXPECT_EQ(Buy(), 0.0f) << ToString(c.kit);
    }
    car.defaultKits.clear();
    // These kits have no share in the formula, so they add nothing even though they are not
    // factory kits.
    car.currentKits = {Kit::Supercharger, Kit::DefaultKit, Kit::StraightCutGearbox};
    EXPECT_EQ(Buy(), 0.0f);
}

TEST_F(EconomyFormulas, SellExceedsBuyByTheNewTuningSpend) {
    car.damageValue = 20;
    car.paintValue = 10;
    car.mileage = 90000;
    car.year = 2008;
    car.currentKits = {Kit::Turbo};
    // Money spent on tuning enters the selling side only. The wear here stays far from the floor
    // at zero value, so the whole 1750 shows up as the difference.
    car.newTuningModifiedIncurred = 1750;
    EXPECT_NEAR(Sell() - Buy(), 1750, 1e-2);
}

TEST_F(EconomyFormulas, ValueNeverGoesBelowZero) {
    car.marketValue = 5000;
    car.damageValue = 100;
    car.paintValue = 100;
    e.paintPriceDecreasePercent = 2;
    car.mileage = 400000;
    car.year = 2005;
    // Damage alone takes 2450 and paint 4900, already more than the 5000 the car is worth, so the
    // correction stops at minus the market value.
    EXPECT_EQ(Buy(), -5000.0f);
    EXPECT_EQ(car.marketValue + Sell(), 0.0f);
    car.newTuningModifiedIncurred = 100000;  // a large spend still counts
    EXPECT_GT(Sell(), 0.0f);
}

TEST_F(EconomyFormulas, ModelWithOneYearHasNoYearTerm) {
    // With equal first and last years the span is 0 and a share of it cannot be computed. The term
    // must be 0, even for a year outside the range such as 2012.
    car.minYear = car.maxYear = 2010;
    car.year = 2010;
    EXPECT_EQ(Buy(), 0.0f);
    EXPECT_EQ(InGameEconomyHelper::YearPriceCalculating(20000, 2010, 2010, 2012), 0.0f);
}

TEST_F(EconomyFormulas, WheelPriceTimesQualityAndTheLearnedDiscount) {
    auto prices = std::make_shared<CarWheelPricesData>();
    prices->wheelPrices = {0, 400, 800};
    // Adding under the same path replaces the zero table from SetUp.
    engine::Resources::Add(CarAssetPaths::WheelPrices, prices);
    auto economy = std::make_shared<EconomyData>();
    economy->wheelDiscountSkillPercent = 25;
    // The discount percentage goes into the shared EconomyData instance here, not into the e that
    // Buy passes along.
    EconomyData::ResetForTests(economy);
    car.wheelModelType = 2;
    // wheelModelType is an index into the price table: entry 2 is 800, and the Mid factor 2 makes
    // it 1600.
    EXPECT_NEAR(Buy(), 2 * 800, 1e-3);
    car.level = Level::None;
    EXPECT_NEAR(Buy(), 800, 1e-3);  // quality factor 1

    auto skill = std::make_shared<Skill>();
    TuningArea::DefaultPriceSkill() = skill;
    EXPECT_NEAR(Buy(), 800, 1e-3);  // still locked
    // Only an unlocked skill gives the discount: 800 less 25 percent is 600.
    skill->isLock = false;
    EXPECT_NEAR(Buy(), 600, 1e-3);

    // A bay in the scene wins over the asset.
    auto* go = engine::CreateGameObject("Tuning");
    auto* bay = go->AddComponent<TuningArea>();
    bay->wheelPrices = {0, 0, 100};
    // The bay uses its own priceSkill. It has none yet, so the price stays at 100 although the
    // default skill is unlocked; once set, it gives 75.
    EXPECT_NEAR(Buy(), 100, 1e-3);
    bay->priceSkill = skill;
    EXPECT_NEAR(Buy(), 75, 1e-3);

    engine::LogCapture log;
    // Index 3 is one past the last of three prices. An index outside the table costs 0 and logs an
    // error line instead of reading out of bounds.
    EXPECT_EQ(bay->GetWheelPrice(3), 0.0f);
    EXPECT_EQ(bay->GetWheelPrice(-1), 0.0f);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("TuningArea: no wheel price for wheel model 3"), 1);
    EXPECT_EQ(log.Count("TuningArea: no wheel price for wheel model -1"), 1);
}

TEST_F(EconomyFormulas, QualityAndRepairSpeedByLevel) {
    // Every level has its own number, so two swapped branches would show up. None has quality 1
    // but shares the VeryLow repair speed of 6, which also serves unknown tiers such as 42.
    EconomyData d;
    d.veryLowCarLevelPercent = 1.1f;
    d.lowCarLevelPercent = 1.2f;
    d.mediumCarLevelPercent = 1.3f;
    d.highCarLevelPercent = 1.4f;
    d.ultraCarLevelPercent = 1.5f;
    d.auctionUltraCarLevelPercent = 1.6f;
    d.veryLowRepairSpeed = 6;
    d.lowRepairSpeed = 5;
    d.midRepairSpeed = 4;
    d.highRepairSpeed = 3;
    d.ultraRepairSpeed = 2;
    d.auctionUltraRepairSpeed = 1;
    struct Case {
        Level level;
        float quality, speed;
    } cases[] = {{Level::None, 1, 6},           {Level::High, 1.4f, 3},    {Level::Mid, 1.3f, 4},
                 {Level::Low, 1.2f, 5},         {Level::VeryLow, 1.1f, 6}, {Level::Ultra, 1.5f, 2},
                 {Level::AuctionUltra, 1.6f, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(InGameEconomyHelper::GetQualityMultiplier(c.level, d), c.quality) << ToString(c.level);
        EXPECT_EQ(d.GetRepairSpeedByCarTier(static_cast<int>(c.level)), c.speed) << ToString(c.level);
    }
    EXPECT_EQ(d.GetRepairSpeedByCarTier(42), 6);
}

TEST(EconomyDataLoad, LazyLoadAndTheMissingAssetError) {
    carlot::test::ResetProcessState();
    auto loaded = EconomyData::Instance();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(EconomyData::Instance(), loaded);
    ASSERT_TRUE(HV_CoreGameEconomy::Instance());
    EXPECT_EQ(HV_CoreGameEconomy::Instance()->startMoney, 15000);

    const std::string saved = engine::Application::assetsPath();
    const auto empty = std::filesystem::temp_directory_path() / "carlot_no_assets";
    std::filesystem::create_directories(empty);
    // The assets loaded above are cached, so they must be dropped before the empty folder can have
    // any effect.
    carlot::test::ResetProcessState();
    engine::Application::SetAssetsPath(empty.string());
    {
        engine::LogCapture log;
        EXPECT_EQ(EconomyData::Instance(), nullptr);
        // A failed load is not remembered: the second call tries again and logs again, which gives
        // two EconomyData lines and three in all.
        EXPECT_EQ(EconomyData::Instance(), nullptr);
        EXPECT_EQ(HV_CoreGameEconomy::Instance(), nullptr);
        EXPECT_EQ(log.Count("EconomyData not found in Resources folder!"), 2);
        EXPECT_EQ(log.Count("CoreGameEconomy not found in Resources folder!"), 1);
        EXPECT_EQ(log.Lines().size(), 3u);
    }
    carlot::test::ResetProcessState();
    // The assets path is process-wide, so it must be put back or later tests would find no assets.
    engine::Application::SetAssetsPath(saved);
    EXPECT_TRUE(EconomyData::Instance());  // found again once the asset is there
}

}  // namespace
