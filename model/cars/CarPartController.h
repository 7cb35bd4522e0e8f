#pragma once
// Body-part vocabulary shared by the car record, damage, paint and dirt.
// The component side of CarPartController (the model's part list) is added
// with the per-car object.
#include <string>

class CarPartController {
public:
    enum class CarPartID : int {
        None = 0,
        Body = 1,
        Glass = 2,
        Plate = 3,
        Hood = 4,
        FrontLeftFender = 5,
        FrontRightFender = 6,
        FrontBumper = 7,
        FrontRightDoor = 8,
        FrontLeftDoor = 9,
        Roof = 10,
        BackRightFender = 11,
        BackLeftFender = 12,
        BackBumper = 13,
        BackLeftDoor = 14,
        BackRightDoor = 15,
        Trunk = 16,
    };
    enum class CarPartState : int { None = 0, Original = 1, Changed = 2, Painted = 3 };

    // Enumeration name as written in code ("FrontBumper"); localisation keys
    // are built from its lower-case form.
    static std::string PartName(CarPartID id);
};
