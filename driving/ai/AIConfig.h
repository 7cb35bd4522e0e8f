#pragma once
// Settings of the computer drivers and the data assets that hold them.
#include <memory>
#include <string>

#include "engine/core/Json.h"

namespace VQ {

// Speeds in m/s, distances in m, times in s, angles in degrees.
struct BaseAIConfig {
    float MaxSpeed = 80, MinSpeed = 6;
    float SetSteerAngleMultiplayer = 2;
    float OffsetToTargetPoint = 5, SpeedFactorToTargetPoint = 0.5f;
    float OffsetTurnPrediction = 11, SpeedFactorToTurnPrediction = 0.6f;
    float LookAngleSppedFactor = 30;
    float ReverseWaitTime = 2, ReverseTime = 2, BetweenReverseTimeForReset = 6;
};

struct RaceAIConfig {
    float Aggressiveness = 0.5f;
    float ObstacleHitDistance = 15, HitPointHeight = 0.5f;
    float ChangeHorizontalOffsetSpeed = 3;
    float OffsetForMainHitPoints = 0.7f, OffsetForMainHitDirections = 0.8f, OffsetForAdditionalHitPoints = 1.2f;
    float MainHitDellayTime = 0.4f, AdditionalHitDellayTime = 0.6f;
};

struct DriftAIConfig {
    float ObstacleHitDistance = 15, HitPointHeight = 0.5f, HitDellayTime = 0.5f;
};

struct PursuitAIConfig {
    int ObstacleHitMask = (1 << 0) | (1 << 8) | (1 << 10) | (1 << 11) | (1 << 12) | (1 << 13) | (1 << 15) | (1 << 17);
    float HitPointHeight = 0.5f, VisibilityArea = 150, VisibilityAreaIgnoreObstacle = 30, HitDellayTime = 5;
};

class BaseAIConfigAsset {
public:
    virtual ~BaseAIConfigAsset() = default;
    std::string name;
    BaseAIConfig AIConfig;
};
class RaceAIConfigAsset : public BaseAIConfigAsset {
public:
    VQ::RaceAIConfig RaceAIConfig;
};
class DriftAIConfigAsset : public BaseAIConfigAsset {
public:
    VQ::DriftAIConfig DriftAIConfig;
};
class PursuitAIConfigAsset : public BaseAIConfigAsset {
public:
    VQ::PursuitAIConfig PursuitAIConfig;
};

// Reads an asset: "Kind" ("Race", "Drift", "Pursuit" or "Base") picks the
// record; fields left out keep their defaults. A missing or broken file is
// logged and gives null.
std::shared_ptr<BaseAIConfigAsset> LoadAIConfigAsset(const std::string& path);
std::shared_ptr<BaseAIConfigAsset> AIConfigAssetFromJson(const engine::Json& doc, const std::string& name);

}  // namespace VQ
