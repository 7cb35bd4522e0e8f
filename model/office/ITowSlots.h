#pragma once
// The office's tow slots as the car's menu sees them. The tow manager sets
// itself on the hub (OfficeEvents.TowSlots) while enabled.
#include <vector>

class ICar;

class ITowSlots {
public:
    virtual ~ITowSlots() = default;
    // Parks the car in tow slot `id` (0 to 2).
    virtual void AddToCarTowSlot(ICar* car, int id) = 0;
    // One entry per slot, true while it can take a car.
    virtual std::vector<bool> GetTowSlotStates() const = 0;
};
