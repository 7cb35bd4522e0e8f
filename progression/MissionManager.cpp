/*
 * Runs the daily missions from pool data to paid coins. MissionTimer decides on clock ticks
 * whether a new set is due, and MissionEventHandler passes mission events to
 * MissionManager::RouteEvent, which advances the saved entries and updates the panel. A row number
 * means the same mission in _defaultMissions, in the saved Missions list and on the panel, so the
 * three have to change together. Two lookups depend on the current set: _routing leads from an
 * event type to pool indexes, and _savePosByMissionIndex from a pool index to its row.
 */
#include "progression/MissionManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/hub/HubServices.h"
#include "base/hub/MissionEvents.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/time/TimerCore.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/TutorialManager.h"

// A missing key falls back to the default given here, so a mission without targetValue completes
// at 1. A null node returns early and leaves v as it was.
void from_json(const engine::Json& j, Mission_SO& v) {
    engine::json_detail::RequireObject(j, "Mission_SO");
    if (j.is_null()) return;
    v.missionIndex = j.value("missionIndex", 0);
    v.eventType = (MissionEventType)j.value("eventType", 0);
    v.metric = (MissionMetric)j.value("metric", 0);
    v.description = j.value("description", std::string());
    v.targetValue = j.value("targetValue", 1);
    v.rewardCoins = j.value("rewardCoins", 0);
    v.missionEventID = j.value("missionEventID", std::string());
    // Reset first, since v may already hold a constraint from earlier data. With no constraint a
    // ConditionalCount mission does not advance in RouteEvent.
    v.carRarityConstraint.reset();
    if (auto it = j.find("carRarityConstraint"); it != j.end() && it->is_object()) {
        MissionCarRarityConstraint c;
        c.useRequiredRarity = it->value("useRequiredRarity", false);
        c.requiredRarityExact = (hub::CarLevel)it->value("requiredRarityExact", 0);
        v.carRarityConstraint = c;
    }
}

void from_json(const engine::Json& j, MissionPool_SO& v) {
    engine::json_detail::RequireObject(j, "MissionPool_SO");
    if (j.is_null()) return;
    v.dailyMissionCount = j.value("dailyMissionCount", 6);
    v.allMissionPool.clear();
    if (auto it = j.find("allMissionPool"); it != j.end() && it->is_array())
        for (const auto& m : *it) {
            auto mission = std::make_shared<Mission_SO>();
            m.get_to(*mission);
            // Routing and the save read the index as the pool position.
            if (mission->missionIndex != (int)v.allMissionPool.size()) {
                engine::Debug::LogWarning("Mission pool: mission " + mission->missionEventID + " has index " +
                                          std::to_string(mission->missionIndex) + ", taken as its position " +
                                          std::to_string(v.allMissionPool.size()));
                // PoolMission uses the index as a subscript, so the two must agree: a mission
                // listed third with index 7 becomes 2 here.
                mission->missionIndex = (int)v.allMissionPool.size();
            }
            v.allMissionPool.push_back(std::move(mission));
        }
}

// The initialiser is positional and must follow the member order of MissionUIModel. Its last two
// values are both bool, so swapping them would still compile.
MissionUIModel MissionUIModel::From(const Mission_SO& mission, const MissionProgress& progress) {
    return {mission.DescriptionKey(), progress.ProgressValue, mission.targetValue, mission.rewardCoins,
            progress.IsCompleted, progress.IsClaimed};
}

void MissionManager::Awake() {
    SingletonBehaviour<MissionManager>::Awake();
}

void MissionManager::Start() {
    if (EventManager::TutorialManager.IsSet()) _tutorialManager = EventManager::TutorialManager();
}

void MissionManager::OnDestroy() { missionsPanel = nullptr; }

// Returns null for an index outside the pool, which can happen with indexes read from a save. The
// pointer is not owning and is valid only while the pool keeps that mission.
const Mission_SO* MissionManager::PoolMission(int index) const {
    if (!missionPool || index < 0 || index >= (int)missionPool->allMissionPool.size()) return nullptr;
    return missionPool->allMissionPool[(size_t)index].get();
}

