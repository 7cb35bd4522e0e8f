#pragma once
// Guides the player to one target: the marker sits over the target's screen
// position inside the screen's edges, drops to the bottom edge (mirrored)
// when the target is behind the camera, shows the distance in whole metres
// and disappears within 6 metres.
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"  // Rect
#include "ui/panels/WaypointPanel.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

class WaypointManager : public engine::MonoBehaviour {
public:
    static constexpr float kHideDistance = 6.0f;  // m

    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> meter;
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset{0.0f, 1.0f, 0.0f};  // m, added to the target before projecting
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Camera> cam;
    // HUD pieces the marker and its distance stay clear of while they show (set in the scene).
    std::vector<engine::Ref<engine::Transform>> keepClear;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void SetTarget(engine::Transform* t, WaypointPanel::Waypoint::WaypointID id);
    void CloseTarget();
    void SetPlayer(engine::Transform* t) { player = t; }

    // Where the icon goes for a projected point (pixels, z the depth) on a
    // screen of `width` x `height` pixels, for an icon of half size `halfW` x `halfH` pixels.
    static engine::Vector3 Place(engine::Vector3 projected, float width, float height, float halfW, float halfH);
    // The marker with its distance text, pixels from the icon's centre to each side.
    struct Extent {
        float left = 0, right = 0, below = 0, above = 0;
    };
    // The same, for the icon and its text together, held off the `keepClear`
    // boxes too: the nearest spot to the edge rule's point that is clear of all.
    static engine::Vector3 Place(engine::Vector3 projected, float width, float height, const Extent& box,
                                 const std::vector<engine::Rect>& keepClear);
    // The distance text: whole metres, halves to the even neighbour, then "m".
    static std::string DistanceText(float metres);

private:
    // The panel's widgets, looked up when first needed (the UI manager may start after us).
    bool FindWidgets();
};
