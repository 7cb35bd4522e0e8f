// The town's lots: no two places claim the same ground, and every lot lies on
// the grass and off the main road.
#include <gtest/gtest.h>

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
