/*
 * Joins the game clock to its users through one shared instance, EventManager::TimeEvents. GetTime
 * answers a question, while SetTime and LockTime carry requests the other way, and the rest
 * announce moments of the day. Only OnDayCycleCompleted starts with an empty handler; the other
 * fields start unset.
 */
#pragma once
#include "base/hub/SubHubFields.h"

class TimeManager;

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_TIME_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)    \
    GETTER(O, ::TimeManager*, TimeManager)                            \
    GETTER(O, float, GetTime)                                         \
    UNSET(O, SetTime, float)                                          \
    UNSET(O, LockTime, bool)                                          \
    UNSET(O, OnEndDay)                                                \
    UNSET(O, NewClock, int)                                           \
    UNSET(O, OnGetAuctionTime)                                        \
    UNSET(O, OnCheckAuctionClock)                                     \
    UNSET(O, OnCheckAreaDay)                                          \
    EMPTY(O, OnDayCycleCompleted, float)

class TimeEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_TIME_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(TimeEvents)
