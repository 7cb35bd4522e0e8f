#pragma once
// The car interface, as far as the car record and save need it; the per-car
// object adds the rest of its operations.
#include <memory>
#include <string>

#include "engine/core/Object.h"

class CarData;

class ICar {
public:
    virtual ~ICar() = default;
    virtual std::shared_ptr<CarData> GetCarData() const = 0;
    virtual void SetCarData(std::shared_ptr<CarData> data) = 0;
    virtual engine::Transform* GetTransform() const = 0;
};
