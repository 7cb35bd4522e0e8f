/*
 * Drives cars by computer: each physics step turns a target point and a target speed into
 * steering, throttle, brake and hand brake values. The base class finds the car and its settings,
 * handles boost triggers and frees a stuck car by reversing or resetting it. Race and drift
 * drivers follow a path through a progress distance, while the pursuit driver aims at a moving
 * body once it has seen it. Start must succeed before any physics step runs. Drivers steer first
 * and cast rays afterwards, so what the rays find affects a later step.
 */
#include "driving/ai/AIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace VQ {
using engine::Mathf;
using engine::Vector3;

namespace {
float Dt() { return engine::Time::fixedDeltaTime; }
float Now() { return engine::Time::time; }

// The nearest hit on `mask` that is not the car's own body; -1 when none.
float Cast(const Vector3& from, const Vector3& dir, float length, int mask, const engine::Rigidbody* own,
           engine::Rigidbody** body = nullptr) {
    // A zero direction cannot be normalised. The drift driver can produce one when its car moves
    // straight backwards, because forward and travel then cancel out.
    if (dir.sqrMagnitude() < 1e-8f || length <= 0) return -1;
    for (const auto& hit : engine::Physics::RaycastAll(from, dir.normalized(), length, mask, engine::QueryTriggerInteraction::Collide))
        if (hit.rigidbody != own) {
            // The body is null when the collider hit has no rigidbody, so a valid distance does
            // not imply a body. With no hit, *body is left untouched and the caller must
            // initialise it.
            if (body) *body = hit.rigidbody;
            return hit.distance;
        }
    return -1;
}
}  // namespace

// Splits one signed axis into two pedals that are never both pressed: -0.4 gives acceleration 0
// and brake 0.4.
void BaseAIControl::SetVertical(float v) {
    acceleration_ = std::max(v, 0.0f);
    brakeReverse_ = std::max(-v, 0.0f);
}

// Share of the speed range to use for a bend. With lookAngle 30, an angle of 0 gives 1, 15 gives
// 0.5 and 30 gives 0; past 30 the absolute value makes it rise again, so 45 gives 0.5. A zero
// lookAngle switches the slowdown off and avoids the division.
float BaseAIControl::SpeedFactor(float angle, float lookAngle) {
    if (lookAngle == 0) return 1;
    return std::min(std::fabs(1 - std::fabs(angle) / lookAngle), 1.0f);
}

// Signed angle in degrees from the car's nose to the point, measured in the car's own frame.
// Height is dropped so that slopes do not count as steering, and a point on top of the car gives
// 0.
float BaseAIControl::AngleTo(const Vector3& point) const {
    Vector3 local = Car->transform()->InverseTransformPoint(point);
    local.y = 0;
    if (local.sqrMagnitude() < 1e-8f) return 0;
    return Vector3::SignedAngle(Vector3::forward(), local, Vector3::up());
}

void BaseAIControl::Start() { ready_ = StartStep(); }

bool BaseAIControl::StartStep() {
    Car = GetComponent<CarController>();
    if (!Car) {
        engine::Debug::LogError("[" + gameObject()->name + "] computer driver without CarController");
        SetEnabled(false);
        return false;
    }
    Car->SetCarControl(this);
    // The setting is a layer number while raycasts take a bit mask: layer 9 becomes 512.
    AiDetectionMask = 1 << B::GetGameSettings().LayerForAiDetection.value;
    if (!AIConfigAsset) {
        engine::Debug::LogError("AIConfigAsset is Null");
        // The component stays enabled here, but ready_ becomes false and FixedUpdate does nothing.
        return false;
    }
    Config = AIConfigAsset->AIConfig;
    return true;
}

void BaseAIControl::FixedUpdate() {
    if (ready_ && Car) PhysicsStep();
}

void BaseAIControl::StopAll(bool handBrake) {
    acceleration_ = brakeReverse_ = horizontal_ = 0;
    handBrake_ = handBrake;
}

void BaseAIControl::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // A second collider of the trigger already active is ignored; otherwise it would roll the
    // boost chance again.
    if (auto* t = other->GetComponent<AITrigger>(); t && ActiveTrigger.get() != t) SetActiveTrigger(t);
}

