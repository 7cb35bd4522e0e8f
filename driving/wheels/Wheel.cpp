/*
 * Runs a wheel over its physics collider on each fixed step and draws its mesh on each frame.
 * PhysicsStep reads the pose and ground hit, refreshes slip, suspension and ground config, then
 * runs the stages that turn them into grip, drag, braking and anti-roll forces. Motor and steering
 * setters write to the collider at once, while the brake setters store a target that ApplyBrake
 * follows. Draw reuses the suspension state for position and camber. DoDeath detaches the mesh as
 * a loose body, and RestoreObject reverses that.
 */
#include "driving/wheels/Wheel.h"

#include <algorithm>
#include <cmath>

#include "driving/wheels/WheelVehicle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace VQ {
using namespace engine;

namespace {
// Below this speed a physics step is cut into kStepsBelow substeps, above it into kStepsAbove.
constexpr float kSubstepSpeed = 40.0f;  // m/s
constexpr int kStepsBelow = 100;
constexpr int kStepsAbove = 20;

// Flips the sign, so a second call on the same transform undoes the first.
void MirrorX(Transform* t) {
    if (!t) return;
    Vector3 s = t->localScale();
    t->SetLocalScale({-s.x, s.y, s.z});
}
}  // namespace

// A raw interface pointer cannot tell that its object was destroyed; the handle beside it can, so
// go through here rather than vehicle_.
IWheelVehicle* Wheel::Vehicle() const { return vehicleRef_ ? vehicle_ : nullptr; }

void Wheel::Awake() {
    vehicle_ = GetComponentInParent<IWheelVehicle>();
    if (!vehicle_) {
        Debug::LogError("[Wheel] Parents without CarController");
        Destroy(this);
        return;
    }
    // Cross-cast from the interface to the component behind it, which is what the handle can
    // track.
    vehicleRef_ = Ref<Component>(dynamic_cast<Component*>(vehicle_));
    collider_ = Ref<engine::WheelCollider>(GetComponent<engine::WheelCollider>());
    if (IsRightWheel) {
        MirrorX(WheelView.get());
        MirrorX(WheelHub.get());
        for (auto& v : OtherWheelLODViews) MirrorX(v.get());
        for (auto& h : OtherWheelLODHubs) MirrorX(h.get());
    }
    if (WheelView) {
        for (Transform* ch : WheelView->children()) {
            ViewChilds.push_back(Ref<Transform>(ch));
            // Rest rotations for RestoreObject, since SetDamage keeps turning these children away
            // from them.
            InitialChildRotations[ch] = ch->localRotation();
        }
        InitialParent = Ref<Transform>(WheelView->parent());
    }
    vehicle_->AfterResetVehicleAction.Add(this, &Wheel::OnVehicleReset);
    InitDamageObject();
    Init();
}

void Wheel::OnDestroy() {
    if (Vehicle()) vehicle_->AfterResetVehicleAction.Remove(this, &Wheel::OnVehicleReset);
}

// Maps a height in the wheel's frame to travel: 0 extended, 1 compressed. With centre 0 and 0.2 m
// of travel, a height of -0.05 gives 0.75. A collider without travel reads 0, which also avoids
// dividing by zero.
float Wheel::SuspensionFrom(float localY) const {
    engine::WheelCollider* c = collider_.get();
    if (!c || c->suspensionDistance <= 0.0f) return 0.0f;
    return Mathf::InverseLerp(c->center.y - c->suspensionDistance, c->center.y, localY);
}

void Wheel::ReadPose() {
    if (!collider_) return;
    collider_->GetWorldPose(Position, Rotation);
}

void Wheel::Init() {
    if (!collider_) return;
    collider_->ConfigureVehicleSubsteps(kSubstepSpeed, kStepsBelow, kStepsAbove);
    LocalPositionOnAwake = transform()->localPosition();
    InitialPos = LocalPositionOnAwake;
    // Cleared so the next call cannot return early on an unchanged config; GroundStiffness is then
    // written afresh.
    groundConfig_ = nullptr;
    SetCurrentGroundConfig(DefaultGroundConfig());
    ReadPose();
    LocalPosition = Position - transform()->position();
    SuspensionPos = PrevSuspensionPos = SuspensionFrom(LocalPosition.y);
}

