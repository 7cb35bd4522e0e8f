/*
 * Places, turns and shakes a set of cameras; those derived from CarCam are tied to a car. Their
 * Init overrides call CarCam::Init first, which stores the car and looks up the camera and its
 * noise, and then switch the object on. From there the mouse turns the view, while the follow
 * camera also samples the car in FixedUpdate and uses the result in LateUpdate. A shake is a
 * coroutine that only moves the gains; CameraNoise turns them into rotation.
 */
#include "driving/player/CarCams.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace VQ {
using engine::Input;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {
// fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350 becomes
// -10 and -270 becomes 90.
float Degrees180(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}
}  // namespace

Vector3 CameraNoise::Offset(float phase, float amplitude) {
    // Sines of unrelated rates read as noise and stay smooth.
    auto n = [&](float a, float b, float c) { return 0.6f * std::sin(phase * a + c) + 0.4f * std::sin(phase * b + 2 * c); };
    // The weights in n add up to 1, so amplitude 7 gives at most 0.7 degrees of pitch and yaw and
    // half that of roll.
    const float k = amplitude * 0.1f;
    return {n(7.3f, 13.1f, 0.4f) * k, n(5.9f, 11.7f, 1.9f) * k, n(6.7f, 15.3f, 3.1f) * k * 0.5f};
}

void CameraNoise::LateUpdate() {
    // The phase is summed step by step, so a frequency that changes during a shake alters the pace
    // without a jump in the view.
    phase += engine::Time::deltaTime * FrequencyGain;
    transform()->SetLocalEulerAngles(Offset(phase, AmplitudeGain));
}

void CarCam::Init(ICar* car) {
    if (!cam) {
        cam = GetComponentInChildren<engine::Camera>(true);
        perlin = GetComponentInChildren<CameraNoise>(true);
    }
    car_ = car;
    // car() hands out the raw pointer only while this reference holds, so a car that is not a
    // Behaviour counts as no car.
    carOwner_ = dynamic_cast<engine::Behaviour*>(car);
}

engine::Transform* CarCam::CarTransform() const {
    ICar* c = car();
    return c ? c->GetTransform() : nullptr;
}

void CarCam::Shake() {
    if (!isActiveAndEnabled()) return;
    if (routine_) StopCoroutine(routine_);
    // A stopped routine never reaches the line that clears its flag, so the engine start flag is
    // cleared here; the new routine sets its own.
    isStarting = false;
    routine_ = StartCoroutine(NoiseRoutine(damageAmplitude, damageFrenquency, damageDur, &CarCam::isDamage));
}

void CarCam::StartEngine() {
    if (!isActiveAndEnabled()) return;
    if (routine_) StopCoroutine(routine_);
    isDamage = false;
    routine_ = StartCoroutine(NoiseRoutine(startAmplitude, startFrenquency, startDuration, &CarCam::isStarting));
}

// With the damage defaults the amplitude climbs to 7 in 0.5 s, holds for 0.3 s and falls back to
// 0.5 in another 0.5 s. The first leg starts from the current gains, so a shake that replaces
// another carries on smoothly.
engine::Coroutine CarCam::NoiseRoutine(float amplitude, float frequency, float hold, bool CarCam::*flag) {
    this->*flag = true;
    // Up to the shake in half a second, held, then back to rest in half a second.
    float a0 = perlin ? perlin->AmplitudeGain : defAmplitude, f0 = perlin ? perlin->FrequencyGain : defFrenquency;
    float a1 = amplitude, f1 = frequency;
    for (int leg = 0; leg < 2; ++leg) {
        for (float t = 0; t < 0.5f;) {
            // The cap makes the last step land exactly on the target gains, whatever the frame
            // time.
            t = std::min(0.5f, t + engine::Time::deltaTime);
            if (CameraNoise* p = perlin.get()) {
                p->AmplitudeGain = a0 + (a1 - a0) * (t / 0.5f);
                p->FrequencyGain = f0 + (f1 - f0) * (t / 0.5f);
            }
            if (t < 0.5f) co_await engine::NextFrame();
        }
        if (leg == 0) co_await engine::WaitForSeconds(hold);
        a0 = amplitude, f0 = frequency, a1 = defAmplitude, f1 = defFrenquency;
    }
    this->*flag = false;
}

// --- first person ---

void FPS_Cam::Init(ICar* c) {
    CarCam::Init(c);
    // Update rebuilds the rotation from this sum, so resetting the transform alone would not last.
    velocity = Vector2(0, 0);
    transform()->SetLocalPosition(Vector3::zero());
    transform()->SetLocalRotation(engine::Quaternion::identity());
    gameObject()->SetActive(true);
}

void FPS_Cam::Update() {
    const Vector2 m(Input::GetAxisRaw("Mouse X") * sensitivity, Input::GetAxisRaw("Mouse Y") * sensitivity);
    // Smoothing 1.5 gives a factor of 0.67: a steady input of 3 yields 2 in the first frame and
    // 2.67 in the next. At 1 or below there is no smoothing.
    const float k = Mathf::Clamp01(1 / std::max(smoothing, 0.0001f));
    frameVelocity = Vector2(frameVelocity.x + (m.x - frameVelocity.x) * k, frameVelocity.y + (m.y - frameVelocity.y) * k);
    // This holds angles in degrees, not a speed. Clamping the sum itself lets the view turn back
    // at once after pushing against a limit.
    velocity = Vector2(std::clamp(velocity.x + frameVelocity.x, xMinMax.x, xMinMax.y),
                       std::clamp(velocity.y + frameVelocity.y, yMinMax.x, yMinMax.y));
    transform()->SetLocalEulerAngles({-velocity.y, velocity.x, 0});
}