void BaseAIControl::OnTriggerExit(engine::Collider* other) {
    // Only the active trigger may clear itself. Where two overlap, entering B and then leaving A
    // keeps B active.
    if (other && ActiveTrigger && other->GetComponent<AITrigger>() == ActiveTrigger.get()) SetActiveTrigger(nullptr);
}

// The old trigger's boost ends before the new one rolls. The roll happens once per change: a
// probability of 0.25 gives a boost about one time in four, and a trigger with probability 0 makes
// no roll.
void BaseAIControl::SetActiveTrigger(AITrigger* trigger) {
    if (AITrigger* old = ActiveTrigger.get(); old && boost_ && old->BoostProbability > 0) boost_ = false;
    ActiveTrigger = trigger;
    if (trigger && trigger->BoostProbability > 0) boost_ = engine::Random::value() < trigger->BoostProbability;
}

// Call it last in a forward step, since it judges and rewrites the pedals and steering just set.
// With the default settings, a car held below speed 1 with a pedal pressed waits 2 s and then
// reverses. If it is stuck again and the last reverse ended no more than 6 s ago, it is reset
// instead.
void BaseAIControl::Unstuck(bool reverseFully) {
    const bool stuck = Car->CurrentSpeed() < 1 && acceleration_ + brakeReverse_ > 0.1f;
    if (!stuck) {
        ReverseTimer = 0;
        return;
    }
    if (ReverseTimer < Config.ReverseWaitTime) {
        ReverseTimer += Dt();
        return;
    }
    if (Now() - LastReverseTime > Config.BetweenReverseTimeForReset) {
        // The same timer measures the wait and the reverse itself, so it must be zeroed at each
        // switch between them.
        ReverseTimer = 0;
        horizontal_ = -horizontal_;
        Reverse = true;
        // One pedal is zero at this point, so the sum is the pressed amount: throttle 0.8 becomes
        // reverse 0.8.
        brakeReverse_ = reverseFully ? 1.0f : acceleration_ + brakeReverse_;
        acceleration_ = 0;
    } else {
        StopAll(false);
        // A car reset stands still: without a fresh wait it would be reset again at once.
        ReverseTimer = 0;
        Car->ResetVehicle();
    }
}

// Leaves the pedals and the flipped steering as Unstuck set them. The end of the reverse is the
// moment Unstuck measures the reset interval from.
void BaseAIControl::ReverseStep() {
    ReverseTimer += Dt();
    if (ReverseTimer >= Config.ReverseTime) {
        LastReverseTime = Now();
        ReverseTimer = 0;
        Reverse = false;
    }
}

// --- path drivers ---

bool PositioningAIControl::Finished() const {
    AIPath* p = Path.get();
    return p && !p->LoopedPath && ProgressDistance >= p->Length();
}

bool PositioningAIControl::StartStep() {
    if (!Path) Path = AIPath::FirstPath();
    if (!Path) {
        engine::Debug::LogError("AIPath not found");
        SetEnabled(false);
        return false;
    }
    // The path must be found first because it supplies the settings when the driver has none, and
    // the base StartStep needs them.
    if (!AIConfigAsset) AIConfigAsset = Path->AIConfigAsset;
    if (!AIConfigAsset) {
        engine::Debug::LogError("AIConfig not found");
        SetEnabled(false);
        return false;
    }
    if (!BaseAIControl::StartStep()) return false;
    // Start from the nearest point of the path.
    const Vector3 at = transform()->position();
    float best = std::numeric_limits<float>::max();
    const float length = Path->Length();
    // Samples every half metre and breaks at the end of the body, so even a path of zero length
    // gets its sample at 0. A 2 m path is tested at 0, 0.5, 1 and 1.5. Of equally near points the
    // first wins.
    for (float d = 0;; d += 0.5f) {
        const float dist = Vector3(Path->GetRoutePosition(d) - at).sqrMagnitude();
        if (dist < best) best = dist, ProgressDistance = d;
        if (d + 0.5f >= length) break;
    }
    ProgressPoint = Path->GetRoutePoint(ProgressDistance);
    return true;
}

