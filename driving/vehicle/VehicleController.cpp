/*
 * Measures a vehicle once when it wakes, then refreshes its speed, slide angle and ground contact
 * on every physics step for the getters and subclasses to read. Subclasses that override
 * FixedUpdate have to call VehicleStep themselves, or those figures go stale. Collisions are
 * passed on to subscribers, and a reset runs as a coroutine that sets the vehicle upright between
 * two events.
 */
#include "driving/vehicle/VehicleController.h"

#include "driving/damage/VehicleDamageController.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace VQ {
using namespace engine;

void VehicleController::Awake() {
    rb_ = GetComponent<Rigidbody>();
    if (rb_ && COM) rb_->SetCenterOfMass(COM->localPosition());

    // Bounds are measured in the vehicle's own axes.
    Quaternion saved = transform()->rotation();
    // Renderer bounds are boxes along the world axes, so a turned vehicle would measure too large:
    // a 2 by 4 m body at 45 degrees would come out about 4.2 m square. The real rotation is put
    // back at the end.
    transform()->SetRotation(Quaternion::identity());
    auto renderers = GetComponentsInChildren<MeshRenderer>(true);
    if (!renderers.empty()) {
        engine::Bounds b = renderers.front()->bounds();
        for (auto* r : renderers) b.Encapsulate(r->bounds());
        bounds_.center = transform()->InverseTransformPoint(b.center);
        bounds_.extents = b.extents;
    }
    Vector3 edges = bounds_.size();
    size_ = std::max({edges.x, edges.y, edges.z});

    GameObject* box = CreateGameObject("Collider for AI detection", transform());
    box->transform()->SetLocalPosition(Vector3::zero());
    box->transform()->SetLocalRotation(Quaternion::identity());
    const int aiLayer = B::GetGameSettings().LayerForAiDetection;
    box->layer = aiLayer;
    // Detection boxes only meet each other; against the ground mesh they
    // would cost more than the rest of the car's step.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != aiLayer) Physics::IgnoreLayerCollision(aiLayer, layer, true);
    auto* trigger = box->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(edges);
    trigger->SetCenter(bounds_.center);

    transform()->SetRotation(saved);
}

void VehicleController::VehicleStep() {
    prevVelocityAngle_ = velocityAngle_;
    Vector3 vel = rb_ ? rb_->velocity() : Vector3::zero();
    currentSpeed_ = vel.magnitude();
    Vector3 local = transform()->InverseTransformDirection(vel);
    local.y = 0;
    // Below 0.1 m/s across the ground (0.01 squared) the direction is mostly noise, so the angle
    // is held at 0.
    if (local.sqrMagnitude() > 0.01f)
        velocityAngle_ = Vector3::SignedAngle(Vector3::forward(), local, Vector3::up());
    else
        velocityAngle_ = 0;
    grounded_ = false;
    for (auto& w : Wheels)
        if (w && w->IsGrounded()) {
            grounded_ = true;
            break;
        }
}

void VehicleController::FixedUpdate() { VehicleStep(); }

void VehicleController::OnCollisionEnter(const Collision& collision) {
    ActionExtentions::SafeInvoke(CollisionAction, this, &collision);
}

void VehicleController::OnCollisionStay(const Collision& collision) {
    ActionExtentions::SafeInvoke(CollisionStayAction, this, &collision);
}

float VehicleController::SpeedInHour() const {
    return B::GetGameSettings().EnumMeasurementSystem == MeasurementSystem::Mile ? currentSpeed_ * 2.236936f
                                                                                 : currentSpeed_ * 3.6f;
}

int VehicleController::VehicleDirection() const {
    if (currentSpeed_ < 0.1f) return 0;
    // The angle runs from -180 to 180, so its size alone tells the direction: 30 is forwards, 120
    // is backwards.
    return std::fabs(velocityAngle_) < 90.0f ? 1 : -1;
}

bool VehicleController::VehicleIsVisible() {
    // The answer is cached for half a second; the start value of -1000 s makes the first call do a
    // real check.
    if (Time::time - lastCheckVisibleTime_ > 0.5f) {
        // Headless runs draw nothing: every vehicle counts as seen there.
        bool seen = false;
        for (auto& r : BaseViews)
            if (r && (r->isVisible || Application::isHeadless)) {
                seen = true;
                break;
            }
        vehicleIsVisible_ = seen;
        lastCheckVisibleTime_ = Time::time;
    }
    return vehicleIsVisible_;
}

void VehicleController::ResetVehicle() {
    // Resets only when the ray finds something on ResetLayerMask within 2 m below; otherwise the
    // call does nothing.
    if (!Physics::Raycast(transform()->position(), Vector3::down(), 2.0f, ResetLayerMask)) return;
    StartCoroutine(ResetRoutine());
}

Coroutine VehicleController::ResetRoutine() {
    co_await WaitForFixedUpdate();
    ActionExtentions::SafeInvoke(BeforeResetVehicleAction);
    if (rb_) {
        rb_->SetVelocity(Vector3::zero());
        rb_->SetAngularVelocity(Vector3::zero());
    }
    // Only the heading is kept. Dropping pitch and roll is what turns an overturned vehicle back
    // onto its wheels.
    float yaw = transform()->eulerAngles().y;
    if (yaw < 0) yaw += 360.0f;
    Vector3 pos = transform()->position() + Vector3::up() * 2.0f + Vector3::back() * 1.0f;
    Quaternion rot = Quaternion::AngleAxis(yaw, Vector3::up());
    if (rb_) {
        rb_->SetPosition(pos);
        rb_->SetRotation(rot);
    }
    // The transform gets the same pose as the body, so AfterResetVehicleAction subscribers already
    // see the new place.
    transform()->SetPositionAndRotation(pos, rot);
    ActionExtentions::SafeInvoke(AfterResetVehicleAction);
}

void VehicleController::RestoreVehicle() {
    if (!GetComponent<VehicleDamageController>()) Debug::LogError("VehicleDamageController component not found");
}

}  // namespace VQ
