#pragma once
// The per-car look systems and the car's lights and sound, as far as the car
// object and its states drive them. Each keeps the car it serves; the looks
// they show come from the car's live record.
#include <memory>
#include <vector>

#include "model/cars/CarData.h"
#include "model/cars/CarPartController.h"
#include "model/cars/CarPartObject.h"
#include "model/cars/ICar.h"
#include "cars/car/CarDamageSystem.h"
#include "cars/car/CarLightingSystem.h"
#include "cars/car/CarLookSystem.h"
#include "cars/car/CarLooks.h"
#include "cars/car/CarSoundController.h"
#include "cars/car/CarTuningSystem.h"
#include "cars/car/CarWheelAppearance.h"
#include "cars/car/TuningCarController.h"
#include "engine/core/Object.h"

namespace engine {
class WheelCollider;
}  // namespace engine

// The model's body parts and its four wheel colliders.
class CarPartControllerView {
public:
    std::vector<CarPartObject> bodyParts;
    engine::Ref<engine::WheelCollider> flWheel, frWheel, rlWheel, rrWheel;
};