std::vector<int> MissionManager::RoutedTo(MissionEventType type) const {
    auto it = _routing.find(type);
    return it == _routing.end() ? std::vector<int>{} : it->second;
}

// Shares the record held by the game data instead of copying it, so edits made through
// _missionSaveData are visible to the chest code, which reads the same object. Without user
// progress data, a record of the manager's own stands in.
void MissionManager::TakeSaveRecord() {
    auto gd = GameDataHandler::GetGameData();
    if (gd && gd->userProgressData) {
        if (!gd->userProgressData->missionsSaveData)
            gd->userProgressData->missionsSaveData = std::make_shared<MissionsSaveData>();
        _missionSaveData = gd->userProgressData->missionsSaveData;
    } else if (!_missionSaveData) {
        _missionSaveData = std::make_shared<MissionsSaveData>();
    }
}

void MissionManager::Persist() {
    auto gd = GameDataHandler::GetGameData();
    if (!gd || !gd->userProgressData || !_missionSaveData) return;
    // Attaches the record again, as it may have been created while no user progress data was
    // available.
    gd->userProgressData->missionsSaveData = _missionSaveData;
    SaveManager::SaveUserProgressData(*gd);
}

void MissionManager::PlayAt(const engine::AudioClipPtr& clip) {
    if (!missionAudioSource || !clip) return;
    // The varied pitch stays set on the shared source after the clip has been started.
    missionAudioSource->pitch = engine::Random::Range(0.9f, 1.1f);
    missionAudioSource->PlayOneShot(clip);
}

// Called after any routed event that changed an entry, and after a new set is drawn, so it does
// not by itself mean that a mission was completed.
void MissionManager::MissionFeedback() {
    engine::Haptics::Play(engine::HapticType::Heavy);
    PlayAt(missionCompletedClip);
    if (missionsPanel) missionsPanel->ShowNotificationIcon();
}

// Leaves the pitch alone, so the clip plays at whatever value the last PlayAt call set.
void MissionManager::PlayChestClaimedClip() {
    if (missionAudioSource && chestClaimedClip) missionAudioSource->PlayOneShot(chestClaimedClip);
}

// Walks the missions in row order, which makes each index list follow the rows. Call it after
// every change to _defaultMissions, or events would reach missions that are no longer in the set.
void MissionManager::RebuildRouting() {
    _routing.clear();
    for (const auto& m : _defaultMissions)
        if (m) _routing[m->eventType].push_back(m->missionIndex);
}

// Applies one event to each of the day's missions listening for its type. Events raised during the
// tutorial are dropped, not stored for later.
void MissionManager::RouteEvent(MissionEventType type, int amount, std::optional<hub::CarLevel> level) {
    if (_tutorialManager && _tutorialManager->isTutorial) return;
    auto route = _routing.find(type);
    if (route == _routing.end() || !_missionSaveData) return;
    bool changed = false;
    for (int index : route->second) {
        auto row = _savePosByMissionIndex.find(index);
        if (row == _savePosByMissionIndex.end() || row->second >= (int)_missionSaveData->Missions.size()) continue;
        MissionProgress& entry = _missionSaveData->Missions[(size_t)row->second];
        // A completed entry is frozen, so its progress stays at the target and its completion is
        // reported once.
        if (entry.IsCompleted) continue;
        const Mission_SO* mission = PoolMission(index);
        if (!mission) continue;
        const int o = entry.ProgressValue;
        int p = o;
        switch (mission->metric) {
            case MissionMetric::Count: p = o + 1; break;
            case MissionMetric::SumAmount: p = o + amount; break;
            case MissionMetric::ConditionalCount: {
                // Counts only when a constraint is present and switched on, and the event carries
                // exactly the required level. Metric events carry no level, so they leave such a
                // mission unchanged.
                const auto& c = mission->carRarityConstraint;
                if (c && c->useRequiredRarity && level && *level == c->requiredRarityExact) p = o + 1;
                break;
            }
        }
        // Caps progress at the target: 3 of 5 plus an amount of 4 gives 7, which is stored as 5
        // and marked completed.
        if (p >= mission->targetValue) {
            if (GameAnalyticsEventManager::Instance())
                GameAnalyticsEventManager::OnMissionCompleted(mission->missionEventID);
            entry.IsCompleted = true;
            p = mission->targetValue;
        }
        if (p != o || entry.IsCompleted || entry.IsClaimed) {
            entry.ProgressValue = p;
            if (missionsPanel)
                missionsPanel->UpdateMissionProgress(row->second, p, mission->targetValue, entry.IsClaimed,
                                                     entry.IsCompleted);
            changed = true;
        }
    }
    // Saving and feedback happen once per event, however many missions it advanced, and not at all
    // when nothing moved.
    if (!changed) return;
    Persist();
    MissionFeedback();
}