void Wheel::SetCurrentGroundConfig(GroundConfigPtr config) {
    // A null config keeps the last ground, so groundConfig_ does not go back to null here.
    if (!config || config == groundConfig_) return;
    groundConfig_ = std::move(config);
    GroundStiffness = groundConfig_->WheelStiffness;
}

// The flag bypasses the DriveWheel test. A wheel that stops driving keeps its last collider torque
// until a forced call changes it.
void Wheel::SetMotorTorque(float motorTorque, bool forceSetTroque) {
    if (collider_ && (forceSetTroque || DriveWheel)) collider_->motorTorque = motorTorque;
}

// Sets only the target; a share of 0.5 with 2000 N·m asks for 1000, and ApplyBrake brings the
// collider there.
void Wheel::SetBrakeTorque(float brakeTorque) { CurrentBrakeTorque = MaxBrakeTorque * brakeTorque; }

// Writes the same target as SetBrakeTorque, so whichever is called last before the step wins.
void Wheel::SetHandBrake(bool handBrake) { CurrentBrakeTorque = (HandBrakeWheel && handBrake) ? MaxBrakeTorque : 0.0f; }

void Wheel::SetSteerAngle(float steerAngle) {
    if (collider_ && IsSteeringWheel()) collider_->steerAngle = SteerPercent * steerAngle;
}

bool Wheel::IsGrounded() const { return !IsDead() && collider_ && collider_->isGrounded(); }
float Wheel::RPM() const { return collider_ ? collider_->rpm() : 0.0f; }
float Wheel::Radius() const { return collider_ ? collider_->radius : 0.0f; }
bool Wheel::IsSteeringWheel() const { return !Mathf::Approximately(SteerPercent, 0.0f); }

bool Wheel::HasForwardSlip() const {
    // Front wheels must slip further to count: with an asymptote slip of 0.8 the bar is 0.56 in
    // front and 0.4 at the rear.
    return collider_ && CurrentForwardSlip > (IsFrontWheel ? 0.7f : 0.5f) * collider_->forwardFriction.asymptoteSlip;
}
bool Wheel::HasSideSlip() const {
    return collider_ && CurrentSidewaysSlip > (IsFrontWheel ? 0.7f : 0.5f) * collider_->sidewaysFriction.asymptoteSlip;
}
bool Wheel::HasForwardSlipF(float threshold) const {
    // The 1.4 keeps the same front to rear ratio as 0.7 to 0.5, so a threshold of 0.5 matches
    // HasForwardSlip.
    float k = threshold * (IsFrontWheel ? 1.4f : 1.0f);
    return collider_ && CurrentForwardSlip > k * collider_->forwardFriction.asymptoteSlip;
}
bool Wheel::HasSideSlipF(float threshold) const {
    float k = threshold * (IsFrontWheel ? 1.4f : 1.0f);
    return collider_ && CurrentSidewaysSlip > k * collider_->sidewaysFriction.asymptoteSlip;
}

