/*
 * Binds a part entry to its car once and supplies the text names of the body parts. Init must run
 * before Car can hand out the car, and the car is not owned here, so it has to outlive its use
 * through this object.
 */
#include "model/cars/CarPartObject.h"

#include "model/cars/ICar.h"

// The first call decides: later calls are ignored, even if they pass another car or the first one
// passed null.
void CarPartObject::Init(ICar* car) {
    if (isInit) return;
    isInit = true;
    car_ = car;
    carTransform_ = car ? car->GetTransform() : nullptr;
}

ICar* CarPartObject::Car() const {
    // The transform serves as the sign that a car is present. If GetTransform gave null during
    // Init, the result is null although car_ is set.
    return carTransform_ ? car_ : nullptr;
}

std::string CarPartController::PartName(CarPartID id) {
    switch (id) {
        case CarPartID::None:
            return "None";
        case CarPartID::Body:
            return "Body";
        case CarPartID::Glass:
            return "Glass";
        case CarPartID::Plate:
            return "Plate";
        case CarPartID::Hood:
            return "Hood";
        case CarPartID::FrontLeftFender:
            return "FrontLeftFender";
        case CarPartID::FrontRightFender:
            return "FrontRightFender";
        case CarPartID::FrontBumper:
            return "FrontBumper";
        case CarPartID::FrontRightDoor:
            return "FrontRightDoor";
        case CarPartID::FrontLeftDoor:
            return "FrontLeftDoor";
        case CarPartID::Roof:
            return "Roof";
        case CarPartID::BackRightFender:
            return "BackRightFender";
        case CarPartID::BackLeftFender:
            return "BackLeftFender";
        case CarPartID::BackBumper:
            return "BackBumper";
        case CarPartID::BackLeftDoor:
            return "BackLeftDoor";
        case CarPartID::BackRightDoor:
            return "BackRightDoor";
        case CarPartID::Trunk:
            return "Trunk";
    }
    // An id outside the enumeration becomes its number, so 42 gives "42".
    return std::to_string(static_cast<int>(id));
}
