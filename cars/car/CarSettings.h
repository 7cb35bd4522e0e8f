#pragma once
// Wires a car model's parts to the per-car systems: door, radial menu, exit
// points, driving and for-sale objects, seller, driver and the physics freeze.
#include <memory>
#include <vector>

#include "model/cars/ICar.h"
#include "engine/core/Object.h"
#include "ui/panels/CircleMenuSlots.h"

class CarDoorTrigger;
class CarSteerWheel;
class ICarSeller;

class CarSettings : public engine::Behaviour {
public:
    struct Cameras {
        engine::Ref<engine::GameObject> buyCam;
    };

    void Init(ICar* car);
    void OpenSellingObjects(bool value);
    // true, t: physics for t s, then frozen; false, t: frozen now, physics after t s.
    void SetKinematicWithDelay(bool v, float time);
    void LowerBodyForSuspensionOffset();
    bool KinematicSwitchPending() const { return _pending != nullptr; }

    void Start() override;

    ICar* _car = nullptr;
    engine::Ref<engine::Rigidbody> _rb;
    bool IsInit = false;
    Cameras cameras;
    CircleMenu::CircleMenuSlots menu;
    std::vector<engine::Ref<engine::Transform>> plateCanvasTransforms;  // front first
    // Forward axis points away from the car; local scale x is the free length needed (m).
    std::vector<engine::Ref<engine::Transform>> exitPoints;
    std::vector<engine::GameObject*> enterCarOpenObjects;
    std::vector<engine::GameObject*> sellingObjs;
    engine::Ref<ICarSeller> carSeller;
    engine::Ref<CarDoorTrigger> enterDoor;
    engine::Ref<engine::GameObject> driver;
    engine::Ref<CarSteerWheel> carSteerWheel;
    engine::Ref<engine::GameObject> carInteractionTrigger;
    engine::Ref<engine::Transform> modelView;
    int exitPointRaycastLayer = 0;         // layer mask
    float highDamageForceLimit = 4.0f;     // collision force figure
    float mediumDamageForceLimit = 2.75f;  // collision force figure
    float lowDamageForceLimit = 1.75f;     // collision force figure
    float LowDamageForceLimit() const { return lowDamageForceLimit; }
    float MediumDamageForceLimit() const { return mediumDamageForceLimit; }
    float HighDamageForceLimit() const { return highDamageForceLimit; }

    // Delay before the stored looks are re-applied at start (s).
    static constexpr float kRestoreDelay = 0.5f;

    // The second half of a delayed switch (the routine calls it).
    void FinishKinematicSwitch(bool v);

private:
    std::shared_ptr<engine::RoutineState> _pending;
};