void MissionManager::GameplayEventListener(MissionEventType eventType, hub::CarLevel carLevel) {
    RouteEvent(eventType, 1, carLevel);
}

void MissionManager::MetricEventListener(int amount, MissionEventType eventType) {
    RouteEvent(eventType, amount, std::nullopt);
}

// Replaces the whole day: entries, claimed chests and earned coins are reset together. The date is
// taken by value, so a caller can pass the record's own LastMissionDate while that record is
// rewritten.
void MissionManager::StartNewDailyMissions(DateTime lastDate) {
    _defaultMissions.clear();
    TakeSaveRecord();
    if (!missionPool) return;
    const int n = (int)missionPool->allMissionPool.size();
    int count = missionPool->dailyMissionCount;
    if (count > n) {
        engine::Debug::LogWarning("Missions: the pool holds " + std::to_string(n) + " missions for a day of " +
                                  std::to_string(count) + "; the day gets them all");
        // Each pick uses up a candidate, so a count above the pool size would leave the draw with
        // an empty list.
        count = n;
    }
    std::vector<int> candidates(n), picks;
    for (int i = 0; i < n; ++i) candidates[(size_t)i] = i;
    for (int k = 0; k < std::max(count, 0); ++k) {
        const int r = engine::Random::Range(0, (int)candidates.size());
        picks.push_back(candidates[(size_t)r]);
        // Draws without repeats by moving the last candidate into the picked slot and shortening
        // the list. From 0 1 2 3 4, picking slot 1 takes mission 1 and leaves 0 4 2 3.
        candidates[(size_t)r] = candidates.back();
        candidates.pop_back();
    }
    for (int i : picks) _defaultMissions.push_back(missionPool->allMissionPool[(size_t)i]);

    _missionSaveData->Missions.clear();
    _missionSaveData->ClaimedChestIndexes.clear();
    _savePosByMissionIndex.clear();
    for (int i : picks) {
        // The size before the push is the row the new entry will get.
        _savePosByMissionIndex[i] = (int)_missionSaveData->Missions.size();
        _missionSaveData->Missions.push_back({i, 0, false, false});
    }
    _missionSaveData->LastMissionDate = lastDate;
    _missionSaveData->CoinsFromMissions = 0;
    _totalCoinsFromMissions = 0;
    Persist();
    RebuildRouting();
    if (missionsPanel) {
        missionsPanel->LoadNewMissions(_defaultMissions);
        missionsPanel->LoadChestSection(0);
    }
    MissionFeedback();
}

