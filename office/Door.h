#pragma once
// A hinged door the player opens and closes by interacting with it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

class Door : public engine::MonoBehaviour, public IInteractable {
public:
    engine::Ref<engine::Transform> hinge;  // turns about its up axis
    float openAngle = 95.0f;               // degrees
    float duration = 0.6f;                 // s
    bool isOpen = false;
    bool isInteractable = true;
    InteractID interactID = InteractID::Open;
    engine::Ref<engine::AudioSource> sound;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};
