/*
 * Moves the yard's garage door, turntable and office window according to where cars stand. The
 * door polls a box and moves when the answer changes, while the platform tracks trigger contacts
 * and turns a car that is not being driven. The window follows the office door event, but only
 * when a ray finds its path free. Car detection goes through shared helpers that tell a car's own
 * volumes from loose triggers.
 */
#include "office/YardProps.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubNotices.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Localization.h"

// A CarTrigger on the object decides alone: its car if isCar is set, otherwise null, with no
// further search. Without one, only solid colliders are traced to a car.
ICar* CarOfCollider(engine::Collider* other) {
    if (!other) return nullptr;
    if (auto* t = other->gameObject()->GetComponent<CarTrigger>()) return t->isCar ? t->car.get() : nullptr;
    return other->isTrigger() ? nullptr : CarTrigger::CarOf(other->gameObject());
}

namespace {

// A collider found on the car layer stands for a car when it is solid or one
// of a car's own volumes: the queries do not always report a car's moving
// body, but loose trigger volumes must not count.
bool CountsAsCar(engine::Collider* c) { return c && (!c->isTrigger() || CarTrigger::CarOf(c->gameObject())); }

}  // namespace

// ---- OfficeGarageDoorController ----

void OfficeGarageDoorController::Update() {
    // A negative value marks a fresh enable and checks at once. Otherwise the interval is
    // subtracted, not reset, so the excess counts towards the next check: with an interval of 0.5
    // s, 0.52 leaves 0.02.
    if (sinceCheck_ < 0.0f) {
        sinceCheck_ = 0.0f;
    } else {
        sinceCheck_ += engine::Time::deltaTime;
        if (sinceCheck_ < kCheckEvery) return;
        sinceCheck_ -= kCheckEvery;
    }
    PeriodicCheck();
}

void OfficeGarageDoorController::OnDisable() {
    tween.Kill();
    sinceCheck_ = -1.0f;  // checks again at once when enabled anew
}

bool OfficeGarageDoorController::CheckForCarOverlap() const {
    const engine::Quaternion rot = transform()->rotation();
    // The offset is turned with the object, so the box keeps its place relative to the door at any
    // yaw.
    const engine::Vector3 centre = transform()->position() + rot * boxOffset;
    for (engine::Collider* c :
         engine::Physics::OverlapBox(centre, boxHalfExtents, rot, carLayer, engine::QueryTriggerInteraction::Collide))
        if (CountsAsCar(c)) return true;
    return false;
}

void OfficeGarageDoorController::PeriodicCheck() {
    const bool car = CheckForCarOverlap();
    // Acts only on a change; otherwise each check would restart the tween and the sound.
    if (car == isCarInside) return;
    isCarInside = car;
    StartDoorTween(car ? kOpenHeight : 0.0f);
}

void OfficeGarageDoorController::StartDoorTween(float height) {
    // The old tween must end first, or two would drive the same door. The new one starts from the
    // current height, so a door caught halfway reverses from there.
    tween.Kill();
    if (!garageDoor) return;
    tween = engine::Tweens::LocalMoveY(garageDoor.get(), height, doorMoveTime).SetTarget(this);
    if (doorSource && doorSource->clip) doorSource->PlayOneShot(doorSource->clip);
}

// ---- OfficePlatformController ----

void OfficePlatformController::OnTriggerEnter(engine::Collider* other) {
    ICar* car = CarOfCollider(other);
    if (!car) return;
    // Also true when the held car was destroyed, so leftover colliders are cleared before the new
    // car's are collected.
    if (!carTrigger) {
        carTrigger = car;
        isCarOnPlatform = true;
        inside_.clear();
    } else if (carTrigger.get() != car) {
        return;  // one car at a time; a newcomer must come in again
    }
    // A car may enter with several colliders, each listed once. The car counts as gone only when
    // the last has left: with two inside, the first exit changes nothing.
    if (std::find(inside_.begin(), inside_.end(), other) == inside_.end()) inside_.push_back(other);
}

void OfficePlatformController::OnTriggerExit(engine::Collider* other) {
    if (!carTrigger || CarOfCollider(other) != carTrigger.get()) return;
    inside_.erase(std::remove(inside_.begin(), inside_.end(), other), inside_.end());
    if (inside_.empty()) Release();
}

void OfficePlatformController::Release() {
    carTrigger = nullptr;
    isCarOnPlatform = false;
    inside_.clear();
}