bool PositioningAIControl::Progress() {
    AIPath* path = Path.get();
    if (!path) {
        // The path is gone: no pedals held, parked on the hand brake.
        StopAll(true);
        return false;
    }
    const Vector3 car = Car->transform()->position();
    // Bounded: a car far off the line would otherwise walk the path for ever.
    const int most = static_cast<int>(path->Length() / 0.5f) + 2;
    // A negative dot product means the car has passed the progress point, so the point moves on by
    // one step's travel, at least 0.5 m: 0.8 m at 40 m/s with a 0.02 s step. The distance never
    // shrinks here and is not wrapped, so on a looped path it can exceed Length().
    for (int i = 0; i < most && Vector3::Dot(ProgressPoint.Direction, ProgressPoint.Position - car) < 0; ++i) {
        ProgressDistance += std::max(Car->CurrentSpeed() * Dt(), 0.5f);
        ProgressPoint = path->GetRoutePoint(ProgressDistance);
    }
    SpeedLimit = ProgressPoint.SpeedLimit;
    return true;
}

// --- racing ---

bool RaceAIControl::StartStep() {
    if (!PositioningAIControl::StartStep()) return false;
    // Settings of another kind still work: the cast gives null, the race values fall back to their
    // defaults and the shared section stays in use.
    auto* race = dynamic_cast<RaceAIConfigAsset*>(AIConfigAsset.get());
    RaceConfig = race ? race->RaceAIConfig : VQ::RaceAIConfig{};
    const auto& b = Car->Bounds();
    const float h = RaceConfig.HitPointHeight;
    // Points are in the car's frame. With a half width of 1 m and the default offset of 0.7, the
    // outer front points sit at x = -1.7 and 1.7, outside the body.
    MainHitPoints[0] = {-(RaceConfig.OffsetForMainHitPoints + b.extents.x), h, b.extents.z};
    MainHitPoints[1] = {RaceConfig.OffsetForMainHitPoints + b.extents.x, h, b.extents.z};
    MainHitPoints[2] = {b.center.x, h, b.extents.z + 1};
    AdditionalHitPoints[0] = {-b.extents.x - RaceConfig.OffsetForAdditionalHitPoints, h, -b.extents.z};
    AdditionalHitPoints[1] = {b.extents.x + RaceConfig.OffsetForAdditionalHitPoints, h, -b.extents.z};
    return true;
}

void RaceAIControl::PhysicsStep() {
    if (!Path) {
        // With the path gone, Progress stops the car and pulls the hand brake.
        Progress();
        return;
    }
    if (Path->LoopedPath) {
        handBrake_ = false;
    } else {
        handBrake_ = Finished();
        if (handBrake_) {
            horizontal_ = acceleration_ = brakeReverse_ = 0;
            return;
        }
    }
    if (!Progress()) return;
    if (Reverse) {
        ReverseStep();
        return;
    }
    ForwardStep();
    CastRays();
}

// Picks the sideways offset to steer for, positive to the right and negative to the left. A block
// on one side sends the car to the other edge of the overtaking zone; a block in the centre keeps
// the side already taken. With the front clear, the car returns to 0 only when the rear ray on the
// line's side is free, and otherwise holds its offset beside the other car.
float RaceAIControl::OffsetTarget() const {
    const bool left = MainHits[0] >= 0, right = MainHits[1] >= 0, centre = MainHits[2] >= 0;
    const float zl = TargetPoint.OvertakeZoneLeft, zr = TargetPoint.OvertakeZoneRight;
    if (left && right) {
        if (Config.OffsetToTargetPoint != 0) return MainHits[0] < MainHits[1] ? zr : -zl;
        return -zl;
    }
    if (left) return zr;
    if (right) return -zl;
    if (centre) return CurrentHorizontalOffset > 0 ? zr : -zl;
    if ((AdditionalHits[0] < 0 && CurrentHorizontalOffset > 0) || (AdditionalHits[1] < 0 && CurrentHorizontalOffset < 0))
        return 0;
    return CurrentHorizontalOffset;
}

