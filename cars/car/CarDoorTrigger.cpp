/*
 * Passes a player's interaction with the door or the body on to the car's interaction controller,
 * if there is one.
 */
#include "cars/car/CarDoorTrigger.h"

#include "cars/car/CarInteractionController.h"

void CarDoorTrigger::OnInteract() {
    if (interactID != InteractID::Enter || !car) return;
    if (auto* i = car->CarInteractionController()) i->EnterCar();
}

void CarInteract::OnInteract() {
    if (!car) car = GetComponentInParent<ICar>();
    if (car)
        if (auto* i = car->CarInteractionController()) i->Interact();
}
