#pragma once
// A trash piece the player (or the employee) carries to the office trash box,
// and the box that swallows it. The office counts the pieces and grants the
// experience of a clean yard through the hub's ControlTrash.
#include "engine/audio/AudioClip.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

class TrashObj : public engine::MonoBehaviour, public IInteractable {
public:
    static constexpr float kCarrySeconds = 0.1f;  // s into the hand
    static constexpr float kJumpHeight = 1.1f;    // m

    bool isInteractable = true;
    InteractID interactID = InteractID::Collect_Trash;
    engine::AudioClipPtr clip;  // optional

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    // Plays the clip and hands the piece to whoever listens to the hub's CollectTrash.
    void OnInteract() override;
    // Into the hand: not interactable, parented, no collisions, jumps to the hand's origin.
    void SetupCarry(engine::Transform* hand);
};

class TrashBox : public engine::MonoBehaviour, public IInteractable {
public:
    static constexpr float kOpenSeconds = 0.3f, kCloseSeconds = 0.5f;  // s of the lid
    static constexpr float kThrowSeconds = 0.5f;                       // s of the jump into the box

    bool isInteractable = true;
    InteractID interactID = InteractID::TrashBox;
    engine::Ref<engine::Transform> cover;  // the lid
    engine::Vector3 closeRot, openRot;     // the lid's local Euler angles (degrees)
    engine::AudioClipPtr clip;             // optional
    engine::Ref<engine::Transform> point;  // the drop point inside the box

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    // Asks the carrier (the hub's TrashToBox) to throw what it holds.
    void OnInteract() override;
    // Opens the lid and swallows the piece; when it lands it is destroyed,
    // the hub's ControlTrash is raised and throwOneTrash granted.
    void ThrowTrash(TrashObj* piece);
};
