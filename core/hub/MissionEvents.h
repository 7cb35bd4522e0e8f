#pragma once
#include "core/hub/HubTypes.h"

class MissionEvents {
public:
    engine::Action<MissionEventType, CarData::CarLevel> OnGameplayMissionEvent{[](MissionEventType, CarData::CarLevel) {}};
    engine::Action<MissionEventType, int> OnMetricMissionEvent{[](MissionEventType, int) {}};
    engine::Action<std::string> OnMissionCountdownTextChanged{[](std::string) {}};
};
