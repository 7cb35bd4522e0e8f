/*
 * Places an on-screen marker for a world position and writes the player's distance beside it. The
 * player's transform arrives through an event, the target through SetTarget, and the icon and text
 * are borrowed from the UI manager's waypoint panel. Update ties these together: it measures the
 * marker, has Place choose a pixel position and converts that to canvas units. Until player,
 * target, widgets and camera are all present, Update leaves the marker as it is.
 */
#include "ui/panels/WaypointManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "ui/panels/UI_Manager.h"

using engine::Vector2;
using engine::Vector3;

void WaypointManager::OnEnable() {
    EventManager::PlayerEvents.MyTransform.Add(this, &WaypointManager::SetPlayer);
}

void WaypointManager::OnDisable() {
    EventManager::PlayerEvents.MyTransform.RemoveAll(this);
}

void WaypointManager::Start() {
    cam = engine::Camera::main();
    FindWidgets();
}

// Returns true at once when both widgets are known; otherwise it walks from the UI manager to its
// panel and gives up quietly at the first link that is absent. Update calls it again next frame,
// so a late UI manager is picked up without further setup.
bool WaypointManager::FindWidgets() {
    if (img && meter) return true;
    auto& ui = EventManager::UIEvents;
    if (!ui.UIManager.IsSet()) return false;
    UI_Manager* manager = ui.UIManager();
    if (!manager || !manager->waypointPanel) return false;
    auto* panel = manager->waypointPanel->GetComponentInChildren<WaypointPanel>(true);
    if (!panel) return false;
    img = panel->image;
    meter = panel->meterText;
    return img && meter;
}

void WaypointManager::SetTarget(engine::Transform* t, WaypointPanel::Waypoint::WaypointID id) {
    auto& ui = EventManager::UIEvents;
    if (ui.OpenWaypointPanel.IsSet()) ui.OpenWaypointPanel.Invoke(t, id);
    target = t;
}

void WaypointManager::CloseTarget() {
    // With no target Update returns early, so hiding the marker is left to the panel that answers
    // the event below.
    target = nullptr;
    auto& ui = EventManager::UIEvents;
    if (ui.OpenWaypointPanel.IsSet()) ui.OpenWaypointPanel.Invoke(nullptr, WaypointPanel::Waypoint::WaypointID::None);
}

