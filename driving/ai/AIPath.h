#pragma once
// A waypoint path for computer drivers: positions and distances cached when
// the path wakes, sampled as a Catmull-Rom curve by distance along it.
#include <memory>
#include <vector>

#include "driving/ai/AIConfig.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace VQ {

class AIPath : public engine::Behaviour {
public:
    struct WaypointData {
        engine::Ref<engine::Transform> Point;  // missing: the origin
        float OvertakeZoneLeft = 0, OvertakeZoneRight = 0;  // m of free road beside the line
        float SpeedLimit = 0;                                // m/s
    };
    struct RoutePoint {
        engine::Vector3 Position;
        engine::Vector3 Direction;  // unit, or zero
        float OvertakeZoneLeft = 0, OvertakeZoneRight = 0, SpeedLimit = 0;
    };

    bool LoopedPath = true;
    float MaxSpeedLimit = 150;
    std::shared_ptr<BaseAIConfigAsset> AIConfigAsset;
    std::vector<WaypointData> Waypoints;

    int PointsCount = 0;
    std::vector<engine::Vector3> Points;
    std::vector<float> Distances;
    float Length() const { return Distances.empty() ? 0.0f : Distances.back(); }

    // Every living path in creation order, and the first one made while none was.
    static std::vector<AIPath*> AIPaths();
    static AIPath* FirstPath();

    // Caches the waypoints again (the path does it when it wakes).
    void Cache();
    engine::Vector3 GetRoutePosition(float distance, float& overtakeLeft, float& overtakeRight, float& speedLimit) const;
    engine::Vector3 GetRoutePosition(float distance) const;
    RoutePoint GetRoutePoint(float distance) const;
    engine::Transform* GetLastPoint() const;

    void Awake() override;
};

// A trigger volume along a track that may fire a computer driver's nitro.
class AITrigger : public engine::Behaviour {
public:
    float BoostProbability = 0;  // 0..1
    bool Boost() const { return BoostProbability > 0; }
};

}  // namespace VQ
