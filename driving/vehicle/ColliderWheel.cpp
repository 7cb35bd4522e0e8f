/*
 * Passes drive, brake and steering commands to a wheel collider and reads spin, ground contact and
 * slip back from it. The foot brake and the hand brake write the same brakeTorque, so the later
 * call wins. Without a collider, commands do nothing and readings are zero or false.
 */
#include "driving/vehicle/ColliderWheel.h"

#include <cmath>

namespace VQ {
using namespace engine;

void ColliderWheel::Awake() {
    if (!collider) collider = GetComponent<WheelCollider>();
}

float ColliderWheel::RPM() const { return collider ? collider->rpm() : 0.0f; }

float ColliderWheel::ForwardSlipNormalized() const {
    WheelHit hit;
    if (!collider || !collider->GetGroundHit(hit)) return 0;
    float ext = collider->forwardFriction.extremumSlip;
    // 1 is the peak of the friction curve: a slip of 0.6 with extremumSlip 0.4 gives 1.5.
    return ext > 0 ? std::fabs(hit.forwardSlip) / ext : 0.0f;
}

bool ColliderWheel::IsGrounded() const { return collider && collider->enabled() && collider->isGrounded(); }

bool ColliderWheel::HasSideSlip() const {
    WheelHit hit;
    if (!collider || !collider->GetGroundHit(hit)) return false;
    return std::fabs(hit.sidewaysSlip) > collider->sidewaysFriction.extremumSlip;
}

void ColliderWheel::SetMotorTorque(float torque, bool /*force*/) {
    if (collider) collider->motorTorque = torque;
}

void ColliderWheel::SetBrakeTorque(float share) {
    if (!collider) return;
    handBrake_ = false;
    collider->brakeTorque = std::max(0.0f, share) * maxBrakeTorque;
}

void ColliderWheel::SetHandBrake(bool on) {
    if (!collider) return;
    if (on) {
        collider->brakeTorque = handBrakeWheel ? handBrakeTorque : 0.0f;
    } else if (handBrake_) {
        // Clears only torque the hand brake left: SetBrakeTorque drops the flag, so a release
        // after a pedal call keeps the pedal's torque.
        collider->brakeTorque = 0;
    }
    handBrake_ = on;
}

void ColliderWheel::SetSteerAngle(float degrees) {
    if (collider) collider->steerAngle = degrees * steerShare;
}

}  // namespace VQ
