/*
 * Carries mission progress and countdown text between senders and listeners through one shared
 * instance, EventManager::MissionEvents. Its channels start with an empty handler, so raising one
 * early does nothing.
 */
#pragma once
#include <string>

#include "base/hub/CarLevel.h"
#include "base/hub/MissionEventType.h"
#include "base/hub/SubHubFields.h"

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_MISSION_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY) \
    EMPTY(O, OnGameplayMissionEvent, MissionEventType, hub::CarLevel) \
    EMPTY(O, OnMetricMissionEvent, MissionEventType, int)             \
    EMPTY(O, OnMissionCountdownTextChanged, std::string)

class MissionEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_MISSION_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(MissionEvents)
