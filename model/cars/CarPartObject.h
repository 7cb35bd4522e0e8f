#pragma once
#include "model/cars/CarPartController.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

class ICar;

// One body-part entry of a record or of a car model's part list. Only id,
// state and matID are saved; the owner is bound once by Init.
class CarPartObject {
public:
    CarPartController::CarPartID id = CarPartController::CarPartID::None;
    CarPartController::CarPartState state = CarPartController::CarPartState::None;
    int matID = -1;
    bool isInit = false;

    CarPartObject() = default;
    CarPartObject(CarPartController::CarPartID id_, CarPartController::CarPartState state_, int matID_ = -1)
        : id(id_), state(state_), matID(matID_) {}

    // Sets the owner once; later calls do nothing.
    void Init(ICar* car);
    // The owning car while its object lives, else null.
    ICar* Car() const;

    // A new entry with the three saved values and no owner.
    CarPartObject Clone() const { return CarPartObject(id, state, matID); }

private:
    ICar* car_ = nullptr;
    engine::Ref<engine::Transform> carTransform_;
};

CARLOT_JSON(CarPartObject, id, state, matID)
