#pragma once
#include "base/hub/SubHubFields.h"

class TravelManager;

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_TRAVEL_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)  \
    GETTER(O, TravelManager*, travelManager)

class TravelEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_TRAVEL_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(TravelEvents)
