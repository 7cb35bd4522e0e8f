/*
 * Holds the add-ons and special vehicles: a speed-dependent force, a fixed centre of mass, the
 * trailer coupling and the motorbike. Coupling starts at the car, whose trigger remembers a nearby
 * trailer and whose toggle tells that trailer to connect. The trailer builds the joint at once,
 * but its FixedUpdate draws the gap closed, removes the joint and reports a break back through the
 * same toggle. The bike runs the car's step first, then adds crash detection, lean, balance, air
 * control and reversing.
 */
#include "driving/vehicle/VehicleParts.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace VQ {
using namespace engine;

// ---------------------------------------------------------------- down-force

void AerodynamicForce::Start() {
    if (!Vehicle) Vehicle = GetComponentInParent<VehicleController>();
    if (!Vehicle) {
        Debug::LogError("VehicleController not found");
        Destroy(this);
    }
}

Vector3 AerodynamicForce::CurrentForce() const {
    if (!Vehicle || MaxSpeed <= 0) return Vector3::zero();
    // The force grows linearly and stops growing at MaxSpeed: with MaxSpeed 50, a speed of 25
    // gives half of it and 80 gives all of it.
    float share = Mathf::Clamp01(Vehicle->CurrentSpeed() / MaxSpeed);
    return transform()->rotation() * Vector3(0, MaxUpForce, MaxForvardForce) * share;
}

void AerodynamicForce::FixedUpdate() {
    if (Vehicle && Vehicle->RB()) Vehicle->RB()->AddForceAtPosition(CurrentForce(), transform()->position());
}

// ---------------------------------------------------------------- centre of mass

void SetCOMRB::Start() {
    if (auto* rb = GetComponent<Rigidbody>()) {
        rb->SetCenterOfMass(ComPos);
    } else {
        Debug::LogError("[" + gameObject()->name + ".SetCOMRB] Without Rigidbody");
        Destroy(this);
    }
}

// ---------------------------------------------------------------- trailer coupling on the car

void CarController::OnTriggerEnter(Collider* other) {
    // The mask holds one bit per layer, so layer 8 passes only if bit 256 is set.
    if (!other || !(TrailerConnectorMask & (1 << other->gameObject()->layer))) return;
    Rigidbody* body = other->attachedRigidbody();
    if (!body) return;
    CanConnectTrailer = true;
    NearestTrailer = body->GetComponent<TrailerController>();
}

void CarController::OnTriggerExit(Collider* other) {
    if (!other || !(TrailerConnectorMask & (1 << other->gameObject()->layer))) return;
    // Leaving the trigger while coupled is ignored, so NearestTrailer survives and the same
    // trailer can be coupled again right after a release.
    if (!other->attachedRigidbody() || ConnectedTrailer) return;
    CanConnectTrailer = false;
    NearestTrailer = nullptr;
}

// Toggles the coupling. The trailer also calls this when its joint is gone, so both sides clear
// their links together and OnConnectTrailer fires for a break as well.
void CarController::TryConnectDisconnectTrailer() {
    if (!ConnectedTrailer && !NearestTrailer) return;
    if (ConnectedTrailer) {
        ConnectedTrailer->ConnectVehicle(nullptr);
        ConnectedTrailer = nullptr;
    } else {
        ConnectedTrailer = NearestTrailer;
        ConnectedTrailer->ConnectVehicle(this);
    }
    ActionExtentions::SafeInvoke(OnConnectTrailer);
}

// ---------------------------------------------------------------- trailer

void TrailerController::Awake() {
    VehicleController::Awake();
    if (!TrailerSupportObject) Debug::LogError("[" + gameObject()->name + "] trailer without TrailerSupportObject");
    SupportTargetPos = DisconnectedSupportPosition;
}

void TrailerController::ConnectVehicle(CarController* car) {
    ConnectedToCar = car;
    // If CreateJoint lacks a body or a connector it makes no joint, and the trailer's next
    // FixedUpdate undoes the coupling. On release the joint is likewise removed there, not here.
    if (car) CreateJoint(*car);
    SupportTargetPos = car ? ConnectedSupportPosition : DisconnectedSupportPosition;
}

