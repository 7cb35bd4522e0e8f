#pragma once
// Computer drivers: placed on a car beside its CarController they become its
// control source. A racing and a drifting driver follow a waypoint path, a
// pursuit driver chases a rigid body; triggers along a track may fire nitro.
#include <array>
#include <limits>
#include <memory>

#include "driving/ai/AIPath.h"
#include "driving/vehicle/CarController.h"
#include "engine/physics/Physics.h"

namespace VQ {

class BaseAIControl : public engine::Behaviour, public ICarControl {
public:
    std::shared_ptr<BaseAIConfigAsset> AIConfigAsset;
    BaseAIConfig Config;  // the settings in use

    float Acceleration() const override { return acceleration_; }
    float BrakeReverse() const override { return brakeReverse_; }
    float Horizontal() const override { return horizontal_; }
    float Pitch() const override { return 0; }
    bool HandBrake() const override { return handBrake_; }
    bool Boost() const override { return boost_; }
    // Setting splits into the two pedals; reading gives their sum.
    void SetVertical(float v);
    float Vertical() const { return acceleration_ + brakeReverse_; }

    engine::Ref<CarController> Car;
    int AiDetectionMask = 0;
    engine::Ref<AITrigger> ActiveTrigger;
    // Reverse state, shared by the three drivers.
    bool Reverse = false;
    float ReverseTimer = 0;
    float LastReverseTime = -1000;  // s

    // 1 straight ahead, 0 at the look angle, back to 1 at twice it and beyond.
    static float SpeedFactor(float angle, float lookAngle);
    // Signed angle about the car's up from its nose to `point`, on the car's own plane.
    float AngleTo(const engine::Vector3& point) const;
    void SetActiveTrigger(AITrigger* trigger);
    bool Ready() const { return ready_; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    virtual bool StartStep();
    virtual void PhysicsStep() {}
    void StopAll(bool handBrake);
    // Stuck: reverse for a while; stuck again soon after: reset the car.
    void Unstuck(bool reverseFully);
    void ReverseStep();

    float acceleration_ = 0, brakeReverse_ = 0, horizontal_ = 0;
    bool handBrake_ = false, boost_ = false;
    bool ready_ = false;
};

class PositioningAIControl : public BaseAIControl {
public:
    engine::Ref<AIPath> Path;
    float SpeedLimit = 0;
    float ProgressDistance = 0;  // m along the path
    AIPath::RoutePoint ProgressPoint;
    bool Finished() const;
    bool IsPositioningAI() const override { return true; }

protected:
    bool StartStep() override;
    // Moves the progress point past the car; false (all controls off) once the path is gone.
    bool Progress();
};

class RaceAIControl : public PositioningAIControl {
public:
    VQ::RaceAIConfig RaceConfig;
    float TargetDist = 0;
    AIPath::RoutePoint TargetPoint, TurnPredictionPoint;
    float CurrentHorizontalOffset = 0;
    engine::Vector3 HorizontalOffset;
    engine::Ref<engine::Rigidbody> AheadRB;
    float DistanceToAheadCollider = std::numeric_limits<float>::max();
    // Rays 0 left, 1 right, 2 centre; additional 0 left rear, 1 right rear. Hit distance or -1.
    std::array<float, 3> MainHits{-1, -1, -1};
    std::array<float, 2> AdditionalHits{-1, -1};
    std::array<engine::Vector3, 3> MainHitPoints;
    std::array<engine::Vector3, 2> AdditionalHitPoints;
    float LastMainHitsTime = -1000, LastAdditionalHitsTime = -1000;

    // The overtaking offset the rays ask for (o of the forward step).
    float OffsetTarget() const;

protected:
    bool StartStep() override;
    void PhysicsStep() override;

private:
    void ForwardStep();
    void CastRays();
};

class DriftAIControl : public PositioningAIControl {
public:
    VQ::DriftAIConfig DriftConfig;
    engine::Vector3 TargetPointResult;
    AIPath::RoutePoint TargetPoint, TurnPredictionPoint;
    engine::Ref<engine::Rigidbody> AheadRB;
    float DistanceToAheadRB = std::numeric_limits<float>::max();
    float LastMainHitTime = -1000;
    float StartPointDistance = 0;

protected:
    bool StartStep() override;
    void PhysicsStep() override;

private:
    void ForwardStep();
    void CastRay();
};

class PursuitAIControl : public BaseAIControl {
public:
    engine::Ref<engine::Rigidbody> TargetRB;
    VQ::PursuitAIConfig PursuitConfig;
    engine::Vector3 TargetPoint, TurnPredictionPoint;
    float VisibilityAreaIgnoreObstacleSqr = 0;
    float LastHitTime = -1000;
    float StartHitPointDistance = 0;
    bool InPursuit = false;

protected:
    bool StartStep() override;
    void PhysicsStep() override;

private:
    void ForwardStep();
    void Sight();
};

}  // namespace VQ