void RaceAIControl::ForwardStep() {
    const float speed = Car->CurrentSpeed();
    const BaseAIConfig& c = Config;
    // Look-ahead grows with speed. By default, at 20 m/s the steering target is 5 + 0.5 * 20 = 15
    // m ahead and the turn prediction 11 + 0.6 * 20 = 23 m, so braking starts before the steering
    // reaches the bend.
    TargetDist = ProgressDistance + c.OffsetToTargetPoint + c.SpeedFactorToTargetPoint * speed;
    TargetPoint = Path->GetRoutePoint(TargetDist);
    TurnPredictionPoint = Path->GetRoutePoint(ProgressDistance + c.OffsetTurnPrediction + c.SpeedFactorToTurnPrediction * speed);
    const float f = SpeedFactor(AngleTo(TurnPredictionPoint.Position), c.LookAngleSppedFactor);
    float s = std::clamp(c.MinSpeed + f * (SpeedLimit - c.MinSpeed), c.MinSpeed, c.MaxSpeed);
    if (engine::Rigidbody* ahead = AheadRB.get()) {
        const float v = ahead->velocity().magnitude();
        // Blends toward the speed of the car ahead. With s = 30, v = 20 and Aggressiveness 0.5, m
        // is 25; at a distance of 9.5 and a reach of 15, q is 27.5. Within 2 m q equals m, and the
        // final min stops a faster car ahead from raising the target.
        const float m = v + (s - v) * Mathf::Clamp01(RaceConfig.Aggressiveness);
        const float q = m + (s - m) * Mathf::Clamp01((DistanceToAheadCollider - 2) / RaceConfig.ObstacleHitDistance);
        s = std::min(s, q);
    }
    // Relative speed error as a pedal: a target of 26 at speed 20 gives throttle 0.3, a target of
    // 30 at speed 40 gives brake 0.25. The 0.01 floor keeps a standing car from dividing by zero.
    const float x = std::clamp(std::min(SpeedLimit, s) / std::max(speed, 0.01f) - 1, -1.0f, 1.0f);
    acceleration_ = std::max(x, 0.0f);
    brakeReverse_ = std::max(-x, 0.0f);

    const float o = OffsetTarget();
    // The nearer the body ahead, the faster the sidestep: at 3 m of a 15 m reach e is 0.8, against
    // 0.2 with no body. Clamping by step keeps the offset from overshooting its target.
    const float e = AheadRB ? 1 - DistanceToAheadCollider / RaceConfig.ObstacleHitDistance : 0.2f;
    const float step = std::max(e, 0.0f) * Dt() * RaceConfig.ChangeHorizontalOffsetSpeed;
    CurrentHorizontalOffset += std::clamp(o - CurrentHorizontalOffset, -step, step);
    CurrentHorizontalOffset = std::clamp(CurrentHorizontalOffset, -TargetPoint.OvertakeZoneLeft, TargetPoint.OvertakeZoneRight);
    HorizontalOffset = Vector3::Cross(TargetPoint.Direction.normalized(), Car->transform()->up()) * -CurrentHorizontalOffset;
    const float b = AngleTo(TargetPoint.Position + HorizontalOffset);
    const float maxSteer = std::max(Car->Steer.MaxSteerAngle, 1.0f);
    // An angle of 9 degrees with a maximum of 36 and a multiplier of 2 steers at 0.5.
    horizontal_ = std::clamp(b / maxSteer * c.SetSteerAngleMultiplayer, -1.0f, 1.0f);
    Unstuck(false);
}

void RaceAIControl::CastRays() {
    engine::Transform* t = Car->transform();
    const engine::Rigidbody* own = Car->RB();
    const float reach = RaceConfig.ObstacleHitDistance;
    if (Now() - LastMainHitsTime >= RaceConfig.MainHitDellayTime) {
        LastMainHitsTime = Now();
        // Forget the old result first, or a car that has moved away would go on slowing this one.
        AheadRB = nullptr;
        DistanceToAheadCollider = std::numeric_limits<float>::max();
        for (int i = 0; i < 3; ++i) {
            const Vector3 o = MainHitPoints[static_cast<std::size_t>(i)];
            // The minus sign turns the outer rays inward: from x = -1.7 the default direction is
            // 1.36 to the right over 15 forward. The centre ray has half the reach.
            const Vector3 dir = Vector3(-o.x * RaceConfig.OffsetForMainHitDirections, 0, reach).normalized();
            engine::Rigidbody* body = nullptr;
            const float d = Cast(t->TransformPoint(o), t->TransformDirection(dir), i == 2 ? reach / 2 : reach, AiDetectionMask, own, &body);
            MainHits[static_cast<std::size_t>(i)] = d;
            if (d >= 0 && d < DistanceToAheadCollider) {
                DistanceToAheadCollider = d;
                AheadRB = body;
            }
        }
    }
    if (Now() - LastAdditionalHitsTime >= RaceConfig.AdditionalHitDellayTime) {
        LastAdditionalHitsTime = Now();
        // These rays start at the rear corners, so the car's full length is added to reach as far
        // ahead of the nose.
        const float length = reach + 2 * Car->Bounds().extents.z;
        for (int i = 0; i < 2; ++i)
            AdditionalHits[static_cast<std::size_t>(i)] =
                Cast(t->TransformPoint(AdditionalHitPoints[static_cast<std::size_t>(i)]), t->forward(), length, AiDetectionMask, own);
    }
}

