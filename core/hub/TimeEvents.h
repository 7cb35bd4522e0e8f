/*
 * Time is read through getters and changed or announced through actions; only OnDayCycleCompleted
 * has an empty handler before anyone subscribes.
 */
#pragma once
#include "core/hub/HubTypes.h"

class TimeEvents {
public:
    engine::Getter<::TimeManager*> TimeManager;
    engine::Getter<float> GetTime;
    engine::Action<float> SetTime;
    engine::Action<bool> LockTime;
    engine::Action<> OnEndDay;
    engine::Action<int> NewClock;
    engine::Action<> OnGetAuctionTime;
    engine::Action<> OnCheckAuctionClock;
    engine::Action<> OnCheckAreaDay;
    engine::Action<float> OnDayCycleCompleted{[](float) {}};
};