// Rebuilds the lists and lookups from the saved entries without changing their progress. It
// expects the saved date to be today already, which MissionTimer checks before calling.
void MissionManager::LoadCurrentDailyMissions() {
    _defaultMissions.clear();
    _savePosByMissionIndex.clear();
    TakeSaveRecord();
    _totalCoinsFromMissions = _missionSaveData->CoinsFromMissions;
    if (!missionPool) return;
    std::vector<MissionUIModel> models;
    for (const auto& entry : _missionSaveData->Missions) {
        const Mission_SO* mission = PoolMission(entry.MissionIndex);
        // A repeated index is refused as well, because the lookup can hold only one row per
        // mission.
        if (!mission || _savePosByMissionIndex.count(entry.MissionIndex)) {
            // A pool that changed under the save: the day starts again rather
            // than show rows that count nothing.
            engine::Debug::LogWarning("Missions: saved mission " + std::to_string(entry.MissionIndex) +
                                      " is not in the pool; a new set is drawn");
            StartNewDailyMissions(_missionSaveData->LastMissionDate);
            // The loop must end here, since drawing a new set has cleared the Missions list it was
            // walking.
            return;
        }
        _defaultMissions.push_back(missionPool->allMissionPool[(size_t)entry.MissionIndex]);
        models.push_back(MissionUIModel::From(*mission, entry));
        _savePosByMissionIndex[entry.MissionIndex] = (int)_defaultMissions.size() - 1;
    }
    RebuildRouting();
    if (missionsPanel) {
        missionsPanel->LoadCurrentMissions(models);
        missionsPanel->LoadChestSection(_missionSaveData->CoinsFromMissions);
    }
}

// Swaps one row for a mission that is not in today's set and starts it at zero; the other rows
// keep their progress. The replaced mission is excluded too, so it cannot come straight back.
void MissionManager::OnChangeDailyMission(int rowIndex) {
    if (rowIndex < 0 || rowIndex >= (int)_defaultMissions.size() || !missionPool ||
        missionPool->allMissionPool.empty())
        return;
    if (!_missionSaveData) TakeSaveRecord();
    if (rowIndex >= (int)_missionSaveData->Missions.size()) return;
    std::vector<int> excluded;
    for (const auto& entry : _missionSaveData->Missions) excluded.push_back(entry.MissionIndex);
    std::vector<int> candidates;
    for (int i = 0; i < (int)missionPool->allMissionPool.size(); ++i)
        if (std::find(excluded.begin(), excluded.end(), i) == excluded.end()) candidates.push_back(i);
    if (candidates.empty()) {
        engine::Debug::LogWarning("Missions: no other mission to swap in");
        return;
    }
    const int pick = candidates[(size_t)engine::Random::Range(0, (int)candidates.size())];
    MissionProgress& entry = _missionSaveData->Missions[(size_t)rowIndex];
    if (GameAnalyticsEventManager::Instance())
        if (const Mission_SO* old = PoolMission(entry.MissionIndex))
            GameAnalyticsEventManager::OnMissionChanged(old->missionEventID);
    _defaultMissions[(size_t)rowIndex] = missionPool->allMissionPool[(size_t)pick];
    // The old index has to be erased before entry is overwritten below. With rows 4 7 2, changing
    // row 1 to mission 9 gives 4 9 2, and the lookup drops 7 and maps 9 to row 1.
    _savePosByMissionIndex.erase(entry.MissionIndex);
    _savePosByMissionIndex[pick] = rowIndex;
    entry = {pick, 0, false, false};
    RebuildRouting();
    if (missionsPanel) missionsPanel->ChangeMission(*_defaultMissions[(size_t)rowIndex], rowIndex);
    Persist();
}

// Adds the reward on every call without testing the claim state, so the caller must pass a
// completed row that has not been paid. Returns the day's total, unchanged for an invalid row.
int MissionManager::OnCompletedAndClaimedMission(int row) {
    if (!_missionSaveData || row < 0 || row >= (int)_defaultMissions.size()) return _totalCoinsFromMissions;
    _totalCoinsFromMissions += _defaultMissions[(size_t)row]->rewardCoins;
    _missionSaveData->CoinsFromMissions = _totalCoinsFromMissions;
    _missionSaveData->SetClaimedMission(row);
    Persist();
    PlayAt(claimeMissionCoinsClip);
    return _totalCoinsFromMissions;
}

// ---------------------------------------------------------------------------