void OfficePlatformController::Update() {
    ICar* car = carTrigger.get();
    if (!car) {
        if (isCarOnPlatform) Release();  // the held car was destroyed
        return;
    }
    // A driven car is left to its driver, and the platform stands still too. A car with no state
    // machine counts as parked.
    if (car->CarStateMachine() && car->CarStateMachine()->IsDrive()) return;
    const float a = rotationSpeed * engine::Time::deltaTime;
    if (platformMesh) platformMesh->Rotate({0, a, 0});
    engine::Transform* root = car->GetTransform() ? car->GetTransform()->root() : nullptr;
    if (!root) return;
    const engine::Quaternion r = engine::Quaternion::AngleAxis(a, engine::Vector3::up());
    const engine::Vector3 pivot = transform()->position() + rotationCenterOffset;
    // Turns the car's offset from the pivot and its heading by the same angle, so it circles at a
    // constant distance in step with the mesh. The root is moved so that the whole car follows.
    root->SetPositionAndRotation(pivot + r * engine::Vector3(root->position() - pivot), r * root->rotation());
}

// ---- OfficeWindowController ----

void OfficeWindowController::Start() {
    currentTween.Kill();
    // If a car blocks the window's path at the start, the window is shown fully open instead of at
    // its stored value.
    Show(ControlWindowArea() ? openCloseValue : 1.0f);
}

void OfficeWindowController::OnEnable() {
    EventManager::OfficeEvents.OnOfficeDoorOpen.Add(this, &OfficeWindowController::OnOfficeDoorOpen);
}

void OfficeWindowController::OnDisable() {
    currentTween.Kill();
    EventManager::OfficeEvents.OnOfficeDoorOpen.Remove(this, &OfficeWindowController::OnOfficeDoorOpen);
}

// True means the path is free. The ray starts half a unit above scaleCube and runs against its
// right axis; without a scaleCube nothing can block the window.
bool OfficeWindowController::ControlWindowArea() const {
    if (!scaleCube) return true;
    const engine::Vector3 origin = scaleCube->position() + engine::Vector3::up() * 0.5f;
    const engine::Vector3 right = scaleCube->right();
    const float length = right.magnitude();
    const engine::Vector3 dir = length < 0.00001f ? engine::Vector3::zero() : right / -length;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, dir, kRayLength, carLayer, engine::QueryTriggerInteraction::Collide))
        if (CountsAsCar(hit.collider)) return false;
    return true;
}

void OfficeWindowController::OnOfficeDoorOpen(bool open) {
    if (ControlWindowArea()) {
        ToggleWindow(open);
        return;
    }
    if (EventManager::NewNotification.IsSet())
        EventManager::NewNotification.Invoke(engine::Localization::Get(WINDOW_CANT_MOVE), kToastSeconds);
}

void OfficeWindowController::ToggleWindow(bool open) {
    SetOpenCloseSmooth(open ? 1.0f : 0.0f, fullDuration);
    if (doorSource) {
        doorSource->Stop();
        doorSource->Play();
    }
}

void OfficeWindowController::SetOpenCloseSmooth(float target, float duration) {
    // Stopping the old tween first freezes openCloseValue, from which the new one starts. Time
    // scales with the distance left: from 0.25 to 1 with a duration of 2 s takes 1.5 s. Under 0.01
    // s the value is set directly.
    currentTween.Kill();
    const float d = std::abs(target - openCloseValue) * duration;
    if (d < 0.01f) {
        Show(target);
        return;
    }
    // The callback holds this object, which is why OnDisable kills the tween.
    currentTween = engine::Tweens::Value(openCloseValue, target, d, [this](float v) { Show(v); }, this)
                       .SetEase(engine::Ease::InOutQuad);
}

// Every change of the value passes through here, which keeps the stored value, the animator and
// the cube in agreement.
void OfficeWindowController::Show(float value) {
    openCloseValue = value;
    if (animator) animator->SetFloat("openClose", value);
    UpdateScaleCube();
}

void OfficeWindowController::UpdateScaleCube() {
    if (!scaleCube) return;
    const float v = std::clamp(openCloseValue, 0.0f, 1.0f);
    // Blends the cube between two shapes: x by z is 1 by 0.18 when closed, 0.18 by 6 when open,
    // and 0.59 by 3.09 at 0.5. The clamp keeps the scales within these ends.
    scaleCube->SetLocalScale({1.0f - 0.82f * v, 1.0f, 0.18f + 5.82f * v});
}
