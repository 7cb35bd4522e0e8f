#pragma once
// The waypoint marker's widgets: the icon and the distance text, with one
// icon per kind of target. UI_Manager shows and hides it.
#include <memory>
#include <vector>
#include "base/hub/WaypointID.h"

#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

class WaypointPanel : public engine::MonoBehaviour {
public:
    class Waypoint {
    public:
        using WaypointID = hub::WaypointID;
        WaypointID id = WaypointID::None;
        std::shared_ptr<engine::Sprite> waypointIcon;
    };

    engine::Ref<engine::Text> meterText;
    engine::Ref<engine::Image> image;
    std::vector<Waypoint> waypoints;

    // Puts the icon of `id` on the marker and shows the panel.
    void SetWaypoint(Waypoint::WaypointID id);
    void CloseWaypoint();
};
