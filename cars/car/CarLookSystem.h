#pragma once
// Base of the per-car systems held by the car's container: the car they serve.
#include <memory>

#include "model/cars/CarData.h"
#include "model/cars/ICar.h"

class CarLookSystem {
public:
    virtual ~CarLookSystem() = default;
    void Init(ICar* car) { _car = car; }
    ICar* car() const { return _car; }
    // The owning car's live record.
    std::shared_ptr<::CarData> CarData() const { return _car ? _car->GetCarData() : nullptr; }

protected:
    std::shared_ptr<::CarData> Record() const { return CarData(); }
    ICar* _car = nullptr;
};