void MissionEventHandler::OnEnable() {
    EventManager::MissionEvents.OnGameplayMissionEvent.Add(this, [](MissionEventType type, hub::CarLevel level) {
        if (MissionManager* m = MissionManager::Instance()) m->GameplayEventListener(type, level);
    });
    // This channel sends the type before the amount, the reverse of MetricEventListener, so it
    // calls RouteEvent directly.
    EventManager::MissionEvents.OnMetricMissionEvent.Add(this, [](MissionEventType type, int amount) {
        if (MissionManager* m = MissionManager::Instance()) m->RouteEvent(type, amount, std::nullopt);
    });
}

void MissionEventHandler::OnDisable() {
    EventManager::MissionEvents.OnGameplayMissionEvent.Remove(this);
    EventManager::MissionEvents.OnMetricMissionEvent.Remove(this);
}

// ---------------------------------------------------------------------------

void MissionTimer::OnEnable() {
    AddTimerElement();
    // Started before the clock was: the first tick initialises.
    if (!_initialized && TimerCore::Instance() && TimerCore::Instance()->isInitialized) InitializeTimer();
}

void MissionTimer::OnDisable() { RemoveTimerElement(); }
void MissionTimer::OnDestroy() { RemoveTimerElement(); }

void MissionTimer::AddTimerElement() {
    if (TimerCore* core = TimerCore::Instance()) {
        core->AddTimerElement(this);
        _registered = true;
    }
}

// Reached from both OnDisable and OnDestroy; the flag turns the second call into a no-op.
void MissionTimer::RemoveTimerElement() {
    if (!_registered) return;
    if (TimerCore* core = TimerCore::Instance()) core->RemoveTimerElement(this);
    _registered = false;
}

void MissionTimer::InitializeTimer() {
    _initialized = true;
    if (TimerCore* core = TimerCore::Instance()) _now = core->GetNow();
    _nextMidnight = _now.Date().AddDays(1);
    auto gd = GameDataHandler::GetGameData();
    std::shared_ptr<MissionsSaveData> record;
    if (gd && gd->userProgressData) {
        if (!gd->userProgressData->missionsSaveData)
            gd->userProgressData->missionsSaveData = std::make_shared<MissionsSaveData>();
        record = gd->userProgressData->missionsSaveData;
    }
    // Without a record the last date is the minimum value, which differs from today and makes the
    // next tick draw a set.
    _lastDate = record ? record->LastMissionDate : DateTime::MinValue();
    // Only a matching date is handled here. For any other date UpdateTimer sees the mismatch and
    // starts the new day.
    if (_now.Date() == _lastDate)
        if (MissionManager* m = MissionManager::Instance()) m->LoadCurrentDailyMissions();
}

void MissionTimer::UpdateTimer(DateTime now) {
    if (!_initialized) {
        _now = now;
        InitializeTimer();
    }
    // Set again because InitializeTimer may have replaced it with the clock's own reading.
    _now = now;
    if (_nextMidnight && _now < *_nextMidnight && _now.Date() == _lastDate) {
        Broadcast();
        return;
    }
    if (_now.Date() != _lastDate) {
        // Stored before the draw so that the following ticks of the same day take the short path
        // above.
        _lastDate = _now.Date();
        if (MissionManager* m = MissionManager::Instance()) m->StartNewDailyMissions(_lastDate);
    }
    _nextMidnight = _now.Date().AddDays(1);
    Broadcast();
}

// Cuts fractions and turns negative spans into 00:00:00. For 93784 seconds it gives 26 hours, 3
// minutes and 4 seconds, so 26:03:04.
std::string MissionTimer::CountdownText(double seconds) {
    const long long s = std::max(0LL, (long long)std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

void MissionTimer::Broadcast() {
    const double remaining = _nextMidnight ? std::max(0.0, _now.SecondsUntil(*_nextMidnight)) : 0.0;
    const int s = (int)std::floor(remaining);
    if (s == _lastBroadcastSeconds) return;
    // Remembered even when nobody listens, so a late listener needs Rebroadcast. That sets -1, a
    // value the clamped remainder never takes.
    _lastBroadcastSeconds = s;
    if (EventManager::MissionEvents.OnMissionCountdownTextChanged.IsSet())
        EventManager::MissionEvents.OnMissionCountdownTextChanged(CountdownText(remaining));
}
