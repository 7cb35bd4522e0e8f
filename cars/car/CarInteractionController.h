#pragma once
// Per-car: opens the car's radial menu, carries out the chosen action, puts
// the player in the car and takes him out at a free exit point.
#include "model/cars/ICar.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class DrivingRig;
class CarSettings;
class ICarController;

class CarInteractionController {
public:
    enum Slot : int {
        InfoSlot = 0,
        TowSlot1 = 1,
        TowSlot2 = 2,
        TowSlot3 = 3,
        RepairLift1 = 4,
        RepairLift2 = 5,
        RefuelSlot = 6,
        SlotCount = 7,
    };

    void Init(ICar* car) { _car = car; }
    void CarOnEnable();
    void CarOnDisable();
    void Interact();
    void SelectMainCircleIndex(int id);
    void EnterCar();
    void ExitCar(ICarController* notRead);

    ::CarSettings* CarSettings() const;
    ICarController* CarController() const;

    // Where the player looks after getting out (degrees).
    struct ExitLook {
        float yaw = 0;
        float pitch = 0;
    };
    ExitLook lastExitLook;

    ICar* _car = nullptr;
    engine::Ref<DrivingRig> _playerControllerForCar;
    engine::Ref<engine::Transform> _cameraParentInCar;

    static constexpr float kRefuelPrice = 750.0f;  // money
    static constexpr float kFullTank = 100.0f;     // fuel value
    static constexpr float kExitYawOffset = 25.0f;  // degrees
    static constexpr float kExitPitch = -15.0f;     // degrees, looking down
    static constexpr float kBlockedToastTime = 2.0f;  // s

private:
    bool _menuAttached = false;
    bool _exitSubscribed = false;
};
