/*
 * Declares channels in EventManager that carry achievement and statistic requests by id, so
 * senders need no service header; each starts without a handler.
 */
#pragma once
#include "base/hub/ServiceStatsID.h"
#include "base/hub/SteamAchievementID.h"
#include "base/hub/SubHubFields.h"

// Achievements and the service statistics.
#define CARLOT_HUB_STATS_FIELDS(GETTER, UNSET, EMPTY) \
    UNSET(SetAchievement, SteamAchievementID)         \
    UNSET(AddStats, ServiceStatsID)                   \
    UNSET(AddStatsWithValue, ServiceStatsID, int)     \
    UNSET(SetStats, ServiceStatsID, int)

CARLOT_HUB_DECLARE(CARLOT_HUB_STATS_FIELDS)
