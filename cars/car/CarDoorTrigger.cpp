#include "cars/car/CarDoorTrigger.h"

#include "cars/car/CarInteractionController.h"

void CarDoorTrigger::OnInteract() {
    if (interactID != InteractID::Enter || !car) return;
    if (auto* i = car->CarInteractionController()) i->EnterCar();
}
