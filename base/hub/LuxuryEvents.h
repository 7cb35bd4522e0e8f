#pragma once
#include "base/hub/SubHubFields.h"

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_LUXURY_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)  \
    GETTER(O, engine::Transform*, OnGetLuxurySpawnPosition)

class LuxuryEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_LUXURY_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(LuxuryEvents)
