/*
 * Declares the component that other code calls to record purchases, sales and scores and to change
 * the player's name and avatar. The statistics calls that return a task let the caller wait for
 * the outcome; their void forms start the same work and drop the task. The identity asset is held
 * by shared pointer, so a change made through SetUserStats or UpdateMyAvatar is seen by other
 * holders of the same object.
 */
#pragma once
// The user-data component kept across scene loads: the identity asset, the
// bought and sold counters of this run (added to the saved user progress),
// and thin wrappers over cloud statistics and the leaderboard.
#include <memory>
#include <string>

#include "base/bases/SingletonBehaviour.h"
#include "base/hub/ServiceStatsID.h"
#include "core/user/UserStats.h"
#include "engine/task/Task.h"
#include "online/SteamAchievementID.h"

class ICar;
class CarData;

namespace engine {
class Texture;
}

class HVUserData : public SingletonBehaviour<HVUserData> {
public:
    bool isConnectSteam = false;
    std::string userName;
    std::shared_ptr<engine::Texture> steamIcon;
    // Of these, boughtCarCount and soldCarCount rise with each counted deal; they start at 0 and
    // are not read back from the saved progress.
    int dataIsReady = 0, money = 0, hvCoin = 0, boughtCarCount = 0, removeAd = 0, soldCarCount = 0,
        bargainCount = 0, successBargainCount = 0, repairCarCount = 0, tuningCarCount = 0, washCarCount = 0,
        paintCarCount = 0, fuelCarCount = 0, decorationCount = 0, driftScore = 0, expertiseCarCount = 0,
        sellScrapCount = 0, expertiseScamCount = 0, towCarCount = 0, leaderboardScore = 0, leaderboardRank = 0;
    bool isLinkedIdentities = false;
    std::shared_ptr<UserStats> nameContainer;
    std::string log;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUserStats(const std::string& name);
    void UpdateMyAvatar(std::shared_ptr<engine::Texture> texture);

    void BuyCar(ICar* car);
    void BuyCar(CarData* car);
    void SellCar(ICar* car);
    void SellCar(CarData* car);
    void OnSellCarByInventoryPanel();

    void AddStats(ServiceStatsID id, int value);
    engine::Task<> AddStatsAsync(ServiceStatsID id, int value);
    void AddStats(ServiceStatsID id);
    engine::Task<> AddStatsAsync(ServiceStatsID id);
    void SetStats(ServiceStatsID id, int value);
    engine::Task<> SetStatsAsnyc(ServiceStatsID id, int value);
    engine::Task<int> GetStatsAsync(ServiceStatsID id);

    engine::Task<> SetScoreToLeaderboard(int score);
    void ResetAllStats();
    void AddScoreToLeaderboard(int) {}
    // Has no effect, yet must exist because OnEnable subscribes it to the achievement event.
    void SetAchievement(SteamAchievementID) {}
    void RemoveAllAchievement() {}
    engine::Task<bool> InitializeServiceStats() { return engine::Task<bool>::FromResult(true); }

private:
    void CountBought();
    void CountSold();
};
