#pragma once
// The door of a parked car: interacting with it gets the player in.
#include "cars/ICar.h"
#include "engine/core/Object.h"

class CarDoorTrigger : public engine::Behaviour {
public:
    enum class InteractID { None = 0, Enter = 1 };
    void Init(ICar* c) { car = c; }
    bool IsInteractable() const { return isInteractable; }
    void OnInteract();

    bool isInteractable = true;
    InteractID interactID = InteractID::Enter;
    ICar* car = nullptr;
};