void TrailerController::CreateJoint(CarController& car) {
    if (!car.RB() || !TrailerConnectorPosition || !car.TrailerConnectorPosition) return;
    Quaternion saved = transform()->rotation();
    // The trailer is lined up with the car while the joint is set up, so the angular limits count
    // from a straight coupling and not from the angle it was parked at.
    transform()->SetRotation(car.transform()->rotation());
    auto* joint = gameObject()->AddComponent<engine::ConfigurableJoint>();
    joint->connectedBody = car.RB();
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = car.transform()->InverseTransformPoint(car.TrailerConnectorPosition->position());
    joint->anchor = transform()->InverseTransformPoint(TrailerConnectorPosition->position());
    joint->axis = JointConfig.Axis;
    joint->xMotion = JointConfig.XMotion;
    joint->yMotion = JointConfig.YMotion;
    joint->zMotion = JointConfig.ZMotion;
    joint->angularXMotion = JointConfig.AngularXMotion;
    joint->angularYMotion = JointConfig.AngularYMotion;
    joint->angularZMotion = JointConfig.AngularZMotion;
    joint->highAngularXLimit.limit = JointConfig.HighAngularXLimit;
    joint->lowAngularXLimit.limit = JointConfig.LowAngularXLimit;
    joint->angularYLimit.limit = JointConfig.AngularYLimit;
    joint->angularZLimit.limit = JointConfig.AngularZLimit;
    transform()->SetRotation(saved);
    // Measured after the real rotation is back: the limit starts at the actual gap between the
    // connectors, so the trailer isn't snapped to the car. FixedUpdate then shrinks it.
    joint->linearLimit.limit =
        Vector3::Distance(TrailerConnectorPosition->position(), car.TrailerConnectorPosition->position());
    joint->linearLimitSpring = {10000000.0f, 1000000.0f};
    joint->breakForce = JointConfig.BrakeForce;
    joint->breakTorque = JointConfig.BreakTorque;
    joint->enableCollision = false;
    ConfigurableJoint = joint;
    AfterJointCreate = true;
}

void TrailerController::FixedUpdate() {
    VehicleStep();
    const float dt = Time::fixedDeltaTime;
    if (TrailerSupportObject) {
        Transform* leg = TrailerSupportObject->transform();
        if (leg->localPosition() != SupportTargetPos)
            leg->SetLocalPosition(Vector3::MoveTowards(leg->localPosition(), SupportTargetPos, dt));
    }
    auto* joint = ConfigurableJoint.get();
    if (joint && joint->broken()) {
        Destroy(joint);
        ConfigurableJoint = nullptr;
        joint = nullptr;
    }
    // A car without a joint means the joint broke or was never made. The toggle calls
    // ConnectVehicle(nullptr), so ConnectedToCar is read again below, after these checks.
    if (!joint && ConnectedToCar) {
        ConnectedToCar->TryConnectDisconnectTrailer();
    } else if (joint && !ConnectedToCar) {
        Destroy(joint);
        ConfigurableJoint = nullptr;
        joint = nullptr;
        AfterJointCreate = false;
    }
    CarController* car = ConnectedToCar.get();
    if (AfterJointCreate && joint && car && rb_) {
        // Speed is cleared on each step until the connectors are within 5 cm, so the pull of the
        // joint can't build up momentum in the trailer.
        rb_->SetVelocity(Vector3::zero());
        rb_->SetAngularVelocity(Vector3::zero());
        if (TrailerConnectorPosition && car->TrailerConnectorPosition &&
            Vector3::Distance(TrailerConnectorPosition->position(), car->TrailerConnectorPosition->position()) < 0.05f)
            AfterJointCreate = false;
    }
    bool coupling = false;
    if (joint && joint->linearLimit.limit > 0) {
        coupling = true;
        float& l = joint->linearLimit.limit;
        // Takes the same share off at each step: with dt 0.02 and ConnectSpeed 5, a 1 m gap goes
        // to 0.9, then 0.81. Under 1 cm it closes fully, which ends the coupling phase.
        l = l < 0.01f ? 0.0f : l - l * Mathf::Clamp01(dt * ConnectSpeed);
        for (auto& w : Wheels)
            if (w) w->SetBrakeTorque(0);
    } else {
        // A coupled trailer brakes with the car; one standing alone holds full brake.
        for (auto& w : Wheels)
            if (w) w->SetBrakeTorque(car ? car->CurrentBrake : 1.0f);
    }
    bool rolling = coupling || (car && car->CurrentGear() != 0);
    // The tiny torque adds no real drive; it keeps the wheel colliders from resting while the
    // trailer should roll.
    for (auto& w : Wheels)
        if (w) w->SetMotorTorque(rolling ? 1e-7f : 0.0f, true);
}

// ---------------------------------------------------------------- motorbike

