#pragma once
// The street drag race's records: the tuning asset, the list of strips, the
// carrier that takes one challenge from the town to the race scene and back,
// and the stake a racer names.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "model/cars/CarSaveData.h"
#include "core/economy/DataContainer.h"
#include "core/scene/HVScenes.h"
#include "engine/core/Json.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

// Drag-race tuning (the figures of the economy's drag-race group); the race
// scene copies part of it into its race data.
struct HC_DragRace : DataContainer::DragRaceConfig {
    static constexpr const char* kAssetPath = "Races/HC_DragRace";

    // The asset, or the defaults (logged) when it is missing or unreadable.
    static std::shared_ptr<HC_DragRace> LoadOrDefault();
    // The whole asset as JSON on the log.
    void WriteBackUp() const;
};
CARLOT_JSON(HC_DragRace, additionalTorque, generalTimer, raceLineWaitTime, raceStartOffset, forgivenessLine,
            eliminatePlayerTime, minimumDifficultyPercentage, minimumAiPower, maximumAiPower, myBetRatioPercentage,
            aiBetRatioPercentage, minimumEndRaceLine, maximumEndRaceLine, mvRatio, speedRatio)

// One drag strip as the entry panel names it.
struct DragRaceScene {
    std::string sceneName;
    std::string sceneIcon;  // picture name
    HVScenes dragRaceScene = HVScenes::DragRace;
};

struct DragRaceSceneScriptableObject {
    std::vector<std::shared_ptr<DragRaceScene>> dragRaceScenes;
    // A uniformly drawn strip; none for an empty list.
    std::shared_ptr<DragRaceScene> GenerateRandomMap() const;
    // Each strip's name: "dragRace_map" + its index, localised.
    void Localize();
    // The game's strips.
    static std::shared_ptr<DragRaceSceneScriptableObject> Default();
};

// The carrier of one challenge; kept across scene loads once it has started.
class DragRaceSceneData : public engine::MonoBehaviour {
public:
    static constexpr const char* kObjectName = "DragRaceSceneData";

    float bet = 0;
    bool betIsCar = false;
    bool win = false;
    std::shared_ptr<CarData> myData;
    std::shared_ptr<CarData> aiData;
    engine::Vector3 myPos, aiPos;
    engine::Vector3 myRot, aiRot;  // Euler degrees, each in [0, 360)

    void Start() override;
    // The carrier among the loaded scenes, if any.
    static DragRaceSceneData* Find();
};

// The stake a racer names for two cars (the draws in their fixed order).
struct DragRaceStake {
    bool betIsCar = false;
    float bet = 0;
};
// Close market values (within 15 % of the racer's, both ends open).
bool DragRaceValuesClose(float aiMarketValue, float myMarketValue);
DragRaceStake ComputeDragRaceStake(const CarData& aiData, const CarData& myData, float mvRatio, float speedRatio);

// A time with at most one decimal ("12.3", "12").
std::string DragRaceTimeText(float seconds);
// Euler degrees folded into [0, 360).
engine::Vector3 DragRaceEuler(const engine::Vector3& euler);

// A stake taken for a race that has not come back to the town yet, kept in
// the preference store so that a game stopped in the race scene settles it
// at its next start: returned when the race never ended, the award paid
// when it was won, nothing when it was lost.
namespace DragRaceKeptStake {
inline constexpr const char* kKey = "DragRaceKeptStake";
enum class Result : int { None = 0, Lost = 1, Won = 2 };
struct Kept {
    float bet = 0;
    bool betIsCar = false;
    Result result = Result::None;
    std::shared_ptr<CarSaveData> my, ai;  // the two records at their town poses
};
void Keep(const DragRaceSceneData& carrier);
void SetResult(bool win);
// Nothing when no race is kept or the kept text is unreadable (logged).
std::optional<Kept> Read();
void Clear();
}  // namespace DragRaceKeptStake
