#pragma once
// Where the town's places stand, in one table, so that a new place is put on
// free ground and two builders never claim the same lot.
//
// Axes: x runs east, z north, metres on the ground plane. The main road runs
// east-west along z = 2 (8 m wide, x from -100 to 100) with the pavement on
// its north edge; the grass spans x and z from -100 to 100.
#include <string_view>

namespace scenekit::layout {

struct Lot {
    std::string_view name;
    float minX, minZ, maxX, maxZ;  // m, the ground the place may use

    constexpr float CentreX() const { return (minX + maxX) * 0.5f; }
    constexpr float CentreZ() const { return (minZ + maxZ) * 0.5f; }
    constexpr bool Overlaps(const Lot& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};

inline constexpr Lot kLots[] = {
    // South of the road.
    {"Office and yard", -2, -22, 18, -4},
    {"Garage", -26, -18, -16, -8},
    {"House", -26, -35, -14, -25},
    {"Repair, wash, paint and tow bays", 18, -26, 47, -10},
    {"Gas and tuning", 47, -26, 58, -10},
    {"Luxury showroom", 62, -34, 90, -6},
    {"Junkyard", -95, -60, -60, -20},
    {"Racer spot south", 20, -50, 36, -38},
    // North of the road.
    {"Shop", -12, 19, 0, 29},
    {"Bar", 3, 13, 17, 27},
    {"Auction hall", -50, 15, -20, 46},
    {"Gravel yard", 20, 10, 50, 34},
    {"Car market", 55, 12, 95, 44},
    {"Cable car, south station", -60, -14, -52, -3},
    {"Cable car, north station", -60, 8, -52, 24},
    {"Track gate", -92, 8, -72, 20},
    {"Racer spot north-west", -92, 30, -74, 44},
    {"Racer spot north", -8, 38, 8, 52},
};

}  // namespace scenekit::layout
