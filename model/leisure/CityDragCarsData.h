#pragma once
// The town's street-race challenger cars as saved: one slot per racer index,
// an empty slot meaning that racer has no car.
#include <memory>
#include <vector>

#include "model/cars/CarSaveData.h"

using CityDragCarsData = std::vector<std::shared_ptr<CarSaveData>>;

constexpr int kCityDragCarSlots = 3;

inline CityDragCarsData NewCityDragCarsData() { return CityDragCarsData(kCityDragCarSlots); }
