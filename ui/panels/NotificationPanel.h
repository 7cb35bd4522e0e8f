#pragma once
// The toast list: short localised notices that grow in, stay for their
// duration of game time and go. At most maxNotification + 1 at once; a
// further toast is dropped, not queued.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class NotificationPanel : public engine::MonoBehaviour {
public:
    engine::Prefab notificationSlot = nullptr;  // toast template: text in a child, animated height
    engine::Ref<engine::Transform> parent;
    int notificationCount = 0;
    int maxNotification = 4;

    static constexpr float kToastHeight = 60.0f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kToastWidth = 640.0f;  // the stock template's width

    void OnEnable() override;
    void OnDisable() override;

    void NewNotification(std::string text, float duration);

    // The stock toast template.
    static engine::GameObject* DefaultSlot(engine::Transform* parent);

private:
    engine::Coroutine Expire(engine::Ref<engine::GameObject> toast, float duration);
};
