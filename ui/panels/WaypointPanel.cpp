/*
 * Shows the waypoint marker with the icon matching an id, or hides it.
 */
#include "ui/panels/WaypointPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

void WaypointPanel::SetWaypoint(Waypoint::WaypointID id) {
    const Waypoint* entry = nullptr;
    // The search runs to the end, so the last entry with this id wins.
    for (const auto& w : waypoints)
        if (w.id == id) entry = &w;
    // An unknown id leaves the previous icon in place.
    if (!entry) {
        engine::Debug::LogError("WaypointPanel: no icon for waypoint " + std::to_string(static_cast<int>(id)));
    } else if (image) {
        image->sprite = entry->waypointIcon;
    }
    gameObject()->SetActive(true);
}

void WaypointPanel::CloseWaypoint() {
    gameObject()->SetActive(false);
}
