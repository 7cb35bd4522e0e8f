#include "office/Office.h"

#include "core/hub/EventManager.h"
#include "engine/physics/Physics.h"
#include "ui/player/GameLayers.h"

namespace {
constexpr int kCarMask = 1 << GameLayers::Car;
}

void Office::Awake() {
    EventManager::OfficeEvents.Office.Set(this, [this] { return this; });
}

void Office::OnEnable() {
    EventManager::OfficeEvents.Office.Set(this, [this] { return this; });
}

void Office::OnDisable() {
    EventManager::OfficeEvents.Office.Clear(this);
}

engine::Transform* Office::GetSpawnPosition() {
    engine::Transform* last = nullptr;
    for (auto& p : spawnPoints) {
        if (!p) continue;
        last = p.get();
        if (engine::Physics::OverlapBox(p->position(), engine::Vector3(1.5f, 5.0f, 5.0f), p->rotation(), kCarMask)
                .empty())
            return p.get();
    }
    if (!last) return nullptr;
    for (int i = 0; i < 1000; ++i) {
        last->SetPosition(last->position() + last->right() * kStep);
        if (engine::Physics::OverlapSphere(last->position(), 3.0f, kCarMask).empty()) break;
    }
    return last;
}