// --- drifting ---

bool DriftAIControl::StartStep() {
    if (!PositioningAIControl::StartStep()) return false;
    auto* drift = dynamic_cast<DriftAIConfigAsset*>(AIConfigAsset.get());
    DriftConfig = drift ? drift->DriftAIConfig : VQ::DriftAIConfig{};
    StartPointDistance = Car->Size() / 2 + 0.5f;
    return true;
}

void DriftAIControl::PhysicsStep() {
    if (Path && !Path->LoopedPath && ProgressDistance >= Path->Length()) {
        StopAll(true);
        return;
    }
    if (!Progress()) return;
    if (Reverse) {
        ReverseStep();
        return;
    }
    ForwardStep();
    CastRay();
}

void DriftAIControl::ForwardStep() {
    const float speed = Car->CurrentSpeed();
    const BaseAIConfig& c = Config;
    TargetPoint = Path->GetRoutePoint(ProgressDistance + c.OffsetToTargetPoint + c.SpeedFactorToTargetPoint * speed);
    TurnPredictionPoint = Path->GetRoutePoint(ProgressDistance + c.OffsetTurnPrediction + c.SpeedFactorToTurnPrediction * speed);
    // Steering and speed both use the midpoint of the two look-ahead points, so the car turns in
    // earlier than it would for the near point alone.
    TargetPointResult = (TargetPoint.Position + TurnPredictionPoint.Position) * 0.5f;
    const float a = AngleTo(TargetPointResult);
    float s = std::clamp(c.MinSpeed + SpeedFactor(a, c.LookAngleSppedFactor) * (c.MaxSpeed - c.MinSpeed), c.MinSpeed, c.MaxSpeed);
    if (engine::Rigidbody* ahead = AheadRB.get()) {
        const float v = ahead->velocity().magnitude();
        s = std::min(s, v + (s - v) * Mathf::Clamp01(DistanceToAheadRB / DriftConfig.ObstacleHitDistance));
    }
    float x = std::min(s, SpeedLimit) / std::max(speed, 0.01f) - 1;
    // In a sharp bend, while the car is not yet sliding, the hand brake replaces the brake pedal:
    // x = -0.3 pulls it and is then clamped to 0. Both pedals are then zero, so Unstuck cannot
    // begin a reverse with the hand brake on.
    if (std::fabs(a) > c.LookAngleSppedFactor && Car->VelocityAngle() < 15) {
        handBrake_ = x < -0.1f;
        x = Mathf::Clamp01(x);
    } else {
        x = std::clamp(x, -1.0f, 1.0f);
        handBrake_ = false;
    }
    acceleration_ = std::max(x, 0.0f);
    brakeReverse_ = std::max(-x, 0.0f);
    const float maxSteer = std::max(Car->Steer.MaxSteerAngle, 1.0f);
    horizontal_ = std::clamp(a / maxSteer * c.SetSteerAngleMultiplayer, -1.0f, 1.0f);
    Unstuck(true);
}

void DriftAIControl::CastRay() {
    if (Now() - LastMainHitTime < DriftConfig.HitDellayTime) return;
    LastMainHitTime = Now();
    AheadRB = nullptr;
    DistanceToAheadRB = std::numeric_limits<float>::max();
    engine::Transform* t = Car->transform();
    Vector3 travel = Car->RB() ? Car->RB()->velocity() : Vector3::zero();
    travel = travel.sqrMagnitude() > 1e-6f ? travel.normalized() : Vector3::zero();
    // Looks halfway between nose and travel, which matters in a slide. The vector is not unit
    // length: at rest it is 0.5 long, which also halves the start offset below.
    const Vector3 dir = (t->forward() + travel) * 0.5f;
    const Vector3 from = t->TransformPoint({0, DriftConfig.HitPointHeight, 0}) + dir * StartPointDistance;
    engine::Rigidbody* body = nullptr;
    const float d = Cast(from, dir, DriftConfig.ObstacleHitDistance, AiDetectionMask, Car->RB(), &body);
    if (d >= 0) {
        DistanceToAheadRB = d;
        AheadRB = body;
    }
}

