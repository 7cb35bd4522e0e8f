// The town's lots: no two places claim the same ground, and every lot lies on
// the grass and off the main road.
#include <gtest/gtest.h>

#include <stdexcept>

#include "scenes/TownLayout.h"

namespace {

using scenekit::layout::kLots;

TEST(TownLayout, LotsKeepOffEachOtherTheRoadAndTheEdge) {
    const scenekit::layout::Lot road{"Road and pavement", -100, -2, 100, 8};
    for (size_t i = 0; i < std::size(kLots); ++i) {
        const auto& a = kLots[i];
        EXPECT_LT(a.minX, a.maxX) << a.name;
        EXPECT_LT(a.minZ, a.maxZ) << a.name;
        EXPECT_GE(a.minX, -100) << a.name;
        EXPECT_LE(a.maxX, 100) << a.name;
        EXPECT_GE(a.minZ, -100) << a.name;
        EXPECT_LE(a.maxZ, 100) << a.name;
        EXPECT_FALSE(a.Overlaps(road)) << a.name;
        for (size_t j = i + 1; j < std::size(kLots); ++j)
            EXPECT_FALSE(a.Overlaps(kLots[j])) << a.name << " and " << kLots[j].name;
    }
}

}  // namespace

namespace {

TEST(TownLayout, EveryPointLiesInsideItsSiteAndEverySiteHasOneName) {
    for (size_t i = 0; i < std::size(kLots); ++i) {
        const auto& lot = kLots[i];
        for (const auto& p : lot.points) EXPECT_TRUE(lot.Holds(p.x, p.z)) << lot.name << ": " << p.name;
        for (size_t j = i + 1; j < std::size(kLots); ++j) EXPECT_NE(lot.name, kLots[j].name);
    }
}

TEST(TownLayout, ListsKeepTheirOrderAndCount) {
    using scenekit::layout::Site;
    static_assert(Site("Junkyard").Count("Wreck") == 6);
    static_assert(Site("Junkyard").Count("Scrap") == 8);
    static_assert(Site("Car market").Count("Spot") == 10);
    static_assert(Site("Auction hall").Count("RoomCar") == Site("Auction hall").Count("Show"));
    // The i-th point of a list is the i-th of that name, whatever stands between.
    constexpr const auto& hall = Site("Auction hall");
    EXPECT_EQ(hall.At("RoomCar", 3).x, hall.At("Show", 3).x);
    EXPECT_LT(hall.At("RoomCar", 0).x, hall.At("RoomCar", 1).x);
    EXPECT_THROW((void)hall.At("RoomCar", 4), std::out_of_range);
    EXPECT_THROW((void)Site("Nowhere"), std::out_of_range);
}

}  // namespace
