#pragma once
#include "model/cars/ICar.h"

// Puts a car read from the save into its saved situation.
class CarSaveLoadController {
public:
    void Init(ICar* c) { car = c; }
    // On sale: Sellable, else Exit; then a car at 85 damage or more breaks down.
    void Load();
    void SetLoadSell();
    void SetLoadBuyed();
    ICar* car = nullptr;

    static constexpr float kBrokenDamage = 85.0f;  // damage points
};
