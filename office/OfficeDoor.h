#pragma once
// The office's front door: opening it opens the business to customers.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

class Office;

class OfficeDoor : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Open_Office;
    bool isOpen = false;
    engine::Ref<engine::Transform> hinge;  // turns about its up axis
    float openAngle = 95.0f;               // degrees
    float duration = 0.6f;                 // s
    engine::Ref<engine::AudioSource> audioSource;
    Office* office = nullptr;

    void Start() override;
    void OnDestroy() override { office = nullptr; }

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};

// The yard volume and the volume inside the building. A car counts as in
// the yard while it touches either of them.
class OfficeAreaBase : public engine::MonoBehaviour {
public:
    Office* office = nullptr;
    void Start() override;
    void OnDisable() override { office = nullptr; }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    virtual bool Inside() const { return false; }
};

class OfficeArea : public OfficeAreaBase {};

class OfficeInsideArea : public OfficeAreaBase {
public:
    std::vector<engine::Collider*> triggerList;  // car colliders now inside
    void Awake() override;
    bool GetCarTriggerCount() const { return !triggerList.empty(); }

protected:
    bool Inside() const override { return true; }
};