void Wheel::PhysicsStep(float dt) {
    engine::WheelCollider* c = collider_.get();
    if (!c) return;
    ReadPose();
    LocalPosition = transform()->InverseTransformPoint(Position);
    float targetTemperature = 0.0f;
    // A dead wheel counts as airborne and takes the reset branch below.
    hasHit_ = !IsDead() && c->GetGroundHit(hit_);
    if (hasHit_) {
        // Each step averages the old value with the new: from 0, a steady slip of 0.8 reads 0.4,
        // 0.6, then 0.7. The sign is dropped, so spinning and locking look alike.
        CurrentForwardSlip = (CurrentForwardSlip + std::fabs(hit_.forwardSlip)) * 0.5f;
        CurrentSidewaysSlip = (CurrentSidewaysSlip + std::fabs(hit_.sidewaysSlip)) * 0.5f;
        HitPoint = hit_.point;
        // The floor guards the divisions below against a curve with a zero peak.
        float fe = std::max(1e-4f, c->forwardFriction.extremumSlip);
        float se = std::max(1e-4f, c->sidewaysFriction.extremumSlip);
        ForwardSlipNormalized = CurrentForwardSlip / fe;
        SidewaysSlipNormalized = CurrentSidewaysSlip / se;
        SlipNormalized = std::max(ForwardSlipNormalized, SidewaysSlipNormalized);
        // A surface without a ground entity falls back to the default config.
        IGroundEntity* entity = hit_.collider ? GroundDetection::GetGroundEntity(hit_.collider->gameObject()) : nullptr;
        SetCurrentGroundConfig(entity ? entity->GetGroundConfig(hit_.point) : DefaultGroundConfig());
        if (HasForwardSlip() || HasSideSlip()) targetTemperature = 1.0f;
        // Save the old value before it is overwritten, or the difference would always be 0.
        PrevSuspensionPos = SuspensionPos;
        SuspensionPos = SuspensionFrom(LocalPosition.y);
        SuspensionPosDiff = SuspensionPos - PrevSuspensionPos;
    } else {
        hit_ = WheelHit{};
        CurrentForwardSlip = CurrentSidewaysSlip = 0;
        ForwardSlipNormalized = SidewaysSlipNormalized = SlipNormalized = 0;
        SetCurrentGroundConfig(DefaultGroundConfig());
        // Travel restarts from 0 in the air, so the first grounded step reports the whole
        // compression as SuspensionPosDiff.
        PrevSuspensionPos = SuspensionPosDiff = SuspensionPos = 0;
    }
    // At 0.1 per second, a full warm-up takes 10 s of continuous slip, and cooling takes as long.
    WheelTemperature = Mathf::MoveTowards(WheelTemperature, targetTemperature, TemperatureChangeSpeed * dt);

    // The stages read the slip, hit, ground config and suspension set above, so they must come
    // after it.
    ApplyStiffness();
    ApplyOffRoadForce();
    ApplyBrake(dt);
    ApplyAntiRollForce();
}

void Wheel::ApplyStiffness() {
    engine::WheelCollider* c = collider_.get();
    if (!c) return;
    // Side grip fades to 30 % as the wheel spins or locks past its peak.
    c->forwardFriction.stiffness = GroundStiffness;
    // Full grip up to a normalised slip of 1, a factor of 0.65 at 1.5, and the 0.3 floor from 2
    // on.
    c->sidewaysFriction.stiffness = GroundStiffness * (0.3f + 0.7f * Mathf::Clamp01(2.0f - ForwardSlipNormalized));
}

float Wheel::ApplyOffRoadForce() {
    engine::WheelCollider* c = collider_.get();
    Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
    if (!rb || !groundConfig_ || groundConfig_->GroundType == GroundType::Asphalt) return 0.0f;
    if (hasHit_ && groundConfig_->RollingResistance > 0.0f) {
        // Loose ground holds a rolling tyre back by a share of its load.
        const float along = Vector3::Dot(rb->GetPointVelocity(Position), hit_.forwardDir);
        // Drag grows with speed up to 1 m/s and is constant beyond, so it fades out at rest
        // instead of flipping sign. At 0.5 m/s, a resistance of 0.1 under 4000 N of load gives 200
        // N against the motion.
        const float share = std::clamp(along, -1.0f, 1.0f);
        rb->AddForceAtPosition(hit_.forwardDir * (-share * groundConfig_->RollingResistance * hit_.force), Position);
    }
    float r = Random::Range(OffRoadSuspensionForce, 2.0f * OffRoadSuspensionForce);
    float speed = rb->velocity().magnitude();
    // Bumps grow with speed and reach full size at 10 m/s. A spring of 35000 with the default 0.06
    // gives 1050 to 2100 N at 5 m/s.
    float f = c->suspensionSpring.spring * r * std::min(speed / 10.0f, 1.0f);
    if (f > 0.0f) rb->AddForceAtPosition(c->transform()->up() * f, Position);
    return f;
}

