/*
 * Turns each notice raised on the hub into a toast object that grows in and is destroyed after its
 * duration. The handler is attached only while the panel is enabled, and one Expire coroutine per
 * toast gives its place in the count back.
 */
#include "ui/panels/NotificationPanel.h"

#include "base/hub/HubNotices.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"

void NotificationPanel::OnEnable() {
    EventManager::NewNotification.Add(this, &NotificationPanel::NewNotification);
}

void NotificationPanel::OnDisable() {
    EventManager::NewNotification.Remove(this, &NotificationPanel::NewNotification);
}

void NotificationPanel::NewNotification(std::string text, float duration) {
    // "at most" admits maxNotification + 1 toasts at once (five with the default 4).
    if (notificationCount > maxNotification) return;
    // Paired with the decrement in Expire; a toast that skipped either side would shift the limit
    // for later ones.
    ++notificationCount;

    engine::Transform* container = parent ? parent.get() : transform();
    engine::GameObject* toast = (notificationSlot ? notificationSlot : &DefaultSlot)(container);
    if (auto* label = toast->GetComponentInChildren<engine::Text>(true)) label->text = text;
    if (auto* rect = toast->GetComponent<engine::RectTransform>())
        engine::UITweens::SizeDelta(rect, engine::Vector2(rect->sizeDelta.x, kToastHeight), kGrowSeconds);
    // The reference lets Expire notice a toast that was destroyed before its time; the count still
    // drops then.
    StartCoroutine(Expire(engine::Ref<engine::GameObject>(toast), duration));
}

engine::Coroutine NotificationPanel::Expire(engine::Ref<engine::GameObject> toast, float duration) {
    co_await engine::WaitForSeconds(duration);
    if (toast) engine::Destroy(toast.get());
    --notificationCount;
}

engine::GameObject* NotificationPanel::DefaultSlot(engine::Transform* parent) {
    engine::GameObject* slot = engine::CreateGameObject("Notification", parent);
    // Starts at height 0, so the tween in NewNotification has something to grow: 0 to 60 in half a
    // second.
    slot->AddComponent<engine::RectTransform>()->SetSize(engine::Vector2(kToastWidth, 0.0f));
    slot->AddComponent<engine::Image>()->color = engine::Color(0.96f, 0.62f, 0.12f, 0.95f);
    engine::GameObject* label = engine::CreateGameObject("Text", slot->transform());
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 30.0f;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color(0.08f, 0.08f, 0.10f, 1.0f);
    return slot;
}
