#pragma once
// Towing: the parking places near the office that the circle menu sends a
// car to, and the drop-off volume that marks the cars standing there.
#include <vector>

#include "engine/core/Object.h"
#include "model/office/ITowSlots.h"

class ICar;

namespace engine {
class Collider;
}

class TowSlot : public engine::MonoBehaviour {
public:
    // The car whose body stands in the slot, or null. Read through Car(): a
    // car sold or destroyed while parked here leaves no dangling pointer.
    ICar* Car() const;
    void SetCar(ICar* car);

    void OnTriggerEnter(engine::Collider* other) override { Take(other); }
    void OnTriggerStay(engine::Collider* other) override { Take(other); }
    void OnTriggerExit(engine::Collider* other) override;

private:
    void Take(engine::Collider* other);
    ICar* car_ = nullptr;
    engine::Ref<engine::GameObject> carObject_;
};

class TowManager : public engine::MonoBehaviour, public ITowSlots {
public:
    std::vector<engine::Ref<TowSlot>> towSlots;  // index 0 first

    void OnEnable() override;
    void OnDisable() override;

    // Slot i is switched on when i <= id; -1 switches all off.
    void UpdateSlots(int id);
    // One flag per slot: switched on and holding no car.
    std::vector<bool> GetSlotState() const;
    // Parks the car on the slot (refused with a toast for a car being driven
    // or in a service, or a slot that does not exist or is switched off).
    bool AddCar(ICar* car, int id);

    void AddToCarTowSlot(ICar* car, int id) override { AddCar(car, id); }
    std::vector<bool> GetTowSlotStates() const override { return GetSlotState(); }
};

// The drop-off volume around the office's spawn points: a car standing in it
// has been brought and cannot be towed again until driven away.
class OnlineTowSlot : public engine::MonoBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

namespace towing {
// The refusal for moving a car now, or empty when it may be moved: a car
// being driven or in the middle of a service stays where it is.
const char* BusyRefusal(ICar* car);
}  // namespace towing
