#include "leisure/Lockpick.h"

#include <cmath>

#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kRadToDeg = 57.29577951f;

void RaiseCursor(bool show) {
    if (EventManager::UIEvents.OpenCursor.IsSet()) EventManager::UIEvents.OpenCursor.Invoke(show);
}
}  // namespace

// --- lock-picking ---

void LockpickController::Start() {
    cam = engine::Camera::main();
}

void LockpickController::OnEnable() {
    RaiseCursor(true);
    ResetLockPick();
}

void LockpickController::OnDisable() {
    RaiseCursor(false);
}

engine::Vector2 LockpickController::RangeFor(int a, int width) {
    if (a + width > 360) return {(float)(a - 2 * width), (float)(a - width)};
    return {(float)a, (float)(a + width)};
}

float LockpickController::PickAngle() const {
    if (!lockPickRotater) return 0;
    float z = std::fmod(lockPickRotater->localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

void LockpickController::SetPickAngle(float degrees) {
    if (lockPickRotater) lockPickRotater->SetLocalRotation(Quaternion::Euler(0, 0, degrees));
}

void LockpickController::MovePick(engine::Transform* to, float seconds, bool thenInLock) {
    tween.Kill();
    if (!lockPick || !to) {
        if (thenInLock) isInLock = true;
        return;
    }
    tween = engine::Tweens::Move(lockPick.get(), to->position(), seconds).SetTarget(this);
    if (thenInLock) tween.OnComplete([this] { isInLock = true; });
}

void LockpickController::ResetLockPick() {
    if (lockPick) lockPick->gameObject()->SetActive(false);
    NewLockPick();
    if (lockPickBody) {
        lockPickBody->transform()->SetLocalPosition(Vector3::zero());
        lockPickBody->SetActive(true);
    }
    for (auto& piece : lockPickRagdoll)
        if (piece) {
            piece->SetActive(false);
            piece->transform()->SetLocalPosition(Vector3::zero());
        }
    const engine::Vector2 range = RangeFor(engine::Random::Range(0, 360), AngleValue);
    minValue = range.x;
    maxValue = range.y;
    isFoundRight = false;
    isPressing = false;
    trying = false;
    isInLock = false;
    tmpHealth = LockpickHealth;
}

void LockpickController::NewLockPick() {
    isWaitLockPick = true;
    tween.Kill();
    if (lockPick && waitLockPickPos) lockPick->SetPosition(waitLockPickPos->position());
    if (lockPick) lockPick->gameObject()->SetActive(true);
    if (!lockPick || !defaultLockPickPos) {
        StartLockPick();
        return;
    }
    tween = engine::Tweens::Move(lockPick.get(), defaultLockPickPos->position(), kBringSeconds)
                .SetTarget(this)
                .OnComplete([this] { StartLockPick(); });
}

void LockpickController::StartLockPick() {
    isController = true;
    isWaitLockPick = false;
}

void LockpickController::Update() {
    if (!isController || isWaitLockPick) return;
    isPressing = engine::Input::GetMouseButton(0);
    if (!trying) {
        if (isPressing) {
            trying = true;
            foundRightTmpTime = 0;
            tmpRotateValue = PickAngle();
            MovePick(pressLockPickPos.get(), kPressSeconds, true);
        } else {
            Controller();
        }
    } else if (!isPressing) {
        isInLock = false;
        trying = false;
        MovePick(defaultLockPickPos.get(), kBackSeconds, false);
    }
    if (isInLock) Trying();
}

void LockpickController::Controller() {
    if (!lockPickRotater) return;
    if (!cam) cam = engine::Camera::main();
    parentPos = cam ? cam->WorldToScreenPoint(lockPickRotater->position()) : Vector3::zero();
    const engine::Vector2 pointer = engine::Input::mousePosition();
    mousePos = Vector3(pointer.x - parentPos.x, pointer.y - parentPos.y, 0);
    angleValue = std::atan2(mousePos.y, mousePos.x) * kRadToDeg;
    lockPickRotater->SetLocalRotation(
        Quaternion::Slerp(lockPickRotater->localRotation(), Quaternion::Euler(0, 0, angleValue), 0.5f));
}

void LockpickController::Trying() {
    const float z = PickAngle();
    isFoundRight = minValue < z && z < maxValue;
    SetPickAngle(tmpRotateValue + 10.0f * (float)engine::Random::Range(1, 4));
    if (isFoundRight) {
        foundRightTmpTime += engine::Time::deltaTime;
        if (foundRightTmpTime >= foundRightTime) Success();
    } else {
        tmpHealth -= engine::Time::deltaTime;
        if (tmpHealth <= 0) Fail();
    }
}

void LockpickController::Success() {
    isController = false;
    if (lockAnim) lockAnim->SetTrigger("OpenLock");
    if (inventory) inventory->CloseItem();
}

void LockpickController::Fail() {
    isController = false;
    tween.Kill();
    for (auto& piece : lockPickRagdoll)
        if (piece) piece->SetActive(true);
    if (lockPickBody) lockPickBody->SetActive(false);
    if (inventory && inventory->lockPickCount >= 1) {
        --inventory->lockPickCount;
        ResetLockPick();
    }
}

void CarLock::OnInteract() {
    if (lockpick) lockpick->SetCar(car);
    if (EventManager::PlayerEvents.OpenLockPick.IsSet()) EventManager::PlayerEvents.OpenLockPick.Invoke(car);
}

// --- the guard ---

float ThiefPolice::AngleBetween(const Vector3& a, const Vector3& b) {
    const float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-15f || lb < 1e-15f) return 0;
    const float c = std::fmax(-1.0f, std::fmin(1.0f, Vector3::Dot(a, b) / (la * lb)));
    return std::acos(c) * kRadToDeg;
}

void ThiefPolice::Face(const Vector3& at) {
    Vector3 d = at - transform()->position();
    d.y = 0;
    if (d.sqrMagnitude() > 1e-6f) transform()->SetRotation(Quaternion::LookRotation(d));
}

engine::Transform* ThiefPolice::FindNewPoint() {
    engine::Transform* p = path.get();
    if (!p || p->childCount() == 0) return nullptr;
    if (pathID >= p->childCount() || pathID < 0) pathID = 0;
    return p->GetChild(pathID);
}

void ThiefPolice::Start() {
    currentPoint = FindNewPoint();
    if (currentPoint) Face(currentPoint->position());
}

void ThiefPolice::Update() {
    engine::Transform* t = transform();
    bool seen = false;
    if (player) {
        const Vector3 to = player->position() - t->position();
        angle = AngleBetween(t->forward(), to);
        dis = to.magnitude();
        if (angle <= seeAngleRatio) {
            inRange = dis <= seeDistance;
            if (inRange) {
                const Vector3 from = t->position() + Vector3::up() + t->forward();
                const Vector3 dir = (player->position() + Vector3::up() * 0.5f) - from;
                engine::RaycastHit hit;
                // Invisible zones (the yard's area volumes, interaction boxes) do not block his view.
                if (engine::Physics::Raycast(from, dir.normalized(), hit, seeDistance, engine::Physics::DefaultRaycastLayers,
                                             engine::QueryTriggerInteraction::Ignore) &&
                    hit.collider) {
                    if (rayPoint) rayPoint->SetPosition(hit.point);
                    if (hit.collider->gameObject()->GetComponentInParent<FirstPersonMovement>()) {
                        seen = true;
                        isSee = true;
                        Face(player->position());
                        if (seeTime <= seeMaxTime)
                            seeTime += engine::Time::deltaTime;
                        else
                            engine::Debug::Log("BUSTED!");
                    }
                }
            }
        } else {
            inRange = false;
        }
    }
    if (seen) return;
    isSee = false;
    if (!currentPoint) currentPoint = FindNewPoint();
    if (!currentPoint) return;
    const Vector3 goal = currentPoint->position();
    t->SetPosition(Vector3::MoveTowards(t->position(), goal, speed * engine::Time::deltaTime));
    Face(goal);
    if (Vector3::Distance(t->position(), goal) < kReach) {
        ++pathID;
        currentPoint = FindNewPoint();
        // He turns at the corner at once: a cone still down the finished leg
        // would miss a player standing on the next one.
        if (currentPoint) Face(currentPoint->position());
    }
}

std::pair<Vector3, Vector3> ThiefPolice::ConeEnds() const {
    const Vector3 at = transform()->position(), fwd = transform()->forward() * seeDistance;
    return {at + Quaternion::Euler(0, -seeAngleRatio, 0) * fwd, at + Quaternion::Euler(0, seeAngleRatio, 0) * fwd};
}

// --- the officer ---

void Police::Init(const std::string& name) {
    carName = name;
    gameObject()->SetActive(true);
    dissolve_.Kill();
    materialValue = kShown;
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    isInteractable = true;
    UpdateMaterial();
}

void Police::OnInteract() {
    if (EventManager::PlayerEvents.Inventory.IsSet())
        if (PlayerInventory* inv = EventManager::PlayerEvents.Inventory()) inv->AddPaper(carName);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    // One talk per officer: the dissolving figure is no one to talk to.
    isInteractable = false;
    GoClose();
}

void Police::GoClose() {
    dissolve_.Kill();
    dissolve_ = engine::Tweens::To<float>([this] { return materialValue; },
                                          [this](float v) {
                                              materialValue = v;
                                              UpdateMaterial();
                                          },
                                          kGone, kDissolveSeconds, this)
                    .OnComplete([this] { gameObject()->SetActive(false); });
}

void Police::UpdateMaterial() {
    for (auto& r : renderers)
        if (r)
            if (auto m = r->material()) m->SetFloat("_Cutoff_Height", materialValue);
}
