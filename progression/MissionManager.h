#pragma once
// Daily missions: a set drawn each real-time day from the mission pool,
// advanced by the mission events raised all over the game, saved in the
// user-progress record and claimed on the mission panel for mission coins.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"
#include "base/hub/CarLevel.h"
#include "base/hub/MissionEventType.h"
#include "core/time/ITimerElement.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "model/progression/MissionsSaveData.h"

class TutorialManager;

enum class MissionMetric : int { Count = 0, SumAmount = 1, ConditionalCount = 2 };

struct MissionCarRarityConstraint {
    bool useRequiredRarity = false;
    hub::CarLevel requiredRarityExact = hub::CarLevel::None;
};

struct Mission_SO {
    int missionIndex = 0;
    MissionEventType eventType = MissionEventType::CarSold;
    MissionMetric metric = MissionMetric::Count;
    std::string description;
    int targetValue = 1;
    int rewardCoins = 0;
    std::optional<MissionCarRarityConstraint> carRarityConstraint;
    std::string missionEventID;

    const std::string& DescriptionKey() const { return description; }
};
void from_json(const engine::Json& j, Mission_SO& v);

// The pool asset ("Missions/MissionPool"); each mission's index is its position.
struct MissionPool_SO {
    int dailyMissionCount = 6;
    std::vector<std::shared_ptr<Mission_SO>> allMissionPool;
};
void from_json(const engine::Json& j, MissionPool_SO& v);

struct MissionUIModel {
    std::string DescriptionKey;
    int Progress = 0;
    int Target = 0;
    int RewardCoins = 0;
    bool IsCompleted = false;
    bool IsClaimed = false;
    static MissionUIModel From(const Mission_SO& mission, const MissionProgress& progress);
};

// What the manager shows on the mission panel; the panel implements it.
class IMissionsView {
public:
    virtual ~IMissionsView() = default;
    virtual void LoadCurrentMissions(const std::vector<MissionUIModel>& models) = 0;
    virtual void LoadNewMissions(const std::vector<std::shared_ptr<Mission_SO>>& missions) = 0;
    virtual void ChangeMission(const Mission_SO& mission, int row) = 0;
    virtual void UpdateMissionProgress(int row, int progress, int target, bool isClaimed, bool isCompleted) = 0;
    virtual void ShowNotificationIcon() = 0;
    virtual void LoadChestSection(int totalCoins) = 0;
};

class MissionManager : public SingletonBehaviour<MissionManager> {
public:
    std::shared_ptr<MissionPool_SO> missionPool;
    IMissionsView* missionsPanel = nullptr;  // the panel object owns it; cleared when it goes
    engine::Ref<engine::AudioSource> missionAudioSource;
    engine::AudioClipPtr missionCompletedClip, chestClaimedClip, claimeMissionCoinsClip;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RouteEvent(MissionEventType type, int amount, std::optional<hub::CarLevel> level = std::nullopt);
    void GameplayEventListener(MissionEventType eventType, hub::CarLevel carLevel);
    void MetricEventListener(int amount, MissionEventType eventType);
    void LoadCurrentDailyMissions();
    void StartNewDailyMissions(DateTime lastDate);
    int OnCompletedAndClaimedMission(int row);
    void OnChangeDailyMission(int rowIndex);
    void PlayChestClaimedClip();

    const std::vector<std::shared_ptr<Mission_SO>>& DefaultMissions() const { return _defaultMissions; }
    const MissionsSaveData* SaveData() const { return _missionSaveData.get(); }
    int TotalCoinsFromMissions() const { return _totalCoinsFromMissions; }
    // The day's missions counting this event, in row order (their pool indexes).
    std::vector<int> RoutedTo(MissionEventType type) const;

private:
    void TakeSaveRecord();
    void RebuildRouting();
    void Persist();
    void MissionFeedback();
    void PlayAt(const engine::AudioClipPtr& clip);
    const Mission_SO* PoolMission(int index) const;

    std::vector<std::shared_ptr<Mission_SO>> _defaultMissions;
    std::shared_ptr<MissionsSaveData> _missionSaveData;
    int _totalCoinsFromMissions = 0;
    std::map<MissionEventType, std::vector<int>> _routing;
    std::map<int, int> _savePosByMissionIndex;
    TutorialManager* _tutorialManager = nullptr;
};

// Hands both mission channels to the manager while enabled.
class MissionEventHandler : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// Watches the real-time date: reloads the saved day at start, draws a new set
// when the date changes and broadcasts the countdown to the next midnight.
class MissionTimer : public engine::MonoBehaviour, public ITimerElement {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitializeTimer() override;
    void SetNow(DateTime value) override { _now = value; }
    void UpdateTimer(DateTime now) override;
    void AddTimerElement() override;
    void RemoveTimerElement() override;

    // The next tick broadcasts the countdown again (a text that starts listening).
    void Rebroadcast() { _lastBroadcastSeconds = -1; }
    // "hh:mm:ss" of a span, the hours whole (26 h reads 26:00:00).
    static std::string CountdownText(double seconds);

private:
    void Broadcast();

    DateTime _now;
    std::optional<DateTime> _nextMidnight;
    DateTime _lastDate;
    int _lastBroadcastSeconds = -1;
    bool _initialized = false;
    bool _registered = false;
};
