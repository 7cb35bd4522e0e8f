#pragma once

class WaypointPanel {
public:
    class Waypoint {
    public:
        enum class WaypointID : int { None = 0, Bed = 1, CarDealerShip = 2, TravelPoint = 3 };
    };
};
