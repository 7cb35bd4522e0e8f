#pragma once
#include <string>

#include "core/time/DayInfo.h"

// A calendar listener. Registered once with TimeManager::RegisterOnDay; it
// leaves the calendar by TimeManager::UnregisterOnDay when it goes away.
class ITimeControl {
public:
    virtual ~ITimeControl() = default;
    virtual std::string Name() const = 0;
    virtual bool CheckDay() const = 0;
    virtual bool CheckNight() const = 0;
    virtual bool CheckSleep() const = 0;
    virtual bool InitMe() const = 0;
    virtual void TimeControl(TimeManagerDayInfo timeInfo) = 0;
};