// With BrakeSpeed 2 and a 0.02 s step, 4 % of the gap closes each time: towards 2000 N·m the
// torque goes 80, then 156.8. The clamp stops a long step from overshooting.
void Wheel::ApplyBrake(float dt) {
    engine::WheelCollider* c = collider_.get();
    if (!c) return;
    // Brakes apply with easing and let go at once.
    if (CurrentBrakeTorque > c->brakeTorque)
        c->brakeTorque += (CurrentBrakeTorque - c->brakeTorque) * Mathf::Clamp01(BrakeSpeed * dt);
    else
        c->brakeTorque = CurrentBrakeTorque;
}

void Wheel::ApplyAntiRollForce() {
    engine::WheelCollider* c = collider_.get();
    Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
    Wheel* other = AntiRollWheel.get();
    if (!rb || !other || !IsGrounded()) return;
    // The more compressed side is pushed up and the other pulled down, if both wheels name each
    // other. Travel of 0.8 against 0.3 with a bar of 1 on 1200 kg gives 1800 N. The default bar of
    // 0 turns this off.
    float f = (SuspensionPos - other->SuspensionPos) * AntiRollBar * 3.0f * rb->mass();
    if (f != 0.0f) rb->AddForceAtPosition(transform()->up() * f, Position);
}

void Wheel::LateUpdate() { Draw(true); }

void Wheel::Draw(bool honourScriptedSpin) {
    IWheelVehicle* v = Vehicle();
    Transform* view = WheelView.get();
    if (v && v->VehicleIsVisible() && collider_ && view) {
        ReadPose();
        Vector3 lp = view->localPosition();
        // Each draw covers 30 % of the remaining gap, which smooths the jumps between physics
        // steps.
        view->SetLocalPosition(lp + (LocalPosition - lp) * 0.3f);
        CurrentRotateAngle += collider_->rpm() * Time::deltaTime * 6.28f;
        float camber;
        Wheel* other = AntiRollWheel.get();
        if (DependentSuspension && other) {
            // Sides are told apart by x, so both wheels of a dependent axle get the same camber:
            // right 0.8, left 0.4 and an angle of 10 make 2 degrees for each.
            bool iAmRight = transform()->localPosition().x >= other->transform()->localPosition().x;
            float sRight = iAmRight ? SuspensionPos : other->SuspensionPos;
            float sLeft = iAmRight ? other->SuspensionPos : SuspensionPos;
            camber = MaxSuspensionWheelAngle * (sRight - sLeft) * 0.5f;
        } else {
            // An independent wheel stands upright at half travel; the sign is flipped on the left
            // so the two sides lean as mirror images.
            camber = (SuspensionPos - 0.5f) * MaxSuspensionWheelAngle;
            if (transform()->localPosition().x < 0) camber = -camber;
        }
        // Camber and steering without spin. The view multiplies its spin on the right, so it turns
        // about its own axle, while the hub takes this rotation alone.
        Quaternion q = Quaternion::AngleAxis(camber, Vector3::forward()) *
                       Quaternion::AngleAxis(collider_->steerAngle, Vector3::up());
        // The flag holds for one frame, so a script that spins the wheel itself must set it again
        // before every LateUpdate. UpdateVisuals passes false, which overwrites the spin and
        // leaves the flag set.
        if (honourScriptedSpin && _isAnimationPlaying)
            _isAnimationPlaying = false;
        else
            view->SetLocalRotation(q * Quaternion::AngleAxis(CurrentRotateAngle, Vector3::right()));
        if (Transform* hub = WheelHub.get()) {
            hub->SetLocalPosition(view->localPosition());
            hub->SetLocalRotation(q);
        }
    }
    // Outside the visibility test, so the LOD copies match whatever pose the view holds, even when
    // it was not updated.
    if (view)
        for (auto& lod : OtherWheelLODViews)
            if (lod) {
                lod->SetLocalPosition(view->localPosition());
                lod->SetLocalRotation(view->localRotation());
            }
    if (Transform* hub = WheelHub.get())
        for (auto& lod : OtherWheelLODHubs)
            if (lod) {
                lod->SetLocalPosition(hub->localPosition());
                lod->SetLocalRotation(hub->localRotation());
            }
}

