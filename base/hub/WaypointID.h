#pragma once
// The waypoint targets; WaypointPanel::Waypoint::WaypointID.

namespace hub {
enum class WaypointID : int { None = 0, Bed = 1, CarDealerShip = 2, TravelPoint = 3 };
}  // namespace hub
