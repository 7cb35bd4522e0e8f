/*
 * Holds the daily missions' progress and claimed rewards as one saved record, whose two setters
 * can be repeated without changing the result.
 */
#pragma once
// Saved daily missions (kept in UserProgressData.missionsSaveData).
#include <algorithm>
#include <vector>

#include "base/save/DateTime.h"
#include "engine/core/Json.h"

struct MissionProgress {
    int MissionIndex = 0;
    int ProgressValue = 0;
    bool IsClaimed = false;
    bool IsCompleted = false;
};
CARLOT_JSON(MissionProgress, MissionIndex, ProgressValue, IsClaimed, IsCompleted)

struct MissionsSaveData {
    int CoinsFromMissions = 0;
    DateTime LastMissionDate = DateTime::MinValue();
    std::vector<MissionProgress> Missions;
    std::vector<int> ClaimedChestIndexes;

    // Takes the position in Missions, not a MissionIndex: with three missions, rows 0 to 2 are
    // accepted and 3 or -1 does nothing. Claiming also marks the mission completed, so no row
    // becomes claimed but incomplete through here.
    void SetClaimedMission(int row) {
        if (row < 0 || row >= int(Missions.size())) return;
        Missions[std::size_t(row)].IsClaimed = true;
        Missions[std::size_t(row)].IsCompleted = true;
    }
    // Each chest index is stored once, however often it is claimed.
    void SetClaimedChest(int chestIndex) {
        if (std::find(ClaimedChestIndexes.begin(), ClaimedChestIndexes.end(), chestIndex) ==
            ClaimedChestIndexes.end())
            ClaimedChestIndexes.push_back(chestIndex);
    }
};
CARLOT_JSON(MissionsSaveData, CoinsFromMissions, LastMissionDate, Missions, ClaimedChestIndexes)