Vector3 WaypointManager::Place(Vector3 p, float width, float height, float halfW, float halfH) {
    if (p.z < 0.0f) {
        // Behind the camera: the projection is mirrored, so flip it back and drop it to the bottom edge.
        p.z = 0.0f;
        p.x = width - p.x;
        p.y = halfH;
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. On an 800 pixel wide screen with halfW 20, a point behind the camera at x 900
    // flips to -100 and is clamped to 20.
    p.x = std::clamp(p.x, halfW, std::max(halfW, width - halfW));
    p.y = std::clamp(p.y, halfH, std::max(halfH, height - halfH));
    return p;
}

Vector3 WaypointManager::Place(Vector3 p, float width, float height, const Extent& box,
                               const std::vector<engine::Rect>& keepClear) {
    if (p.z < 0.0f) {
        p.z = 0.0f;
        p.x = width - p.x;
        p.y = 0.0f;  // lifted by the clamp until the text below the icon is on screen
    }
    // The sides may differ because the text widens the box unevenly around the icon's centre. A
    // box larger than the screen collapses the range to its lower bound.
    const float loX = box.left, hiX = std::max(loX, width - box.right);
    const float loY = box.below, hiY = std::max(loY, height - box.above);
    p.x = std::clamp(p.x, loX, hiX);
    p.y = std::clamp(p.y, loY, hiY);
    // The comparisons are strict, so boxes that merely share an edge count as clear.
    auto clear = [&](float x, float y) {
        for (const engine::Rect& r : keepClear)
            if (x - box.left < r.xMax() && r.xMin() < x + box.right && y - box.below < r.yMax() &&
                r.yMin() < y + box.above)
                return false;
        return true;
    };
    if (clear(p.x, p.y)) return p;
    // Try every spot just beside a box, alone or with a side of another, and
    // keep the nearest free one; a small gap so that it does not touch.
    constexpr float kGap = 2.0f;  // px
    // The original coordinates stay in the lists so that a move along one axis can win. With
    // extents of 10, a point at (150, 30) and a piece spanning x 100 to 200 and y 0 to 50, the
    // candidates include x 88 and 212 and y 62; (150, 62) is nearest, 32 pixels away.
    std::vector<float> xs{p.x}, ys{p.y};
    for (const engine::Rect& r : keepClear) {
        xs.push_back(std::clamp(r.xMin() - box.right - kGap, loX, hiX));
        xs.push_back(std::clamp(r.xMax() + box.left + kGap, loX, hiX));
        ys.push_back(std::clamp(r.yMin() - box.above - kGap, loY, hiY));
        ys.push_back(std::clamp(r.yMax() + box.below + kGap, loY, hiY));
    }
    bool found = false;
    float best = 0.0f;
    Vector3 at = p;
    for (float x : xs)
        for (float y : ys) {
            // Squared distances order the same as real ones. The cheap distance test runs before
            // the overlap test, which is still needed because clamping can push a candidate back
            // onto a piece.
            const float d = (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
            if ((found && d >= best) || !clear(x, y)) continue;
            found = true;
            best = d;
            at = Vector3(x, y, p.z);
        }
    // If no candidate is free this is still the clamped point, so the marker overlaps a piece
    // rather than leaving the screen.
    return at;
}

std::string WaypointManager::DistanceText(float metres) {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::to_string(static_cast<long long>(std::nearbyint(metres))) + "m";
}

void WaypointManager::Update() {
    if (!target || !player) return;
    if (!FindWidgets()) return;
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    const float d = Vector3::Distance(target->position(), player->position());
    // The target is kept while the marker is hidden, so it reappears once the player moves away
    // again.
    if (d < kHideDistance) {
        meter->text.clear();
        img->SetEnabled(false);
        return;
    }
    const Vector3 projected = cam->WorldToScreenPoint(target->position() + offset);
    // Both queries below read one tree, which nothing changes between them.
    std::optional<engine::UI::SteadyFrame> oneReading(std::in_place);
    const engine::Rect rect = engine::UI::GetScreenRect(img.get());
    engine::Rect all = rect;
    if (meter->gameObject()->activeInHierarchy()) {
        const engine::Rect text = engine::UI::GetScreenRect(meter.get());
        const float x0 = std::min(rect.xMin(), text.xMin()), y0 = std::min(rect.yMin(), text.yMin());
        all = engine::Rect(x0, y0, std::max(rect.xMax(), text.xMax()) - x0, std::max(rect.yMax(), text.yMax()) - y0);
    }
    const float cx = rect.x + rect.width / 2.0f, cy = rect.y + rect.height / 2.0f;
    // Distances are taken from the icon's centre, so they hold wherever the marker goes. An icon
    // spanning x 100 to 140 with text from 90 to 150 gives 30 on both the left and the right.
    const Extent box{cx - all.xMin(), all.xMax() - cx, cy - all.yMin(), all.yMax() - cy};
    std::vector<engine::Rect> avoid;
    for (const auto& piece : keepClear)
        if (piece && piece->gameObject()->activeInHierarchy()) avoid.push_back(engine::UI::GetScreenRect(piece.get()));
    const Vector3 at = Place(projected, static_cast<float>(engine::Screen::width),
                             static_cast<float>(engine::Screen::height), box, avoid);
    if (auto* r = img->gameObject()->GetComponent<engine::RectTransform>()) {
        // The icon is anchored at the bottom-left corner of a full-screen parent.
        const float scale = engine::UI::GetScale(img->transform()->parent());
        // The steady reading ends here because the next lines change the layout it covers.
        oneReading.reset();
        r->SetAnchors({0, 0}, {0, 0});
        // Place works in pixels and the anchored position in canvas units: x 960 at scale 2
        // becomes 480. A scale of zero or less is replaced by 1 to avoid a bad division.
        r->anchoredPosition = Vector2(at.x, at.y) / (scale > 0.0f ? scale : 1.0f);
    }
    meter->text = DistanceText(d);
    img->SetEnabled(true);
}
