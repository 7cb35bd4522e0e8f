/*
 * Loads the car, wheel, plate and economy assets by their resource paths and checks that their
 * values keep to fixed rules. The fixture clears Resources around each test, so one test's loads
 * do not reach the next. The first test covers loading and shared references, the next two the
 * catalogue, the creator and the small assets, and the last two the economy figures and the stored
 * defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "model/cars/CarCreator.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "core/economy/DataContainer.h"
#include "core/economy/EconomyData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

using Level = CarData::CarLevel;

class CarAssets : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::ResetForTests(); }
    void TearDown() override { engine::Resources::ResetForTests(); }
};

TEST_F(CarAssets, EveryAssetLoadsWithoutErrors) {
    // Opened before the first load, so lines logged by the loads are captured; the loop below
    // turns each into a failure, even when all the pointers are set.
    engine::LogCapture log;
    auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    auto creator = engine::Resources::Load<CarCreator>(CarAssetPaths::CarCreator);
    auto plates = engine::Resources::Load<CarPlateType>(CarAssetPaths::PlateTypes);
    auto looks = engine::Resources::Load<CarWheelAppearanceData>(CarAssetPaths::WheelAppearance);
    auto prices = engine::Resources::Load<CarWheelPricesData>(CarAssetPaths::WheelPrices);
    auto club = engine::Resources::Load<CrestClubCarsData>(CarAssetPaths::CrestClubCars);
    auto economy = engine::Resources::Load<EconomyData>(EconomyData::kResourcePath);
    auto core = engine::Resources::Load<HV_CoreGameEconomy>(HV_CoreGameEconomy::kResourcePath);
    auto container = engine::Resources::Load<DataContainer>(DataContainer::kResourcePath);
    for (bool loaded :
         {!!cars, !!creator, !!plates, !!looks, !!prices, !!club, !!economy, !!core, !!container})
        EXPECT_TRUE(loaded);
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;

    // Shared references resolve to the same objects.
    ASSERT_TRUE(cars && creator);
    // These compare pointers, not contents: the creator reached through the catalogue must be the
    // object that a direct load returns, or a change to one would miss the other.
    EXPECT_EQ(cars->carCreator, creator);
    EXPECT_EQ(creator->carsData.get(), cars);
    EXPECT_EQ(creator->wheelAppearanceData, looks);
    // The lookup by name must return the club's own pointer, so the club lists catalogue entries
    // and not copies of them.
    for (const auto& e : club->cars) EXPECT_EQ(cars->GetCarByName(e->GetName()), e);
    EXPECT_EQ(club->cars.size(), 3u);
    // Every file of the catalogue folder is an entry.
    EXPECT_EQ(engine::Resources::AssetPathsIn(CarAssetPaths::CatalogueFolder).size(), cars->cars.size());
}

TEST_F(CarAssets, CatalogueInvariants) {
    auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    ASSERT_TRUE(cars);
    std::set<std::string> names;
    for (const auto& e : cars->cars) {
        SCOPED_TRACE(e->GetName());
        // insert reports false for a name already seen; a lookup by name could not tell two such
        // models apart.
        EXPECT_TRUE(names.insert(e->GetName()).second);
        EXPECT_TRUE(e->carCreator);
        EXPECT_NE(e->level, Level::None);
        EXPECT_LT(e->minYear, e->maxYear);
        EXPECT_GE(e->marketValue, 2000);
        EXPECT_LE(e->marketValue, 400000);
        // The controller drives on no fewer than three forward gears.
        ASSERT_GE(e->GearsRatio.size(), 3u) << e->GetName();
        for (float g : e->GearsRatio) EXPECT_GT(g, 0);
        EXPECT_GT(e->gearboxRatio, 0);
        EXPECT_GT(e->lowRPM, 0);
        EXPECT_GT(e->maxRPM, e->lowRPM);
        EXPECT_GT(e->maxSpeed, 100);
        EXPECT_GT(e->maxEngineTorque, 0);
        EXPECT_GT(e->fuelConsumptionRate, 0);
        EXPECT_EQ(e->nosCapacity, 5);
        // A kit that comes with the car must also be one that can be added to it.
        for (auto k : e->defaultKits)
            EXPECT_NE(std::find(e->addableKits.begin(), e->addableKits.end(), k), e->addableKits.end());
        std::string brandOk;
        static const char* brands[] = {"Pejot",   "Delivery", "Rissan",   "Saz",   "Ctroaen",  "Rada",
                                       "Tesra",   "Yotaya",   "Rongqi",   "Lord",  "Doge",     "Nercedes",
                                       "NG5",     "BMM",      "Volksgan", "Koda",  "Aoudi",    "Honrda",
                                       "Kiya",    "Unday",    "Fiyat",    "Buck",  "Lamrgoni", "Lerrari",
                                       "Chevlet", "Porch",    "Tofask",   "Mizda", "Renalut"};
        EXPECT_NE(std::find(std::begin(brands), std::end(brands), e->brand), std::end(brands));
    }
    EXPECT_TRUE(cars->GetCarByName("Rissan GR34"));  // the legacy name has its entry

    // Each drawable level has at least three models a random draw can give.
    const auto excluded = cars->NotBoughtIapCars();
    for (Level level :
         {Level::VeryLow, Level::Low, Level::Mid, Level::High, Level::Ultra, Level::AuctionUltra}) {
        int drawable = 0;
        for (const auto& e : *cars->LevelList(level))
            drawable += std::find(excluded.begin(), excluded.end(), e) == excluded.end();
        EXPECT_GE(drawable, 3) << ToString(level);
    }
    const std::vector<CarsData::LevelChance>* tables[] = {
        &cars->neighborLevelChances, &cars->tradeAreaLevelChances, &cars->auctionLevelChances,
        &cars->dragRaceLevelChances, &cars->crestClubAuctionLevelChances};
    for (const auto* table : tables) {
        ASSERT_FALSE(table->empty());
        float sum = 0;
        for (const auto& row : *table) {
            // Despite its name the field holds each row's own share, not a running total: shares
            // of 0.5, 0.3 and 0.2 add up to 1, while running totals of 0.5, 0.8 and 1 would give
            // 2.3 and fail.
            sum += row.cumulativeChance;
            EXPECT_GT(row.cumulativeChance, 0);
            // A level that a table can draw must have at least one car to offer.
            EXPECT_FALSE(cars->LevelList(row.level)->empty()) << ToString(row.level);
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
    }
}

TEST_F(CarAssets, CreatorAndSmallAssetInvariants) {
    auto creator = engine::Resources::Load<CarCreator>(CarAssetPaths::CarCreator);
    auto plates = engine::Resources::Load<CarPlateType>(CarAssetPaths::PlateTypes);
    auto prices = engine::Resources::Load<CarWheelPricesData>(CarAssetPaths::WheelPrices);
    ASSERT_TRUE(creator && plates && prices);
    // A used car wears up to ten parts and never Body, so ten others plus Body make eleven the
    // least.
    EXPECT_GE(creator->carDamagableParts.size(), 11u);
    EXPECT_GE(creator->colors.size(), 5u);
    // Look count and price count must agree, since a wheel drawn as number 14 needs a fifteenth
    // price.
    EXPECT_EQ(creator->WheelAppearanceCount(), 15);
    EXPECT_EQ(prices->WheelPrices().size(), 15u);  // one price per wheel look
    for (float p : prices->WheelPrices()) EXPECT_GE(p, 0);
    EXPECT_EQ(plates->plateTypes.size(), 14u);  // plateType is drawn in [0, 14)
    EXPECT_LT(creator->minMileage, creator->maxMileage);
    EXPECT_LT(creator->minDirty, creator->maxDirty);
    // The range must span at least ten units, as the creator tests expect street racers to hold 90
    // to 100.
    EXPECT_LE(creator->minFuel, creator->maxFuel - 10);
    EXPECT_LT(creator->minNos, creator->maxNos);
    EXPECT_GT(creator->multiplier, 0);
}

TEST_F(CarAssets, EconomyMakesTheTradingLoopSensible) {
    // Instance is shared by the whole process, so it is dropped here and again at the end to keep
    // this test apart from others.
    EconomyData::ResetForTests();
    auto e = EconomyData::Instance();
    ASSERT_TRUE(e);
    // Together with the next two checks this fixes one order, minCarSale < maxCarSell < minCarBuy
    // < maxCarBuy, so the two ranges cannot overlap.
    EXPECT_GT(e->minCarBuyProfitPercent, e->maxCarSellProfitPercent);
    EXPECT_LT(e->minCarBuyProfitPercent, e->maxCarBuyProfitPercent);
    EXPECT_LT(e->minCarSaleProfitPercent, e->maxCarSellProfitPercent);
    EXPECT_GT(e->deadCarTradeProfitPercent, 0);
    EXPECT_LT(e->deadCarTradeProfitPercent, 100);
    EXPECT_EQ(e->damagePriceDecreasePercent, 1);  // damage 100 loses 0.49 of the market value
    for (int tier = 0; tier <= 6; ++tier) EXPECT_GT(e->GetRepairSpeedByCarTier(tier), 0) << tier;
    EXPECT_GT(e->repairLowSpeedSkillPercent, 0);
    EXPECT_GT(e->repairHighSpeedSkillPercent, e->repairLowSpeedSkillPercent);
    for (float q : {e->veryLowCarLevelPercent, e->lowCarLevelPercent, e->mediumCarLevelPercent,
                    e->highCarLevelPercent, e->ultraCarLevelPercent, e->auctionUltraCarLevelPercent})
        EXPECT_GT(q, 0);
    // The limits show two scales, although both names end in Percent: the first value stays below
    // 100, the second below 1.
    EXPECT_LT(e->trade2SkillPercent, 100);
    EXPECT_LT(e->gasDiscountSkillPercent, 1);
    EXPECT_EQ(e->officeLevelPrices.size(), 2u);
    EXPECT_EQ(e->towLevelPrices.size(), 3u);
    EXPECT_GT(e->startMoney, 0);
    EconomyData::ResetForTests();
}

TEST_F(CarAssets, DataContainerAssetHoldsTheDefaults) {
    auto asset = engine::Resources::Load<DataContainer>(DataContainer::kResourcePath);
    ASSERT_TRUE(asset);
    // Comparing the JSON covers every serialised field at once, but it would still pass if the
    // asset and the code defaults changed together; the numbers below pin three of them.
    EXPECT_EQ(engine::ToJson(*asset), engine::ToJson(DataContainer{}));
    EXPECT_EQ(asset->timeConfig.oneDaySec, 750);
    EXPECT_EQ(asset->economyConfig.drift.constant, 10);
    EXPECT_EQ(asset->economyConfig.abs.divide, 1000);
}

}  // namespace