// --- pursuit ---

bool PursuitAIControl::StartStep() {
    if (!BaseAIControl::StartStep()) return false;
    auto* pursuit = dynamic_cast<PursuitAIConfigAsset*>(AIConfigAsset.get());
    PursuitConfig = pursuit ? pursuit->PursuitAIConfig : VQ::PursuitAIConfig{};
    // Squared once so that Sight can compare squared distances: 30 becomes 900.
    VisibilityAreaIgnoreObstacleSqr = PursuitConfig.VisibilityAreaIgnoreObstacle * PursuitConfig.VisibilityAreaIgnoreObstacle;
    StartHitPointDistance = Car->Size() / 2 + 0.1f;
    return true;
}

void PursuitAIControl::PhysicsStep() {
    if (Reverse)
        ReverseStep();
    else
        ForwardStep();
    // Runs while reversing too, so a waiting or blocked car can still notice its target.
    Sight();
}

void PursuitAIControl::ForwardStep() {
    engine::Rigidbody* target = TargetRB.get();
    if (!InPursuit || !target) {
        // Waiting, or the chased car is gone: parked.
        StopAll(true);
        return;
    }
    handBrake_ = false;
    const BaseAIConfig& c = Config;
    const Vector3 p = target->position(), v = target->velocity();
    // Here both settings multiply the target's velocity and so act as seconds of its travel: with
    // the defaults, a target at 20 m/s is led by 5.5 * 20 = 110 m.
    TargetPoint = p + v * c.OffsetToTargetPoint + v * c.SpeedFactorToTargetPoint;
    TurnPredictionPoint = p + v * c.OffsetTurnPrediction + v * c.SpeedFactorToTurnPrediction;
    float s = std::clamp(c.MinSpeed + SpeedFactor(AngleTo(TurnPredictionPoint), c.LookAngleSppedFactor) * (c.MaxSpeed - c.MinSpeed),
                         c.MinSpeed, c.MaxSpeed);
    // When the aim point lies behind, the car slows to its minimum speed to turn round.
    if (Car->transform()->InverseTransformPoint(TargetPoint).z < 0) s = c.MinSpeed;
    const float x = std::clamp(s / std::max(Car->CurrentSpeed(), 0.01f) - 1, -1.0f, 1.0f);
    acceleration_ = std::max(x, 0.0f);
    brakeReverse_ = std::max(-x, 0.0f);
    const float maxSteer = std::max(Car->Steer.MaxSteerAngle, 1.0f);
    horizontal_ = std::clamp(AngleTo(TargetPoint) / maxSteer * c.SetSteerAngleMultiplayer, -1.0f, 1.0f);
    Unstuck(false);
}

void PursuitAIControl::Sight() {
    engine::Rigidbody* target = TargetRB.get();
    // Once set, the pursuit is not dropped here: later calls return at this line even if the
    // target is out of sight.
    if (InPursuit || !target) return;
    const Vector3 at = Car->transform()->position();
    const Vector3 to = target->position() - at;
    // Close range needs no clear line and is tested on each step, ahead of the ray's time limit.
    if (to.sqrMagnitude() < VisibilityAreaIgnoreObstacleSqr) {
        InPursuit = true;
        return;
    }
    if (Now() - LastHitTime < PursuitConfig.HitDellayTime) return;
    LastHitTime = Now();
    const Vector3 dir = to.normalized();
    // A target beside or behind the car is not seen, and the attempt still uses up the waiting
    // time.
    if (Vector3::Dot(dir, Car->transform()->forward()) <= 0) {
        InPursuit = false;
        return;
    }
    const Vector3 from = at + dir * StartHitPointDistance + Vector3::up() * PursuitConfig.HitPointHeight;
    engine::RaycastHit hit;
    // The first collider hit must belong to the target, so anything on the mask in between hides
    // it. The target's own layer has to be in ObstacleHitMask, or the ray can never find it.
    InPursuit = engine::Physics::Raycast(from, Vector3(target->position() - from).normalized(), hit, PursuitConfig.VisibilityArea,
                                         PursuitConfig.ObstacleHitMask) &&
                hit.rigidbody == target;
}

}  // namespace VQ
