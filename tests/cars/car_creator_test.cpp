/*
 * Tests how a catalogue entry and its CarCreator turn random draws into car records, and how the
 * creator then lies about them and prices them. Typically a test seeds Random, asks the entry for
 * one kind of car and checks the record; the seed must be set right before the creation, since
 * every draw moves the ones after it. Some tests pin exact values or the ends of a range, others
 * count outcomes over many cars and compare the share with a tolerance. Fixed seeds make those
 * counts repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "CarTestSupport.h"
#include "engine/core/Log.h"

using namespace cartest;
using engine::Random;

namespace {

// Seeds whose first float draw is exactly 0 and exactly 1.
constexpr std::uint32_t kFirstDrawZero = 3351175;
constexpr std::uint32_t kFirstDrawOne = 7597963;

// gtest builds a new fixture for each test, so a test may change the entry or the creator freely.
// cat must stay above entry, whose initialiser uses it.
class CarCreatorTest : public ::testing::Test {
protected:
    Catalogue cat;
    std::shared_ptr<CarData> entry = cat.Add("Koda", "Fenix", Level::Low);
};

// One line per generated car, for fixed-seed snapshots.
std::string Summary(const CarData& car) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(3);
    o << "mileage=" << car.mileage << " fuel=" << car.fuelValue << " nos=" << car.nosValue << " damaged=";
    for (const auto& p : car.damagedParts) o << static_cast<int>(p.id) << ",";
    o << " painted=";
    for (const auto& p : car.paintedParts) o << static_cast<int>(p.id) << ",";
    o << " damage=" << car.damageValue << " paint=" << car.paintValue << " year=" << car.year
      << " plate=" << car.plateNumber << "/" << car.plateType << " id=" << car.specialID
      << " gear=" << static_cast<int>(car.gearType) << " dirt=" << car.dirtyValue
      << " suspension=" << car.frontSuspension << "/" << car.rearSuspension << " smooth=" << car.smoothes
      << " metal=" << car.metallic << " wheel=" << car.wheelModelType << " colour=" << car.currentColorHex << "/"
      << car.factoryColorHex << " kits=" << car.currentKits.size() << " price=" << car.customerSellPrice;
    return o.str();
}

// Fixed-seed snapshots of the catalogue's model: a change to what the creator
// draws, or in which order, shows here. Each creation also takes the same
// number of draws, so the caller's next draw is the same.
TEST_F(CarCreatorTest, FixedSeedSnapshots) {
    // Empty kit lists keep kit draws out of the snapshots: a new car copies defaultKits and shows
    // kits=0, while a used car is still given DefaultKit and shows kits=1.
    entry->defaultKits.clear();
    entry->addableKits.clear();
    struct Case {
        const char* kind;
        std::uint32_t seed;
        const char* expected;
    } cases[] = {
        {"used", 1234, "mileage=131085.250 fuel=84.598 nos=4.870 damaged=10,11,5,6, painted=12,15, "
         "damage=42.000 paint=20.000 year=2010 plate=7N318MD/1 id=YI369 gear=0 "
         "dirt=0.000 suspension=0.236/0.236 smooth=0.439 metal=0.400 "
         "wheel=10 colour=0000FF/0000FF kits=1 price=17062.680"},
        {"used", 7, "mileage=76080.430 fuel=77.270 nos=5.086 damaged=13,4,12,16, painted=14,9,6, "
         "damage=46.000 paint=34.000 year=2009 plate=50W5ITQ/0 id=V9Z28 gear=0 "
         "dirt=0.000 suspension=0.975/0.975 smooth=0.847 metal=0.491 "
         "wheel=12 colour=0000FF/0000FF kits=1 price=17658.740"},
        {"new", 99, "mileage=132199.781 fuel=100.000 nos=5.000 damaged= painted= "
         "damage=0.000 paint=0.000 year=2011 plate=0223S02/7 id=393SV gear=1 "
         "dirt=0.000 suspension=0.120/0.120 smooth=0.900 metal=0.250 "
         "wheel=14 colour=FF0000/FF0000 kits=0 price=20985.898"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.seed));
        auto make = [&] {
            return std::string(c.kind) == "new" ? entry->CreateClearData(*entry) : entry->CreateBuyableData(*entry);
        };
        Random::InitState(c.seed);
        auto car = make();
        // Drawn only to mark where the random stream stands after the creation. If the second run
        // took one draw more or fewer, its next number would differ.
        const auto next = Random::NextUInt();
        EXPECT_EQ(Summary(*car), c.expected);
        Random::InitState(c.seed);
        auto again = make();
        EXPECT_EQ(Summary(*again), Summary(*car));
        EXPECT_EQ(Random::NextUInt(), next);
    }
}

TEST_F(CarCreatorTest, UsedCarRecordHoldsTogether) {
    entry->defaultKits.clear();
    entry->addableKits.clear();
    const auto& c = *cat.creator;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        auto car = entry->CreateBuyableData(*entry);
        EXPECT_GE(car->fuelValue, c.minFuel);
        EXPECT_LE(car->fuelValue, c.maxFuel);
        EXPECT_GE(car->nosValue, c.minNos);
        EXPECT_LE(car->nosValue, c.maxNos);
        // Ten per changed or painted part plus a little, at most 75 each.
        EXPECT_GE(car->damageValue, std::min(75.0f, 10.0f * car->damagedParts.size()));
        EXPECT_LT(car->damageValue, 10.0f * car->damagedParts.size() + 7.0f);
        EXPECT_GE(car->paintValue, std::min(75.0f, 10.0f * car->paintedParts.size()));
        EXPECT_LT(car->paintValue, 10.0f * car->paintedParts.size() + 7.0f);
        EXPECT_EQ(car->frontSuspension, car->rearSuspension);
        EXPECT_GE(car->frontSuspension, c.minSuspension);
        EXPECT_LE(car->frontSuspension, c.maxSuspension);
        EXPECT_EQ(car->currentColorHex, car->factoryColorHex);
        EXPECT_EQ(car->currentKits, (std::vector<Kit>{Kit::DefaultKit}));
        EXPECT_EQ(car->currentWheelType, 0);
        // No part is listed twice.
        std::set<PartID> parts;
        // One set serves both lists, so a part that is changed and painted at once fails as well.
        for (const auto* list : {&car->damagedParts, &car->paintedParts})
            for (const auto& p : *list) EXPECT_TRUE(parts.insert(p.id).second);
    }
}

TEST_F(CarCreatorTest, NewCarRecordHoldsTogether) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        auto car = entry->CreateClearData(*entry);
        EXPECT_GE(car->mileage, 5000.0f);
        EXPECT_LE(car->mileage, 150000.0f);
        EXPECT_GE(car->year, entry->minYear);
        EXPECT_LE(car->year, entry->maxYear);
        // With the market value of 20000 the price must fall between 18000 and 22000.
        EXPECT_GE(car->customerSellPrice, entry->marketValue * 0.9f);
        EXPECT_LE(car->customerSellPrice, entry->marketValue * 1.1f);
        EXPECT_EQ(car->plateNumber.size(), 7u);
        EXPECT_EQ(car->specialID.size(), 5u);
        EXPECT_LT(car->plateType, 14);
    }
}

TEST_F(CarCreatorTest, UsedCarInvariants) {
    std::set<int> years;
    for (std::uint32_t seed = 1; seed <= 600; ++seed) {
        Random::InitState(seed);
        auto car = entry->CreateBuyableData(*entry);
        const auto parts = car->damagedParts.size() + car->paintedParts.size();
        EXPECT_GE(parts, 3u);
        EXPECT_LE(parts, 10u);
        EXPECT_GE(car->damageValue, 0);
        EXPECT_LE(car->damageValue, 75);
        EXPECT_LE(car->paintValue, 75);
        EXPECT_EQ(car->totalDamageValue, car->damageValue + car->paintValue);
        for (const auto* list : {&car->damagedParts, &car->paintedParts})
            for (const auto& p : *list) EXPECT_NE(p.id, PartID::Body);
        for (const auto& p : car->damagedParts) EXPECT_EQ(p.state, PartState::Changed);
        for (const auto& p : car->paintedParts) EXPECT_EQ(p.state, PartState::Painted);
        // Integer draws exclude their upper end.
        EXPECT_GE(car->year, entry->minYear);
        EXPECT_LE(car->year, entry->maxYear);
        // Collected so that the last check can see the top year drawn; 600 seeds spread over the
        // 11 years 2005 to 2015 should hit it about 55 times.
        years.insert(car->year);
        EXPECT_LT(car->plateType, 14);
        EXPECT_LT(car->wheelModelType, 15);
        EXPECT_GE(car->mileage, 5000);
        EXPECT_LE(car->mileage, 150000);
        EXPECT_TRUE(car->CheckHaveKit(Kit::DefaultKit));
        // The two kits exclude each other, as each goes with its own currentWheelType, 1 for
        // racing and 2 for drift.
        EXPECT_FALSE(car->CheckHaveKit(Kit::RacingKit) && car->CheckHaveKit(Kit::DriftKit));
        EXPECT_TRUE(std::isfinite(car->customerSellPrice));
    }
    EXPECT_TRUE(years.count(entry->maxYear));  // maxYear + 1 is the excluded end
}

TEST_F(CarCreatorTest, FloatDrawsReachBothEnds) {
    // Works because mileage is the first value the creation draws: a draw of 0 gives minMileage
    // and a draw of 1 gives maxMileage. Another draw placed before it would break both checks.
    Random::InitState(kFirstDrawZero);
    EXPECT_EQ(entry->CreateBuyableData(*entry)->mileage, cat.creator->minMileage);
    Random::InitState(kFirstDrawOne);
    EXPECT_EQ(entry->CreateBuyableData(*entry)->mileage, cat.creator->maxMileage);
}

TEST_F(CarCreatorTest, AuctionCarsAreUnwornTwoThirdsOfTheTime) {
    int clean = 0;
    const int n = 3000;
    for (std::uint32_t seed = 1; seed <= n; ++seed) {
        Random::InitState(seed);
        auto car = entry->CreateAuctionData(*entry);
        const auto parts = car->damagedParts.size() + car->paintedParts.size();
        EXPECT_LE(parts, 2u);
        // A car without worn parts must show no wear at all, not even the small extra that comes
        // on top of ten per part.
        if (parts == 0) {
            ++clean;
            EXPECT_EQ(car->damageValue, 0);
            EXPECT_EQ(car->paintValue, 0);
        }
        EXPECT_LE(car->mileage, 5750.0f);
    }
    // One standard deviation for 3000 cars is about 0.0086, so 0.03 leaves room for roughly 3.5 of
    // them.
    EXPECT_NEAR(clean / double(n), 2.0 / 3.0, 0.03);
}

TEST_F(CarCreatorTest, StreetRacerKeepsItsNitroAndFillsUp) {
    // 4.25 has an exact float form, so it can be compared with plain equality; a match for every
    // seed shows that the value comes from the entry and is not drawn.
    entry->nosValue = 4.25f;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        Random::InitState(seed);
        auto car = entry->CreateDragRaceData(*entry);
        EXPECT_EQ(car->nosValue, 4.25f);
        EXPECT_GE(car->fuelValue, 90);
        EXPECT_LE(car->fuelValue, 100);
    }
}

TEST_F(CarCreatorTest, TrackCarsGetTheirWheelKit) {
    struct Case {
        bool drift;
        Kit kit;
        int wheelType;
    } cases[] = {{false, Kit::RacingKit, 1}, {true, Kit::DriftKit, 2}};
    // 777 lies below the 5000 that a mileage draw starts from, so a drawn value could not pass for
    // the copied one.
    entry->mileage = 777;
    for (const auto& c : cases) {
        Random::InitState(9);
        auto car = c.drift ? entry->CreateDriftData(*entry) : entry->CreateRaceData(*entry);
        EXPECT_TRUE(car->CheckHaveKit(c.kit));
        EXPECT_TRUE(car->CheckHaveKit(Kit::DefaultKit));
        EXPECT_EQ(car->currentWheelType, c.wheelType);
        EXPECT_EQ(car->mileage, 777);   // copied
        EXPECT_EQ(car->specialID, "");  // no identity for track cars
        EXPECT_EQ(car->plateNumber.size(), 7u);
    }
}

TEST_F(CarCreatorTest, LuxuryAndNewCars) {
    Random::InitState(21);
    auto lux = entry->CreateLuxuryData(*entry);
    EXPECT_EQ(lux->mileage, 0);
    EXPECT_EQ(lux->customerSellPrice, entry->marketValue);
    EXPECT_EQ(lux->dirtyValue, 0);
    EXPECT_EQ(lux->fuelValue, cat.creator->maxFuel);
    EXPECT_EQ(lux->nosValue, cat.creator->maxNos);
    EXPECT_EQ(lux->specialID.size(), 5u);

    entry->IsCarSpecialEdition = true;
    // Set to 8 so that the 5 expected below can only be the new car's fixed fill, not the entry's
    // capacity.
    entry->nosCapacity = 8;
    auto fresh = entry->CreateClearData(*entry);
    EXPECT_EQ(fresh->currentColorHex, "FFFFFF");
    EXPECT_EQ(fresh->factoryColorHex, "FFFFFF");
    EXPECT_EQ(fresh->wheelModelType, 14);
    EXPECT_EQ(fresh->nosValue, 5);
    EXPECT_EQ(fresh->frontSuspension, 0.12f);
    EXPECT_EQ(fresh->damageValue + fresh->paintValue + fresh->dirtyValue, 0);
    EXPECT_GE(fresh->customerSellPrice, entry->marketValue * 0.9f);
    EXPECT_LE(fresh->customerSellPrice, entry->marketValue * 1.1f);
    EXPECT_EQ(fresh->currentKits, entry->defaultKits);
    entry->IsCarSpecialEdition = false;
    EXPECT_NE(entry->CreateClearData(*entry)->currentColorHex, "FFFFFF");
}

TEST_F(CarCreatorTest, WheelKitFallsBackToDriftWhenRacingIsNotBuyable) {
    entry->addableKits = {Kit::DefaultKit, Kit::DriftKit};
    int drift = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Random::InitState(seed);
        auto car = entry->CreateBuyableData(*entry);
        EXPECT_FALSE(car->CheckHaveKit(Kit::RacingKit));
        if (car->CheckHaveKit(Kit::DriftKit)) {
            ++drift;
            EXPECT_EQ(car->currentWheelType, 2);
        }
    }
    // The integers 71 to 99 are 29 of the 100 values, hence 0.29.
    EXPECT_NEAR(drift / 400.0, 0.29, 0.06);  // r > 70 of Range(0, 100)
}

// The offset is (x - middle) / half width: for 0 to 100, x = 75 gives 25 / 50 = 0.5. It is not
// clamped, so 150 gives 2. A range of no width gives 0 instead of a division by zero.
TEST(CarCreatorOffsets, SignedOffsetTable) {
    struct Case {
        float lo, hi, x, expected;
    } cases[] = {{0, 100, 0, -1},  {0, 100, 100, 1},      {0, 100, 50, 0},       {0, 100, 75, 0.5f},
                 {0, 100, 150, 2}, {2010, 2010, 2010, 0}, {2010, 2010, 2011, 0}, {5000, 150000, 77500, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CarCreator::SignedOffset(c.lo, c.hi, c.x), c.expected) << c.x;
}

TEST(CarCreatorOffsets, ModelWithOneYearIsPricedWithoutTheYearTerm) {
    Catalogue cat;
    auto e = cat.Add("Rada", "Tundro", Level::VeryLow);
    // The draw from 2010 up to but excluding 2011 leaves one year, and the zero-width range must
    // not turn the price into NaN or infinity.
    e->minYear = e->maxYear = 2010;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        Random::InitState(seed);
        auto car = e->CreateBuyableData(*e);
        EXPECT_EQ(car->year, 2010);
        EXPECT_TRUE(std::isfinite(car->customerSellPrice));
        EXPECT_TRUE(std::isfinite(cat.creator->CreateBestSellPrice(*car)));
    }
}

TEST(CarCreatorLie, ClaimsOnlyWhatTheTrueRecordAllows) {
    Catalogue cat;
    auto e = cat.Add("Koda", "Fenix", Level::Low);
    // Index 0 counts lies about damage, 1 about mileage, 2 about kits.
    int kinds[3] = {0, 0, 0};
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        Random::InitState(seed);
        auto truth = e->CreateBuyableData(*e);
        // Above 100000, so the mileage lie is open for every seed and no car is left without one
        // to tell.
        truth->mileage = 120000;
        auto shown = e->CreateCopyData(*truth);
        const auto truthJson = engine::ToJson(*truth);
        cat.creator->CreateLieData(*truth, *shown);
        EXPECT_EQ(engine::ToJson(*truth), truthJson);  // the true record is untouched

        const float raise = shown->customerSellPrice - truth->customerSellPrice;
        // The asking price rises by 8 to 12 per cent whatever the lie; 0.01 absorbs float
        // rounding.
        EXPECT_GE(raise, truth->customerSellPrice * 0.08f - 0.01f);
        EXPECT_LE(raise, truth->customerSellPrice * 0.12f + 0.01f);
        if (shown->currentKits.size() > truth->currentKits.size()) {
            ++kinds[2];
            const auto added = shown->currentKits.size() - truth->currentKits.size();
            EXPECT_LE(added, 2u);
            // Claimed kits are appended, so those past the true count are the false ones.
            for (auto k = truth->currentKits.size(); k < shown->currentKits.size(); ++k) {
                EXPECT_NE(shown->currentKits[k], Kit::DefaultKit);
                EXPECT_NE(shown->currentKits[k], Kit::StraightCutGearbox);
                EXPECT_FALSE(truth->CheckHaveKit(shown->currentKits[k]));
            }
        } else if (shown->mileage != truth->mileage) {
            ++kinds[1];
            EXPECT_GE(shown->mileage, 120000 * 0.85f - 0.01f);
            EXPECT_LE(shown->mileage, 120000 * 0.95f + 0.01f);
        } else {
            ++kinds[0];
            // The sizes are unsigned: had the shown list grown, the difference would wrap to a
            // huge number and fail the upper check.
            const auto removed = truth->damagedParts.size() - shown->damagedParts.size();
            EXPECT_GE(removed, 1u);
            EXPECT_LE(removed, 2u);
            // Each hidden part takes ten off the value, so 42 with two parts hidden becomes 22.
            EXPECT_EQ(shown->damageValue, truth->damageValue - 10.0f * removed);
        }
    }
    // Some used cars have no damaged part, so the damage lie is a little rarer.
    for (int k : kinds) EXPECT_GT(k, 350);

    // A record that leaves nothing to lie about: no damaged parts, mileage exactly at the limit,
    // and the claimable kits already fitted. Only the price may move, from 1000 to at least 1080.
    CarData low;
    low.mileage = 100000;  // not above 100000: no mileage lie
    low.currentKits = {Kit::DriftKit, Kit::RacingKit, Kit::ABS,         Kit::TCS,
                       Kit::Nos,      Kit::Turbo,     Kit::Supercharger};
    low.customerSellPrice = 1000;
    CarData shown = low;
    Random::InitState(2);
    cat.creator->CreateLieData(low, shown);
    EXPECT_EQ(shown.mileage, low.mileage);
    EXPECT_EQ(shown.currentKits, low.currentKits);
    EXPECT_GE(shown.customerSellPrice, 1080);
}

TEST(CarCreatorLie, EachPossibleLieIsEquallyLikely) {
    CarCreator creator;
    CarData truth;
    // Together with the damaged parts and the empty kit list below, a mileage above 100000 leaves
    // all three lies open at once.
    truth.mileage = 140000;
    truth.customerSellPrice = 10000;
    truth.damageValue = 30;
    truth.damagedParts = {CarPartObject(PartID::Hood, PartState::Changed),
                          CarPartObject(PartID::Roof, PartState::Changed),
                          CarPartObject(PartID::Trunk, PartState::Changed)};
    int kinds[3] = {0, 0, 0};
    const int n = 6000;
    Random::InitState(8);
    for (int i = 0; i < n; ++i) {
        // A fresh copy for every round, or lies would pile up and blur the kinds.
        CarData shown = truth;
        creator.CreateLieData(truth, shown);
        if (!shown.currentKits.empty())
            ++kinds[2];
        else if (shown.mileage != truth.mileage)
            ++kinds[1];
        else
            ++kinds[0];
    }
    // Over 6000 rounds a share of one third has a standard deviation near 0.006, so 0.025 is about
    // four of them.
    for (int k : kinds) EXPECT_NEAR(k / double(n), 1.0 / 3.0, 0.025);
}

TEST(CarCreatorPrices, SellPriceBands) {
    CarCreator creator;
    // Below a mileage of 10 the base is the car's own price plus 20 per cent, from 10 on the
    // market value plus 40 per cent. In the last row 10000 * 1.4 = 14000, plus 1000 * 1.05 = 1050
    // for the modified amount, less 14.25 per point of damage and paint, 285 and 142.5, makes
    // 14622.5.
    struct Case {
        float mileage, customerPrice, marketValue, modified, damage, paint, p;
    } cases[] = {
        {0, 10000, 50000, 0, 0, 0, 12000},  // luxury: own price + 20 %
        {9.9f, 10000, 50000, 0, 0, 0, 12000},
        {10, 10000, 50000, 0, 0, 0, 70000},  // market value + 40 %
        {5000, 0, 10000, 1000, 20, 10, 14000 + 1050 - 285 - 142.5f},
    };
    for (const auto& c : cases) {
        CarData car;
        car.mileage = c.mileage;
        car.customerSellPrice = c.customerPrice;
        car.marketValue = c.marketValue;
        car.modifiedIncurred = c.modified;
        car.damageValue = c.damage;
        car.paintValue = c.paint;
        const auto b = creator.CreateSellPriceInformation(car, 123456);
        const float p = c.p;
        // The band edges are fixed factors of p: for p = 12000 they are 8400, 10200, 11160, 12840,
        // 13800 and 15600.
        EXPECT_FLOAT_EQ(b.veryLowPrice.x, p * 0.7f);
        EXPECT_FLOAT_EQ(b.veryLowPrice.y, p * 0.85f);
        EXPECT_FLOAT_EQ(b.lowPrice.y, p * 0.93f);
        EXPECT_FLOAT_EQ(b.averagePrice.x, p * 0.93f);
        EXPECT_FLOAT_EQ(b.averagePrice.y, p * 1.07f);
        EXPECT_FLOAT_EQ(b.highPrice.y, p * 1.15f);
        EXPECT_FLOAT_EQ(b.veryHighPrice.y, p * 1.3f);
    }
}

TEST(CarCreatorIdentity, PlateAndSpecialIdAlphabets) {
    Random::InitState(77);
    // Neither alphabet has E or H, and the plate one lists S twice, which makes no difference to
    // the find checks.
    const std::string plateLetters = "QWRTYUIOPASDFGJKLSZXCVBNM1234567890";
    const std::string idLetters = "QWRTYUOPASDFGJKLIZXCVBNM1234567890";
    std::set<char> seen;
    for (int i = 0; i < 500; ++i) {
        const auto plate = CarCreator::CreatePlateNumber();
        const auto id = CarCreator::CreateSpecialID();
        ASSERT_EQ(plate.size(), 7u);
        ASSERT_EQ(id.size(), 5u);
        for (char ch : plate) EXPECT_NE(plateLetters.find(ch), std::string::npos) << plate;
        for (char ch : id) EXPECT_NE(idLetters.find(ch), std::string::npos) << id;
        seen.insert(plate.begin(), plate.end());
    }
    EXPECT_FALSE(seen.count('E'));
    EXPECT_FALSE(seen.count('H'));
    // 0 is the last character of the plate alphabet, so a draw that stopped one short would never
    // show it in these 3500 characters.
    EXPECT_TRUE(seen.count('0'));
    EXPECT_TRUE(seen.count('M'));
}

TEST(CarCreatorIdentity, ColoursAndDirt) {
    CarCreator creator;
    EXPECT_EQ(creator.GetRandomColor(), "000000");
    creator.colors = {engine::Color(1, 0.5f, 0)};
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(creator.GetRandomColor(), "FF8000");
    Random::InitState(4);
    int clean = 0;
    for (int i = 0; i < 4000; ++i) {
        const float d = creator.GetRandomDirty();
        if (d == 0) {
            ++clean;
        } else {
            EXPECT_GE(d, creator.minDirty);
            EXPECT_LE(d, creator.maxDirty);
        }
    }
    EXPECT_NEAR(clean / 4000.0, 0.6, 0.03);
}

TEST(CarCreatorIdentity, ShortPartListLogsInsteadOfFailing) {
    Catalogue cat;
    // Keeps Body, Hood and FrontLeftFender. Body is not worn, so two parts remain, while a used
    // car asks for at least three; the list therefore runs short whatever the seed.
    cat.creator->carDamagableParts.resize(3);
    auto e = cat.Add("Koda", "Fenix");
    engine::LogCapture log;
    Random::InitState(1);
    auto car = e->CreateBuyableData(*e);
    EXPECT_LE(car->damagedParts.size() + car->paintedParts.size(), 2u);
    // Said once for the car, not once per part it could not wear.
    EXPECT_EQ(log.Count("CarCreator: carDamagableParts is too short for the body wear"), 1);
}

}  // namespace
