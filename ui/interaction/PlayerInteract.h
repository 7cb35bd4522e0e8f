#pragma once
// The aim ray of the player on foot: from the centre of the screen, 3 m,
// against the interact layers. While it meets an interactable the crosshair
// grows and the prompt shows the kind's verb; the interact input acts on it.
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/input/EscapeTargets.h"
#include "ui/interaction/IInteractable.h"
#include "ui/player/GameLayers.h"

namespace engine {
class Camera;
}
class PlayerInventory;

class PlayerInteract : public engine::MonoBehaviour, public IPlayerInteract {
public:
    static constexpr float kRange = 3.0f;  // m

    int interactLayer = 1 << GameLayers::Interact;
    IInteractable* triggerInteract = nullptr;  // valid while triggerObject_ lives
    engine::Ref<engine::GameObject> crossHair;
    float bigCross = 1.5f;
    float smallCross = 1.0f;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> keyPanel;
    engine::Ref<engine::Text> keyText;
    engine::Ref<PlayerInventory> inventory;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void InteractRaycast();
    void OpenInteractPanel();
    void CloseInteractPanel();
    void ClickInteract() override;
    // The object the target lives on, or none.
    engine::GameObject* TriggerObject() const { return triggerObject_.get(); }

private:
    // Drops a target whose object has gone.
    void Validate();
    engine::Ref<engine::GameObject> triggerObject_;
};