// --- orbit ---

void OrbitStep(engine::Transform* t, float rotateSpeed, const Vector2& xLimit, float dt) {
    const Vector3 e = t->eulerAngles();
    // The angle must be signed before the clamp: 350 taken as it is would snap to the upper limit
    // of 60 instead of counting as -10.
    const float x = std::clamp(Degrees180(e.x) + Input::GetAxis("Mouse Y") * rotateSpeed * dt, xLimit.x, xLimit.y);
    const float y = e.y - Input::GetAxis("Mouse X") * rotateSpeed * dt;
    t->SetEulerAngles({x, y, 0});
}

void TPSCam_Rotatable::Init(ICar* c) {
    CarCam::Init(c);
    transform()->SetLocalPosition(offest);
    transform()->SetLocalEulerAngles(defRotation);
    // Zoom is a local z behind the pivot, hence negative: defZoom 6 starts at -6, between the far
    // limit -12 and the near limit -3.
    curZoom = -defZoom;
    if (zoomCam) zoomCam->SetLocalPosition({0, 0, curZoom});
    gameObject()->SetActive(true);
}

void TPSCam_Rotatable::LateUpdate() {
    const float dt = engine::Time::deltaTime;
    OrbitStep(transform(), rotateSpeed, xLimit, dt);
    curZoom = std::clamp(curZoom + Input::GetAxis("Mouse ScrollWheel") * zoomSpeed * dt, zoomLimit.x, zoomLimit.y);
    if (zoomCam) zoomCam->SetLocalPosition({0, 0, curZoom});
}

void TPS_Cam::OnEnable() {
    transform()->SetLocalEulerAngles(defRotation);
    curZoom = -defZoom;
    if (zoomCam) zoomCam->SetLocalPosition({0, 0, curZoom});
}

void TPS_Cam::LateUpdate() { OrbitStep(transform(), rotateSpeed, xLimit, engine::Time::deltaTime); }

// --- follow ---

void NewCameraFollowPlayer::Init(ICar* c) {
    CarCam::Init(c);
    gameObject()->SetActive(true);
}

void NewCameraFollowPlayer::Close() { gameObject()->SetActive(false); }

void NewCameraFollowPlayer::LateUpdate() {
    engine::Transform* target = CarTransform();
    if (!target) return;
    const float dt = engine::Time::deltaTime;
    isClick = Input::GetMouseButton(0);
    if (isClick) rotationVector.y += Input::GetAxis("Mouse X") * rotateSpeed * dt;
    engine::Transform* t = transform();
    const float d = t->eulerAngles().y;
    // Wrapping the difference takes the short way round: from 350 to 10 it turns by 20, not by
    // -340. The clamped factor keeps a long frame from overshooting.
    const float yaw = d + Degrees180(rotationVector.y - d) * Mathf::Clamp01(rotationDamping * dt);
    const Vector3 at = target->position();
    const float y = t->position().y;
    const float h = y + (at.y + offest.y + height - y) * Mathf::Clamp01(heightDamping * dt);
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
    const Vector3 back = turn * Vector3::back();
    const Vector3 look = at + offest;
    // Pull in in front of a wall between the car and the wanted spot.
    Vector3 wanted = at + back * distance;
    wanted.y = h;
    wanted = wanted + Vector3(offest.x, 0, offest.z);
    const Vector3 from = at + Vector3::up();
    const Vector3 ray = wanted - from;
    float want = distance;
    engine::RaycastHit hit;
    // A hit at 4 m asks for 3.5 m, which keeps the camera off the wall; the length check avoids
    // normalizing a ray of almost no length.
    if (ray.sqrMagnitude() > 1e-6f && engine::Physics::Raycast(from, ray.normalized(), hit, ray.magnitude(), layer))
        want = std::max(0.0f, hit.distance - 0.5f);
    currentDistance += (want - currentDistance) * Mathf::Clamp01(hitCamSpeed * dt);
    Vector3 pos = look + back * currentDistance;
    // The eased height replaces the look point's height, so bumps in the car's path reach the
    // camera softened.
    pos.y = h;
    t->SetPosition(pos);
    t->LookAt(look);
}

void NewCameraFollowPlayer::FixedUpdate() {
    ICar* c = car();
    engine::Transform* target = CarTransform();
    if (!c || !target) return;
    engine::Rigidbody* rb = c->Rigidbody();
    if (!rb) rb = target->gameObject()->GetComponent<engine::Rigidbody>();
    const Vector3 v = rb ? rb->velocity() : Vector3::zero();
    // While the button is held the heading belongs to the drag in LateUpdate; on release it
    // returns to the car's.
    if (!Input::GetMouseButton(0)) {
        rotationVector.y = target->eulerAngles().y;
        // In reverse the camera swings round to face the direction of travel; the 0.1 margin stops
        // it flipping when the car is almost still.
        if (Vector3::Dot(v, target->forward()) < -0.1f) rotationVector.y += 180;
    }
    // At a speed of 20 the defaults give 60 + 20 * 0.5 = 70 degrees, and from 60 upwards the view
    // stays at 90.
    if (cam) cam->fieldOfView = defaultFOV + std::clamp(v.magnitude(), -maxFOV, maxFOV) * zoomRatio;
}

}  // namespace VQ