void Wheel::OnVehicleReset() {
    ForwardSlipNormalized = SidewaysSlipNormalized = SlipNormalized = 0;
    SetCurrentGroundConfig(DefaultGroundConfig());
}

void Wheel::SetDamage(float amount) {
    amount = std::clamp(amount, 0.0f, MaxDamage);
    // A dead wheel takes no more hits, so its detached children stop bending.
    if (IsDead()) return;
    MoveableDO::SetDamage(amount);
    // A bent rim: the view's children turn a little with every hit.
    float angle = initHealth_ > 0 ? MaxVisualDamageAngle * amount / initHealth_ : 0.0f;
    // The turn adds up over hits: with 5 degrees and an initial health of 100, a hit of 25 adds
    // 1.25 degrees.
    for (auto& ch : ViewChilds)
        if (ch) ch->SetLocalRotation(ch->localRotation() * Quaternion::AngleAxis(angle, Vector3::up()));
}

void Wheel::DoDeath() {
    // Cleared by hand, because the disabled component gets no further physics steps to do it.
    CurrentForwardSlip = CurrentSidewaysSlip = 0;
    ForwardSlipNormalized = SidewaysSlipNormalized = SlipNormalized = 0;
    hit_ = WheelHit{};
    hasHit_ = false;
    SetEnabled(false);
    if (collider_) collider_->SetEnabled(false);
    if (Transform* view = WheelView.get()) {
        // Detach with the world pose kept, so the mesh falls from where it was.
        view->SetParent(nullptr, true);
        for (Transform* ch : view->children())
            if (auto* mc = ch->gameObject()->GetComponent<MeshCollider>()) mc->SetEnabled(true);
        auto* rb = view->gameObject()->GetComponent<Rigidbody>();
        // Reuse a body that is already there; RestoreObject destroys it again.
        if (!rb) rb = view->gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(collider_ ? collider_->mass : 20.0f);
    }
}

void Wheel::RestoreObject() {
    MoveableDO::RestoreObject();
    for (auto& ch : ViewChilds) {
        auto it = InitialChildRotations.find(ch.get());
        if (ch && it != InitialChildRotations.end()) ch->SetLocalRotation(it->second);
    }
    SetEnabled(true);
    if (collider_) {
        collider_->SetEnabled(true);
        // The substep setup is applied again once the collider is back on.
        collider_->ConfigureVehicleSubsteps(kSubstepSpeed, kStepsBelow, kStepsAbove);
    }
    if (Transform* view = WheelView.get()) {
        // Only a detached view needs this. The world pose is kept, and Draw then eases the
        // position back to the wheel.
        if (view->parent() != InitialParent.get()) view->SetParent(InitialParent.get(), true);
        for (Transform* ch : view->children())
            if (auto* mc = ch->gameObject()->GetComponent<MeshCollider>()) mc->SetEnabled(false);
        if (auto* rb = view->gameObject()->GetComponent<Rigidbody>()) Destroy(rb);
    }
}

void BikeWheel::Start() {
    if (WheelView) StartLocalPos = WheelView->localPosition();
}

// Position, camber, hub and LOD copies are left alone here, and the scripted-spin flag is not
// consulted.
void BikeWheel::Draw(bool) {
    IWheelVehicle* v = Vehicle();
    Transform* view = WheelView.get();
    if (!v || !v->VehicleIsVisible() || !collider_ || !view) return;
    ReadPose();
    CurrentRotateAngle += collider_->rpm() * Time::deltaTime * 6.28f;
    view->SetLocalRotation(Quaternion::AngleAxis(CurrentRotateAngle, Vector3::right()));
}

void BikeWheel::RestoreObject() {
    Wheel::RestoreObject();
    // Draw does not move a bike's view, so nothing else would bring it back to its starting place.
    if (WheelView) WheelView->SetLocalPosition(StartLocalPos);
}

void BikeWheel::MoveObject(const Vector3& offset) {
    Wheel::MoveObject(offset);
    // The offset stays until RestoreObject, as this class's Draw writes only the rotation.
    if (WheelView) WheelView->SetLocalPosition(WheelView->localPosition() + offset);
}

}  // namespace VQ
