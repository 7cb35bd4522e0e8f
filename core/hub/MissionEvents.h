/*
 * Three mission channels that each start with an empty handler, so CashManager::AddCash can invoke
 * one without testing IsSet().
 */
#pragma once
#include "core/hub/HubTypes.h"

class MissionEvents {
public:
    engine::Action<MissionEventType, hub::CarLevel> OnGameplayMissionEvent{[](MissionEventType, hub::CarLevel) {}};
    engine::Action<MissionEventType, int> OnMetricMissionEvent{[](MissionEventType, int) {}};
    engine::Action<std::string> OnMissionCountdownTextChanged{[](std::string) {}};
};
