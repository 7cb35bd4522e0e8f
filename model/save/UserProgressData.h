#pragma once
// Saved user progress: statistics, the ad-removal flag, decoration and missions.
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "model/office/UserDecorationData.h"
#include "model/progression/MissionsSaveData.h"

struct UserProgressData {
    std::string userName;  // written as null while empty
    int boughtCar = 0;
    int removeAd = 0;
    int soldCar = 0;
    bool isDataCorrect = false;
    bool isFirstLogin = false;  // the caravan has been built at its first level
    std::shared_ptr<UserDecorationData> userDecorationData;  // none until the first game-scene load
    std::shared_ptr<MissionsSaveData> missionsSaveData;      // none until the mission timer starts
};
void to_json(engine::Json& j, const UserProgressData& v);
void from_json(const engine::Json& j, UserProgressData& v);
