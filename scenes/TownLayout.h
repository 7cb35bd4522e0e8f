#pragma once
// Where the town's places stand, in one table, so that a new place is put on
// free ground and two builders never claim the same lot. A builder reads its
// row by name at compile time: a misspelt name or point does not build.
//
// Axes: x runs east, z north, metres on the ground plane. The main road runs
// east-west along z = 2 (8 m wide, x from -100 to 100) with the pavement on
// its north edge; the grass spans x and z from -100 to 100.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

namespace scenekit::layout {

enum class PointKind {
    Anchor,   // where a fixture or a person stands
    Spawn,    // where the game puts a car or a thing it makes
    Trigger,  // where the player enters or starts something
};

struct Point {
    std::string_view name;  // several points may share one name: a list, in table order
    PointKind kind;
    float x, z;        // m
    float yaw = 0.0f;  // degrees round the vertical, 0 faces north
};

struct Lot {
    std::string_view name;
    float minX, minZ, maxX, maxZ;  // m, the ground the place may use
    float yaw = 0.0f;              // degrees, the way the place's front faces (0 north)
    std::span<const Point> points = {};

    constexpr float CentreX() const { return (minX + maxX) * 0.5f; }
    constexpr float CentreZ() const { return (minZ + maxZ) * 0.5f; }
    constexpr float Width() const { return maxX - minX; }
    constexpr float Depth() const { return maxZ - minZ; }
    constexpr bool Overlaps(const Lot& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
    constexpr bool Holds(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }

    constexpr std::size_t Count(std::string_view point) const {
        std::size_t n = 0;
        for (const Point& p : points) n += p.name == point;
        return n;
    }
    // The i-th point of that name.
    constexpr const Point& At(std::string_view point, std::size_t i = 0) const {
        for (const Point& p : points)
            if (p.name == point && i-- == 0) return p;
        throw std::out_of_range("no such point in the town's layout");
    }
};

// Points of the rows below, one list a place.
inline constexpr Point kOfficePoints[] = {
    {"Office", PointKind::Anchor, 10, -20},
    {"Porch", PointKind::Anchor, 10, -14.5f},
    {"Door", PointKind::Trigger, 9.6f, -15.95f},
    {"PlayerSpawn", PointKind::Spawn, 10, -7},
    // The marked spot the tutorial's first car is parked in, clear of the trash heaps.
    {"TutorialParking", PointKind::Trigger, 15, -7.5f},
};

inline constexpr Point kServicesPoints[] = {
    {"RepairShed", PointKind::Anchor, 24.5f, -14.5f},
    {"Lift", PointKind::Spawn, 21.5f, -19.5f},
    {"Lift", PointKind::Spawn, 27.5f, -19.5f},
    {"RepairBackDoor", PointKind::Trigger, 24.5f, -23.3f},
    {"WashShed", PointKind::Anchor, 33.75f, -14.5f},
    {"Wash", PointKind::Spawn, 33.75f, -19.5f},
};

inline constexpr Point kTuningPoints[] = {
    {"Front", PointKind::Anchor, 53, -14.5f},
    {"Bay", PointKind::Spawn, 53, -19.5f},
};

inline constexpr Point kJunkyardPoints[] = {
    {"Gate", PointKind::Trigger, -78, -20},
    {"Wreck", PointKind::Spawn, -88, -30, 20},
    {"Wreck", PointKind::Spawn, -80, -33, -10},
    {"Wreck", PointKind::Spawn, -70, -30, 35},
    {"Wreck", PointKind::Spawn, -88, -46, -25},
    {"Wreck", PointKind::Spawn, -78, -48, 5},
    {"Wreck", PointKind::Spawn, -68, -45, 60},
    {"Scrap", PointKind::Spawn, -91, -24},
    {"Scrap", PointKind::Spawn, -64, -25},
    {"Scrap", PointKind::Spawn, -84, -39},
    {"Scrap", PointKind::Spawn, -73, -38},
    {"Scrap", PointKind::Spawn, -91, -55},
    {"Scrap", PointKind::Spawn, -64, -53},
    {"Scrap", PointKind::Spawn, -82, -56},
    {"Scrap", PointKind::Spawn, -74, -54},
    {"Hut", PointKind::Anchor, -64.5f, -24},
    {"Buyer", PointKind::Anchor, -67, -24.5f, -120},
    {"Crates", PointKind::Anchor, -92, -23},
    {"Dealer", PointKind::Anchor, -90, -24, 150},
};

// Across the road from the bays, facing it: the paint booth and the gas station.
inline constexpr Point kGravelPoints[] = {
    {"Paint", PointKind::Spawn, 34, 16, 180},
    {"Gas", PointKind::Spawn, 26.5f, 16, 180},
};

inline constexpr Point kShopPoints[] = {
    {"Shop", PointKind::Anchor, -6, 24},
};

// The display hall: three cars on plinths, the store car on its turntable at
// the back, the delivery bays between the front and the road.
inline constexpr Point kShowroomPoints[] = {
    {"Slot", PointKind::Spawn, 68, -25},
    {"Slot", PointKind::Spawn, 76, -25},
    {"Slot", PointKind::Spawn, 84, -25},
    {"Turntable", PointKind::Spawn, 76, -31},
    {"StoreStand", PointKind::Trigger, 78.6f, -28.8f},
    {"Delivery", PointKind::Spawn, 68, -9.5f},
    {"Delivery", PointKind::Spawn, 76, -9.5f},
    {"Delivery", PointKind::Spawn, 84, -9.5f},
    {"Visitor", PointKind::Anchor, 65.5f, -21, 200},
    {"Visitor", PointKind::Anchor, 80, -20.5f, 160},
    {"Visitor", PointKind::Anchor, 73, -28.5f, 30},
};

// Inside the walls: the counter on the north side (the barman serves at its
// east end), two small tables by the west wall, the card table in the east half.
inline constexpr Point kBarPoints[] = {
    {"Door", PointKind::Trigger, 10, 14},
    {"Counter", PointKind::Anchor, 13.05f, 24.4f},
    {"Table", PointKind::Anchor, 5.8f, 16},
    {"Table", PointKind::Anchor, 5.8f, 19.2f},
    {"CardTable", PointKind::Anchor, 13.8f, 17.6f},
};

// A racer's parked car, nose towards the road.
inline constexpr Point kRacerSouthPoints[] = {{"Car", PointKind::Spawn, 28, -44, 0}};
inline constexpr Point kRacerNorthWestPoints[] = {{"Car", PointKind::Spawn, -83, 37, 180}};
inline constexpr Point kRacerNorthPoints[] = {{"Car", PointKind::Spawn, 0, 45, 180}};

// The drive in from the road under the arch, the car's trigger before the
// barrier, the ticket booth beside it.
inline constexpr Point kTrackGatePoints[] = {
    {"Arch", PointKind::Anchor, -82, 17, 180},
    {"CarTrigger", PointKind::Trigger, -82, 12},
    {"Booth", PointKind::Trigger, -75.2f, 13},
};

inline constexpr Point kAuctionPoints[] = {
    {"Seat", PointKind::Trigger, -35, 18},
    {"TicketDesk", PointKind::Anchor, -46, 17.6f},
    // The four rooms behind the stage: a car waits in each and is shown in front of it.
    {"RoomCar", PointKind::Spawn, -46.25f, 42.5f, 180},
    {"RoomCar", PointKind::Spawn, -38.75f, 42.5f, 180},
    {"RoomCar", PointKind::Spawn, -31.25f, 42.5f, 180},
    {"RoomCar", PointKind::Spawn, -23.75f, 42.5f, 180},
    {"Show", PointKind::Anchor, -46.25f, 34.5f, 180},
    {"Show", PointKind::Anchor, -38.75f, 34.5f, 180},
    {"Show", PointKind::Anchor, -31.25f, 34.5f, 180},
    {"Show", PointKind::Anchor, -23.75f, 34.5f, 180},
};

inline constexpr Point kMarketPoints[] = {
    {"Gate", PointKind::Trigger, 75, 12.4f},
    // Five spots a row, 7 m apart; the front row first.
    {"Spot", PointKind::Spawn, 61, 19, 180},
    {"Spot", PointKind::Spawn, 68, 19, 180},
    {"Spot", PointKind::Spawn, 75, 19, 180},
    {"Spot", PointKind::Spawn, 82, 19, 180},
    {"Spot", PointKind::Spawn, 89, 19, 180},
    {"Spot", PointKind::Spawn, 61, 30, 180},
    {"Spot", PointKind::Spawn, 68, 30, 180},
    {"Spot", PointKind::Spawn, 75, 30, 180},
    {"Spot", PointKind::Spawn, 82, 30, 180},
    {"Spot", PointKind::Spawn, 89, 30, 180},
    {"Inspection", PointKind::Spawn, 89.5f, 40.2f, 90},
};

// The tutorial's prepared car waits by the kerb past the market's bus stop.
inline constexpr Point kTutorialLayByPoints[] = {
    {"TutorialCar", PointKind::Spawn, 66, 10.2f, 90},
};

inline constexpr Lot kLots[] = {
    // South of the road.
    {"Office and yard", -2, -22, 18, -4, 0, kOfficePoints},
    {"Garage", -26, -18, -16, -8},
    {"House", -26, -35, -14, -25},
    {"Block", -41, -19, -31, -9},
    {"Ramp and deck", 21, -11, 34.8f, -5},
    {"Repair and wash bays", 18, -26, 37, -11, 0, kServicesPoints},
    {"Tuning bay", 47, -26, 58, -10, 0, kTuningPoints},
    {"Luxury showroom", 62, -34, 90, -6, 0, kShowroomPoints},
    {"Junkyard", -95, -60, -60, -20, 0, kJunkyardPoints},
    {"Racer spot south", 20, -50, 36, -38, 0, kRacerSouthPoints},
    // North of the road.
    {"Shop", -12, 19, 0, 29, 180, kShopPoints},
    {"Bar", 3, 13, 17, 27, 180, kBarPoints},
    {"Auction hall", -50, 15.5f, -20, 46, 180, kAuctionPoints},
    {"Gravel yard", 20, 10, 50, 34, 180, kGravelPoints},
    {"Car market", 55, 12, 95, 44, 180, kMarketPoints},
    {"Tutorial car lay-by", 60, 8.5f, 72, 11.9f, 0, kTutorialLayByPoints},
    {"Cable car, south station", -60, -14, -52, -3},
    {"Cable car, north station", -60, 8, -52, 24},
    {"Track gate", -92, 8, -72, 20, 180, kTrackGatePoints},
    {"Racer spot north-west", -92, 30, -74, 44, 180, kRacerNorthWestPoints},
    {"Racer spot north", -8, 38, 8, 52, 180, kRacerNorthPoints},
};

// The row of that name; read as a constant, so a wrong name does not build.
constexpr const Lot& Site(std::string_view name) {
    for (const Lot& lot : kLots)
        if (lot.name == name) return lot;
    throw std::out_of_range("no such place in the town's layout");
}

}  // namespace scenekit::layout
