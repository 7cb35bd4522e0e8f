#include "ui/panels/NotificationPanel.h"

#include "core/hub/EventManager.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"

void NotificationPanel::OnEnable() {
    EventManager::NewNotification.Add(this, &NotificationPanel::NewNotification);
}

void NotificationPanel::OnDisable() { EventManager::NewNotification.Remove(this, &NotificationPanel::NewNotification); }

void NotificationPanel::NewNotification(std::string text, float duration) {
    // "at most" admits maxNotification + 1 toasts at once (five with the default 4).
    if (notificationCount > maxNotification) return;
    ++notificationCount;

    engine::Transform* container = parent ? parent.get() : transform();
    engine::GameObject* toast = (notificationSlot ? notificationSlot : &DefaultSlot)(container);
    if (auto* label = toast->GetComponentInChildren<engine::Text>(true)) label->text = text;
    if (auto* rect = toast->GetComponent<engine::RectTransform>())
        engine::UITweens::SizeDelta(rect, engine::Vector2(rect->sizeDelta.x, kToastHeight), kGrowSeconds);
    StartCoroutine(Expire(engine::Ref<engine::GameObject>(toast), duration));
}

engine::Coroutine NotificationPanel::Expire(engine::Ref<engine::GameObject> toast, float duration) {
    co_await engine::WaitForSeconds(duration);
    if (toast) engine::Destroy(toast.get());
    --notificationCount;
}

engine::GameObject* NotificationPanel::DefaultSlot(engine::Transform* parent) {
    engine::GameObject* slot = engine::CreateGameObject("Notification", parent);
    slot->AddComponent<engine::RectTransform>();
    slot->AddComponent<engine::Image>();
    engine::GameObject* label = engine::CreateGameObject("Text", slot->transform());
    label->AddComponent<engine::Text>();
    return slot;
}
