/*
 * Steers a camera rig that follows a car through a list of presets. Setup turns the presets'
 * markers into stored poses, Initialize ties the rig to a car and restores the saved preset, and
 * Uninitialize undoes that. In each LateUpdate, StepTargets chooses the yaw and pitch to aim for,
 * the rig turns and moves towards them, and StepSoftMove blends the camera parent to the pose of a
 * newly chosen preset. ActivePresetIndex links these steps and may be -1 when there are no
 * presets.
 */
#include "driving/player/CameraController.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "driving/player/CarControllerInput.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/WheelLinks.h"
#include "driving/wheels/Wheel.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"

namespace VQ {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// Reads each marker's pose and then destroys the marker, so it must run once per preset: a second
// run would find no max marker and overwrite the max pose with the min pose.
void CameraController::CameraPreset::Init() {
    auto take = [](engine::Ref<engine::Transform>& marker, Vector3& pos, Quaternion& rot) {
        if (auto* m = marker.get()) {
            pos = m->localPosition();
            rot = m->localRotation();
            engine::Destroy(m->gameObject());
        }
        marker = nullptr;
    };
    // The pose getters return zero and identity for first person, so the markers are removed
    // unread.
    if (IsFirstPerson) {
        for (auto* m : {MinCameraLocalPosition.get(), MaxCameraLocalPosition.get()})
            if (m) engine::Destroy(m->gameObject());
        MinCameraLocalPosition = MaxCameraLocalPosition = nullptr;
        return;
    }
    // Read before take() runs, which empties the marker reference.
    const bool hasMax = (bool)MaxCameraLocalPosition;
    take(MinCameraLocalPosition, GetMinLocalPosition, GetMinLocalRotation);
    take(MaxCameraLocalPosition, GetMaxLocalPosition, GetMaxLocalRotation);
    if (!hasMax) {
        GetMaxLocalPosition = GetMinLocalPosition;
        GetMaxLocalRotation = GetMinLocalRotation;
    }
}

namespace {
// How far the size lies between the preset's limits, from 0 to 1. With limits of 4 and 12, a size
// of 6 gives 2 / 8 = 0.25. Equal limits give 0, the min pose, instead of a division by zero.
float SizeShare(const CameraController::CameraPreset& p, float size) {
    const float c = Mathf::Clamp(size, p.MinTargetVehicleSize, p.MaxTargetVehicleSize);
    const float span = p.MaxTargetVehicleSize - p.MinTargetVehicleSize;
    return span != 0 ? Mathf::Clamp01((c - p.MinTargetVehicleSize) / span) : 0.0f;
}
}  // namespace

Vector3 CameraController::CameraPreset::GetLocalPosition(float size) const {
    if (IsFirstPerson) return Vector3::zero();
    return Vector3::Lerp(GetMinLocalPosition, GetMaxLocalPosition, SizeShare(*this, size));
}

Quaternion CameraController::CameraPreset::GetLocalRotation(float size) const {
    if (IsFirstPerson) return Quaternion::identity();
    return Quaternion::Slerp(GetMinLocalRotation, GetMaxLocalRotation, SizeShare(*this, size));
}

// Null when the index is outside the list, as with the -1 that Initialize sets for an empty one,
// so callers test the result.
const CameraController::CameraPreset* CameraController::ActivePreset() const {
    if (ActivePresetIndex < 0 || ActivePresetIndex >= (int)CameraPresets.size()) return nullptr;
    return &CameraPresets[(size_t)ActivePresetIndex];
}

float CameraController::CarSize() const {
    CarController* car = carController();
    if (!car) return 0;
    // The rear plate sits at the tail: half the body's length behind the centre.
    float size = 0;
    // A box centred at z = 0.1 and 4.4 long gives |0.1 - 2.2| = 2.1 before the multiplier. A car
    // without a box has size 0, which SizeShare clamps to the preset's lower limit.
    if (auto* box = car->GetComponent<engine::BoxCollider>()) size = std::fabs(box->center().z - box->size().z * 0.5f);
    return CarSizeMultiplier * size;
}

Vector3 CameraController::TargetPoint() {
    // Worked out once per frame and then reused. A CurrentFrame of 0 forces a new calculation,
    // which Initialize uses to drop the previous car's point.
    if (CurrentFrame == engine::Time::frameCount && CurrentFrame != 0) return targetPoint_;
    CurrentFrame = engine::Time::frameCount;
    VehicleController* v = Vehicle();
    const CameraPreset* p = ActivePreset();
    if (!v || !v->RB())
        targetPoint_ = transform()->position();
    else if (p && p->IsFirstPerson && v->FirstPersonCameraPos)
        targetPoint_ = v->FirstPersonCameraPos->position();
    else
        targetPoint_ = v->transform()->position() + Vector3(0, 0.5f, 0);
    return targetPoint_;
}

void CameraController::Setup() {
    for (auto& p : CameraPresets) p.Init();
    ActivePresetIndex = 0;
    UpdateActiveCamera(true);
}

void CameraController::Start() {
    InitializePlayer::Start();
    if (auto* in = UserControl.get()) {
        // Removed before it is added, so the handler is attached once even if it was there
        // already; twice would skip a preset per key press.
        in->OnChangeViewAction.Remove(this, &CameraController::SetNextCamera);
        in->OnChangeViewAction.Add(this, &CameraController::SetNextCamera);
    }
}

void CameraController::OnDestroy() {
    if (auto* in = UserControl.get()) in->OnChangeViewAction.Remove(this, &CameraController::SetNextCamera);
    if (CarController* car = carController()) {
        // The trailer handler is a lambda with no name to pass to Remove, so it is taken off by
        // its owner.
        car->OnConnectTrailer.RemoveAll(this);
        car->AfterResetVehicleAction.Remove(this, &CameraController::OnResetCar);
    }
}

bool CameraController::Initialize(VehicleController* vehicle) {
    // Done before the base call swaps the vehicle, while the old car can still be reached.
    if (CarController* old = carController()) old->OnConnectTrailer.RemoveAll(this);
    if (InitializePlayer::Initialize(vehicle)) {
        if (CarController* car = carController()) {
            CurrentFrame = 0;
            car->OnConnectTrailer.Add(this, [this] { SoftMoveCamera(); });
            car->AfterResetVehicleAction.Add(this, &CameraController::OnResetCar);
            TargetHorizontalRotation = TargetVerticalRotation = 0;
            if (HorizontalRotation) HorizontalRotation->SetLocalRotation(Quaternion::identity());
            if (VerticalRotation) VerticalRotation->SetLocalRotation(Quaternion::identity());
            transform()->SetPositionAndRotation(TargetPoint(), car->transform()->rotation());
            if (auto* cam = CarVirtualCamera.get()) {
                cam->SetEnabled(true);
                // Kept so that Uninitialize can put back the field of view that LateUpdate
                // changes.
                PreInitializedFOV = cam->fieldOfView;
            }
            const int n = (int)CameraPresets.size();
            // A stored index from another build may point past the presets.
            const int stored = engine::PlayerPrefs::GetInt(PrefKey(), 0);
            ActivePresetIndex = n > 0 ? Mathf::Clamp(stored, 0, n - 1) : -1;
            // A blend left from the previous car would pull the camera away from the pose set on
            // the next line.
            softMove_ = false;
            UpdateActiveCamera(true);
        }
    }
    OnIndexChange(ActivePresetIndex);
    return IsInitialized();
}

void CameraController::Uninitialize() {
    // The car is needed to detach the handlers, so the base Uninitialize comes last.
    if (CarController* car = carController()) {
        car->OnConnectTrailer.RemoveAll(this);
        car->AfterResetVehicleAction.Remove(this, &CameraController::OnResetCar);
    }
    if (auto* cam = CarVirtualCamera.get()) {
        cam->fieldOfView = PreInitializedFOV;
        cam->SetEnabled(false);
    }
    if (auto* main = engine::GameObject::FindWithTag("MainCamera"))
        if (auto* c = main->GetComponent<engine::Camera>()) c->SetEnabled(true);
    softMove_ = false;
    InitializePlayer::Uninitialize();
}

void CameraController::InitVirualCamera(engine::Transform* target) {
    lookAt_ = target;
    if (auto* cam = CarVirtualCamera.get()) cam->SetEnabled(true);
}

// With fast the camera parent jumps to the preset's pose; without it the pose is left to
// SoftMoveCamera.
void CameraController::UpdateActiveCamera(bool fast) {
    const int n = (int)CameraPresets.size();
    if (n == 0) return;
    ActivePresetIndex = Mathf::Clamp(ActivePresetIndex, 0, n - 1);
    const CameraPreset& p = CameraPresets[(size_t)ActivePresetIndex];
    OnIndexChange(ActivePresetIndex);
    // Tied to the place in the list, not to a field of the preset, so reordering the presets
    // changes which one has this off.
    CameraColliderEnabled = ActivePresetIndex != 2;
    VehicleController* v = Vehicle();
    if (p.IsFirstPerson && v && !v->FirstPersonCameraPos) {
        // Skip the interior view on a car without a driver's eye point, but
        // only once round the list: with no usable preset it would never end.
        if (skipped_ + 1 >= n) {
            skipped_ = 0;
            return;
        }
        // SetNextCamera comes back here through SoftMoveCamera, so skipped_ counts nested calls.
        // With three presets, none usable, two skips are made and the third call returns. A preset
        // reached by a skip is approached softly, even when fast was asked for.
        ++skipped_;
        SetNextCamera();
        skipped_ = 0;
        return;
    }
    if (!fast) return;
    if (p.EnableRotation) {
        TargetHorizontalRotation = TargetVerticalRotation = 0;
        if (HorizontalRotation) HorizontalRotation->SetLocalRotation(Quaternion::identity());
        if (VerticalRotation) VerticalRotation->SetLocalRotation(Quaternion::identity());
    }
    if (auto* parent = CameraParentTransform.get()) {
        const float size = CarSize();
        parent->SetLocalPosition(p.GetLocalPosition(size));
        parent->SetLocalRotation(p.GetLocalRotation(size));
    }
}

void CameraController::SetNextCamera() {
    const int n = (int)CameraPresets.size();
    if (n == 0) return;
    ActivePresetIndex = (ActivePresetIndex + 1) % n;
    // First person shifts the yaw node sideways and the other presets do not set its position, so
    // the shift is cleared here or it would stay.
    LimitedHorizontalRotation = 0;
    if (HorizontalRotation) HorizontalRotation->SetLocalPosition(Vector3::zero());
    // Saved for the next Initialize. If this preset is then skipped, the nested call saves the one
    // after it.
    engine::PlayerPrefs::SetInt(PrefKey(), ActivePresetIndex);
    SoftMoveCamera();
}

// Sets the target pose only; StepSoftMove does the moving over the following frames.
void CameraController::SoftMoveCamera() {
    const int before = ActivePresetIndex;
    UpdateActiveCamera(false);
    if (ActivePresetIndex != before) return;  // a skip already started the move of the preset it landed on
    const CameraPreset* p = ActivePreset();
    if (!p || !CameraParentTransform) return;
    const float size = CarSize();
    softTargetPos_ = p->GetLocalPosition(size);
    softTargetRot_ = p->GetLocalRotation(size);
    softMove_ = true;
}

void CameraController::StepSoftMove(float dt) {
    if (!softMove_) return;
    engine::Transform* parent = CameraParentTransform.get();
    if (!parent) {
        softMove_ = false;
        return;
    }
    Vector3 pos = parent->localPosition();
    Quaternion rot = parent->localRotation();
    const Vector3 d = softTargetPos_ - pos;
    // A quaternion and its negative are the same rotation, hence the absolute value.
    const float dot = std::fabs(glm::dot(glm::quat(rot), glm::quat(softTargetRot_)));
    if (Vector3::Dot(d, d) < 1e-10f && dot > 0.999999f) {
        softMove_ = false;
        return;
    }
    // Covers a share of what is left each frame, so the move slows towards its end: at dt = 0.02
    // and speed 5 the share is 0.1. The clamp keeps a long frame from overshooting.
    const float share = Mathf::Clamp01(dt * ChangeCameraSpeed);
    Vector3 next = Vector3::Lerp(pos, softTargetPos_, share);
    // Within a tenth of a millimetre the blend stalls on float precision: land on the pose.
    const Vector3 left = softTargetPos_ - next;
    if (Vector3::Dot(left, left) < 1e-8f) next = softTargetPos_;
    parent->SetLocalPosition(next);
    parent->SetLocalRotation(Quaternion::Slerp(rot, softTargetRot_, share));
}

void CameraController::OnResetCar() {
    transform()->SetPosition(TargetPoint());
    // While the player's own view is still being held, the reset moves the rig but leaves the
    // angles alone.
    if (const CameraPreset* p = ActivePreset(); p && p->EnableRotation && TimerAfterMouseMove <= 0)
        UpdateActiveCamera(true);
}

// Manual input sets the angles and restarts the timer; while the timer runs the angles are held;
// after that they follow the car's motion.
void CameraController::StepTargets(float dt) {
    CarController* car = carController();
    const CameraPreset* p = ActivePreset();
    if (!car || !p) return;
    if (!p->EnableRotation) {
        TargetHorizontalRotation = TargetVerticalRotation = 0;
        return;
    }
    Vector3 v = car->RB() ? car->RB()->velocity() : Vector3::zero();
    v.y = 0;
    const float q = Vector3::Dot(v, v);
    float dx = 0, dy = 0;
    if (auto* in = UserControl.get()) {
        dx = in->ViewDelta().x;
        dy = in->ViewDelta().y;
        ManualRotation = in->ManualCameraRotation();
    }
    if (ManualRotation) {
        // Once the hold has run out, manual turning starts from 0 and not from the automatic
        // angle, which may be 180 in reverse.
        const float yaw = TimerAfterMouseMove > 0 ? TargetHorizontalRotation : 0;
        const float pitch = TimerAfterMouseMove > 0 ? TargetVerticalRotation : 0;
        TargetHorizontalRotation = yaw + dx;
        TargetVerticalRotation = Mathf::Clamp(pitch - dy, p->MinVerticalAngle, p->MaxVerticalAngle);
        TimerAfterMouseMove = DellayAfterMouseMove;
    } else if (TimerAfterMouseMove > 0) {
        // The timer runs down only while the car moves, so a view chosen at a standstill stays.
        if (car->CurrentSpeed() > 1) TimerAfterMouseMove -= dt;
    } else {
        TargetVerticalRotation = 0;
        // q is the squared ground speed, so 0.1 means about 0.32 m/s.
        if (q <= 0.1f || !car->VehicleIsGrounded()) {
            TargetHorizontalRotation = 0;
        } else if (car->CurrentGear() < 0) {
            TargetHorizontalRotation = 180;
            // The first-person yaw is blended as a plain number, so the sign decides which way the
            // head turns: an eye point right of the centre turns to the left.
            if (p->IsFirstPerson && car->FirstPersonCameraPos && car->FirstPersonCameraPos->localPosition().x > 0)
                TargetHorizontalRotation = -180;
        } else if (car->CurrentSpeed() > 1) {
            const float a = car->VelocityAngle(), m = p->AdditionalRotationMultiplier;
            // Up to 90 degrees the view takes the share m of the slip angle, and from 90 to 180 it
            // grows to the full angle. With m = 0.5, an angle of 60 gives 30, 135 gives 67.5 +
            // 67.5 * 0.5 = 101.25, and 180 gives 180.
            TargetHorizontalRotation = a * m + (a - a * m) * Mathf::Clamp01((std::fabs(a) - 90) / 90);
        }
    }
}

namespace {
// Averages the normals under the grounded wheels; a wheel without a linked Wheel counts as level
// ground. With no wheel down, or normals that cancel out, the result is straight up, since a zero
// sum cannot be normalized.
Vector3 MeanGroundNormal(const CarController& car) {
    Vector3 sum(0, 0, 0);
    int count = 0;
    for (const auto& w : car.Wheels) {
        VehicleWheel* vw = w.get();
        if (!vw || !vw->IsGrounded()) continue;
        auto* link = dynamic_cast<WheelDriveLink*>(vw);
        sum = sum + (link && link->wheel ? link->wheel->GetHit().normal : Vector3::up());
        ++count;
    }
    if (count == 0 || Vector3::Dot(sum, sum) < 1e-8f) return Vector3::up();
    return glm::normalize(glm::vec3(sum) / (float)count);
}
}  // namespace

void CameraController::LateUpdate() {
    CarController* car = carController();
    const CameraPreset* p = ActivePreset();
    const float dt = engine::Time::deltaTime;
    if (car && p) {
        // Comes first, because the yaw and pitch below turn towards the angles it sets.
        StepTargets(dt);
        Vector3 v = car->RB() ? car->RB()->velocity() : Vector3::zero();
        const Vector3 flatV(v.x, 0, v.z);
        const float q = Vector3::Dot(flatV, flatV);
        Quaternion target = Quaternion::identity();
        Vector3 heading = car->transform()->forward();
        if (!p->EnableRotation) {
            target = Quaternion::identity();
        } else if (p->IsFirstPerson && car->FirstPersonCameraPos) {
            target = car->FirstPersonCameraPos->rotation();
        } else if (p->OnlyYRotation) {
            Vector3 h(heading.x, 0, heading.z);
            // A car pointing straight up or down has no flat heading; the target then stays
            // identity.
            if (Vector3::Dot(h, h) > 1e-8f) target = Quaternion::LookRotation(h, Vector3::up());
        } else if (!car->VehicleIsGrounded() && car->CurrentSpeed() > 1 && q > 0.1f) {
            // In the air the view follows the flight path. The test on q rules out a vertical
            // fall, where the direction would run parallel to the up vector.
            target = Quaternion::LookRotation(v, Vector3::up());
        } else {
            const Vector3 n = MeanGroundNormal(*car);
            const float theta = Vector3::Angle(n, Vector3::up());
            // Slopes up to 30 degrees leave the horizon level; beyond that the camera leans with
            // the ground, by half at 60 degrees and fully at 90.
            const float t = Mathf::Clamp01((theta - 30) / 60);
            target = Quaternion::LookRotation(heading, Vector3::Lerp(Vector3::up(), n, t));
        }
        transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), target, p->SetRotationSpeed * dt));
        // Unscaled time keeps yaw and pitch at their usual pace when the time scale changes, while
        // the rig's own rotation uses scaled time.
        const float s = engine::Time::unscaledDeltaTime * p->SetRotationSpeed;
        if (auto* yaw = HorizontalRotation.get()) {
            if (p->IsFirstPerson) {
                if (std::fabs(TargetHorizontalRotation) != p->LookingBackLimitAngle)
                    LimitedHorizontalRotation = Mathf::Lerp(
                        LimitedHorizontalRotation,
                        Mathf::Clamp(TargetHorizontalRotation, -p->LookingBackLimitAngle, p->LookingBackLimitAngle),
                        s);
                yaw->SetLocalRotation(Quaternion::AngleAxis(LimitedHorizontalRotation, Vector3::up()));
                // The sideways shift grows with the yaw: with a limit of 120 and an offset of 0.3,
                // a yaw of 60 shifts by 0.15, and a negative yaw shifts the other way.
                yaw->SetLocalPosition(
                    {LimitedHorizontalRotation * p->LookingBackXOffset / p->LookingBackLimitAngle, 0, 0});
            } else {
                yaw->SetLocalRotation(Quaternion::Slerp(
                    yaw->localRotation(), Quaternion::AngleAxis(TargetHorizontalRotation, Vector3::up()), s));
            }
        }
        if (auto* pitch = VerticalRotation.get())
            pitch->SetLocalRotation(Quaternion::Slerp(
                pitch->localRotation(), Quaternion::AngleAxis(TargetVerticalRotation, Vector3::right()), s));
        const float f = Mathf::Clamp01(car->CurrentSpeed() / 100);
        Vector3 pos = TargetPoint();
        // The rig falls back along the heading as speed rises: at a CurrentSpeed of 50 and a
        // multiplier of 2 it sits 1 unit further behind.
        if (p->VelocityMultiplier > 0) pos = pos - heading * (f * p->VelocityMultiplier);
        transform()->SetPosition(pos);
        if (auto* cam = CarVirtualCamera.get()) {
            const float b = car->InBoost ? car->CurrentAcceleration : 0;
            // With a standard view of 60, a boost view of 75, full boost, f = 0.5 and a speed
            // offset of 10, the target is 60 + 15 + 5 = 80.
            const float fov =
                p->StandardFOV + (p->BoostFOV - p->StandardFOV) * Mathf::Clamp01(b) + f * p->SpeedFOVOffset;
            cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, fov, Mathf::Clamp01(p->ChangeFovSpeed * dt));
        }
    }
    // Outside the car check, so a preset change still finishes when there is no car.
    StepSoftMove(dt);
}

}  // namespace VQ
