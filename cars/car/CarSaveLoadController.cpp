/*
 * Turns a loaded record into calls on the car, taking the state from sellPrice and then the
 * breakdown from damageValue; without a record it does nothing.
 */
#include "cars/car/CarSaveLoadController.h"

#include "model/cars/CarData.h"
#include "cars/car/VehicleLink.h"

void CarSaveLoadController::Load() {
    if (!car || !car->GetCarData()) return;
    auto data = car->GetCarData();
    if (data->sellPrice > 0)
        SetLoadSell();
    else
        SetLoadBuyed();
    // Inclusive: 85 breaks the car, 84.9 does not.
    if (data->damageValue >= kBrokenDamage) {
        if (auto* c = car->CarController()) c->SetCarBroken(true);
    }
}

void CarSaveLoadController::SetLoadSell() {
    if (car) car->SetState(ICar::CarStateID::Sellable);
}

void CarSaveLoadController::SetLoadBuyed() {
    if (car) car->SetState(ICar::CarStateID::Exit);
}
