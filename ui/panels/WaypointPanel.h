#pragma once
#include "core/hub/WaypointID.h"

class WaypointPanel {
public:
    class Waypoint {
    public:
        using WaypointID = hub::WaypointID;
    };
};
