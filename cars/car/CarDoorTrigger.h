#pragma once
// The door of a parked car: interacting with it gets the player in.
#include "model/cars/ICar.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

class CarDoorTrigger : public engine::Behaviour, public IInteractable {
public:
    void Init(ICar* c) { car = c; }
    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    bool isInteractable = true;
    InteractID interactID = InteractID::Enter;
    ICar* car = nullptr;
};

// The car's own collider on the interaction layer: opens the car's menu.
class CarInteract : public engine::Behaviour, public IInteractable {
public:
    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    bool isInteractable = true;
    InteractID interactID = InteractID::Car;
    ICar* car = nullptr;
};