void BikeController::FixedUpdate() {
    CarController::FixedUpdate();
    if (!rb_) return;
    const float dt = Time::fixedDeltaTime;
    Vector3 localVel = transform()->InverseTransformDirection(rb_->velocity());
    // This is a squared speed change over one step, so the crash limit depends on the step length:
    // going from 10 to 4 m/s in one step gives 36. The first step has nothing to compare with and
    // counts as 0.
    float change = hasPrev_ ? Vector3(localVel - prevLocalVelocity_).sqrMagnitude() : 0.0f;
    prevLocalVelocity_ = localVel;
    hasPrev_ = true;
    // After a crash the lean and balance code is skipped and the bike falls freely until
    // ResetVehicle clears the flag.
    if (InCrash) return;
    bool rollingBack = VehicleIsGrounded() && localVel.z < -Bike.MaxReverseSpeedForCrash;
    if (change > Bike.MaxSqrGForceForCrash || rollingBack) {
        InCrash = true;
        ActionExtentions::SafeInvoke(OnCrashAction);
        BlockControl = true;
        if (COM) rb_->SetCenterOfMass(COM->localPosition());
        return;
    }
    // Lean into the turn by speed and steering, held upright by an angular pull.
    float speed = CurrentSpeed();
    float limit = Bike.RollAngualrLimit.Evaluate(speed);
    // Steering right gives a negative roll: control 0.5, limit 40 and curve value 1 make -20
    // degrees, reached from upright in a third of a second at 60 degrees per second.
    float target = -HorizontalControl() * limit * Bike.SpeedRollAngle.Evaluate(speed);
    CurrentRollAngle = Mathf::MoveTowards(CurrentRollAngle, target, 60.0f * dt);
    Vector3 fwd = transform()->forward();
    float yaw = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
    // The clamp guards asin, since rounding can push fwd.y just past 1 and the result would be
    // NaN.
    float pitch = -std::asin(Mathf::Clamp(fwd.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    Quaternion upright = Quaternion::Euler(pitch, yaw, CurrentRollAngle);
    if (VehicleIsGrounded()) rb_->SetRotation(upright);

    // Centre of mass between the front and rear points by the wheels' height difference.
    if (Wheels.size() >= 2 && Wheels[0] && Wheels[1] && FrontComPosition && RearComPosition) {
        float diff = Wheels[0]->transform()->position().y - Wheels[1]->transform()->position().y;
        // Level wheels give 0.5, midway. With a maximum difference of 0.4 m, a front wheel 0.2 m
        // higher gives 0.75, nearer the rear point. The 0.01 floor prevents division by zero.
        float t = Mathf::Clamp01(0.5f + 0.5f * diff / std::max(0.01f, Bike.MaxHeightDiffWheelsForChangeCom));
        rb_->SetCenterOfMass(Vector3::Lerp(FrontComPosition->localPosition(), RearComPosition->localPosition(), t));
    }
    // Air control.
    if (!VehicleIsGrounded() && CarControl() && !BlockControl) {
        // Works in the bike's own axes and replaces only pitch and yaw; the roll rate in z carries
        // on.
        Vector3 local = transform()->InverseTransformDirection(rb_->angularVelocity());
        local.x = Mathf::Clamp(CarControl()->Pitch() * Bike.MaxPitchAngularInAir, -Bike.MaxPitchAngularInAir,
                               Bike.MaxPitchAngularInAir);
        local.y = Mathf::Clamp(HorizontalControl() * Bike.MaxYawAngularInAir, -Bike.MaxYawAngularInAir,
                               Bike.MaxYawAngularInAir);
        rb_->SetAngularVelocity(transform()->rotation() * local);
    }
    // Reverse: walk the bike backwards.
    if (CurrentGear() < 0 && CarControl() && !BlockControl && VehicleIsGrounded()) {
        float want = -Bike.TargetReverseSpeed * CarControl()->BrakeReverse();
        Vector3 v = localVel;
        // Forward speed changes by at most 5 m/s per second towards the wanted value, while
        // sideways and vertical speed are kept. Half input with TargetReverseSpeed 2 aims for -1
        // m/s.
        v.z = Mathf::MoveTowards(v.z, want, 5.0f * dt);
        rb_->SetVelocity(transform()->rotation() * v);
    }
}

void BikeController::LateUpdate() {
    // The handlebar and forks are only posed for display here, so an unseen bike skips the work.
    if (!VehicleIsVisible()) return;
    if (Handlebar) Handlebar->SetLocalRotation(Quaternion::AngleAxis(CurrentSteerAngle, Vector3::up()));
    if (FrontFork && Wheels.size() > 0 && Wheels[0]) FrontFork->SetPosition(Wheels[0]->transform()->position());
    if (RearFork && Wheels.size() > 1 && Wheels[1]) RearFork->SetPosition(Wheels[1]->transform()->position());
}

void BikeController::ResetVehicle() {
    CarController::ResetVehicle();
    InCrash = false;
    BlockControl = false;
    hasPrev_ = false;
}

}  // namespace VQ
