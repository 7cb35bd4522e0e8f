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
    p.x = std::clamp(p.x, halfW, std::max(halfW, width - halfW));
    p.y = std::clamp(p.y, halfH, std::max(halfH, height - halfH));
    return p;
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
    if (d < kHideDistance) {
        meter->text.clear();
        img->SetEnabled(false);
        return;
    }
    const Vector3 projected = cam->WorldToScreenPoint(target->position() + offset);
    // Both queries below read one tree, which nothing changes between them.
    std::optional<engine::UI::SteadyFrame> oneReading(std::in_place);
    const engine::Rect rect = engine::UI::GetScreenRect(img.get());
    const Vector3 at = Place(projected, static_cast<float>(engine::Screen::width),
                             static_cast<float>(engine::Screen::height), rect.width / 2.0f, rect.height / 2.0f);
    if (auto* r = img->gameObject()->GetComponent<engine::RectTransform>()) {
        // The icon is anchored at the bottom-left corner of a full-screen parent.
        const float scale = engine::UI::GetScale(img->transform()->parent());
        oneReading.reset();
        r->SetAnchors({0, 0}, {0, 0});
        r->anchoredPosition = Vector2(at.x, at.y) / (scale > 0.0f ? scale : 1.0f);
    }
    meter->text = DistanceText(d);
    img->SetEnabled(true);
}
