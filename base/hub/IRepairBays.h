#pragma once
// The repair shed's lifts as the car's menu and the towing panel see them.
// The shed's main area sets itself on the hub (EventManager::RepairBays)
// while enabled.
#include <vector>

class ICar;

class IRepairBays {
public:
    virtual ~IRepairBays() = default;
    // Drives the car onto lift `liftIndex` (0 or 1).
    virtual void AddCarToRepairArea(ICar* car, int liftIndex) = 0;
    // One entry per lift, true while it is free.
    virtual std::vector<bool> GetEmptyRepairArea() const = 0;
};
