#pragma once
// A building's door: a hinged door turns, a garage door slides.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

class Door : public engine::MonoBehaviour, public IInteractable {
public:
    enum class DoorType { Default = 0, GarageDoor = 1 };

    bool isInteractable = true;
    InteractID interactID = InteractID::Open;
    DoorType type = DoorType::Default;
    // Local Euler angles (degrees) for a hinged door, local positions (m) for a garage door.
    engine::Vector3 openRot, closeRot;
    float duration = 0.5f;  // s
    bool isOpen = false;
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr clip;

    void Start() override { interactID = isOpen ? InteractID::Close : InteractID::Open; }

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void Open();
    void Close();
    // Place the door at once (isOpen unchanged), or store its current pose.
    void GoOpen();
    void GoClose();
    void SetOpen();
    void SetClose();
};
