#pragma once
// The office's starting cars stand in a row; the played drives take the one
// furthest east, nearest the yard's gate.
#include "cars/car/BaseCar.h"
#include "engine/core/Object.h"

namespace carlot::test {

inline BaseCar* EasternmostCar() {
    BaseCar* car = nullptr;
    for (BaseCar* c : engine::FindObjectsOfType<BaseCar>())
        if (!car || c->transform()->position().x > car->transform()->position().x) car = c;
    return car;
}

}  // namespace carlot::test
