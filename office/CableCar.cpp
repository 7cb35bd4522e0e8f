/*
 * Drives the cable car as a state machine stepped in Update, with one clock that restarts at each
 * change of phase. A car entering the zone starts a wait; after it the car is boarded, parented to
 * the hinge, carried along the stored points and released. The carriage then watches the car's
 * distance, and once it is far enough runs the reversed points empty and resets itself. The
 * trigger callbacks only note the car in the zone and start or stop the wait, so a new passenger
 * is accepted just in the waiting phase. A small swing component moves the hinge during the ride.
 */
#include "office/CableCar.h"
#include "office/YardProps.h"

#include <algorithm>
#include <cmath>

#include "base/hub/UIEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/VehicleLink.h"
#include "driving/vehicle/CarController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace {

// The car a collider in the zone stands for: a car's own trigger, or its solid body.
ICar* ZoneCar(engine::Collider* other) { return CarOfCollider(other); }

// Raised with true as the loaded carriage sets off and with false as it starts back.
void RaiseCableCar(bool away) {
    if (EventManager::UIEvents.OnCableCarSystem.IsSet()) EventManager::UIEvents.OnCableCarSystem.Invoke(away);
}

engine::Vector3 Normalised(const engine::Vector3& v) {
    const float m = v.magnitude();
    // A vector too short to have a direction gives zero, which drops its term from the swing
    // instead of dividing by almost nothing.
    return m < 0.00001f ? engine::Vector3::zero() : v / m;
}

// The point at k (0..1) of a polyline's length.
engine::Vector3 AlongPath(const std::vector<engine::Vector3>& path, float k) {
    if (path.empty()) return engine::Vector3::zero();
    if (path.size() == 1) return path.front();
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) total += engine::Vector3::Distance(path[i], path[i - 1]);
    // The clamp catches the last frame of a trip, where elapsed time passes the trip's length.
    // `want` is then used up piece by piece: for points at 0, 10 and 30 on a line and k = 0.5 it
    // starts at 15, is 5 after the first piece, and 5 / 20 of the second piece gives 15.
    float want = std::clamp(k, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float len = engine::Vector3::Distance(path[i], path[i - 1]);
        if (want <= len && len > 0.0f) return path[i - 1] + (path[i] - path[i - 1]) * (want / len);
        want -= len;
    }
    return path.back();
}

}  // namespace

// ---- MoveSinCos ----

void MoveSinCos::Start() {
    _initialRot = transform()->eulerAngles();
    startTime_ = engine::Time::time;
}

// Only the x part of each normalised direction counts, as a share of that term's amplitude: a
// direction of (3, 0, 4) passes on 0.6 of it.
float MoveSinCos::AngleAt(float t) const {
    return _initialRot.x + sinAmplitude * Normalised(sinDirection).x * std::sin(t * sinSpeed + sinOffset) +
           cosAmplitude * Normalised(cosDirection).x * std::cos(t * cosSpeed + cosOffset);
}

void MoveSinCos::Update() {
    // y and z are read anew each frame, so turns about those axes made elsewhere are kept.
    const engine::Vector3 now = transform()->eulerAngles();
    transform()->SetEulerAngles({AngleAt(engine::Time::time - startTime_), now.y, now.z});
}

// ---- CarTransporter ----

void CarTransporter::Start() {
    if (carTransporterHinge) moveSinCos = carTransporterHinge->gameObject()->GetComponent<MoveSinCos>();
    if (moveSinCos) moveSinCos->SetEnabled(false);
    // World positions are copied once here, so points moved or collected later do not change the
    // route. Empty entries are skipped, which can make this list shorter than pathList.
    pathPosList.clear();
    for (auto& p : pathList)
        if (p) pathPosList.push_back(p->position());
    pathPosReverse.assign(pathPosList.rbegin(), pathPosList.rend());
    if (carTransporter) {
        carTransporterStartPos = carTransporter->position();
        carTransporterStartRot = carTransporter->rotation();
    }
    if (rotaterTransform) rotaterStartRot = rotaterTransform->localRotation();
}

float CarTransporter::TripSeconds() const {
    // The time depends on the number of points, not on the distance between them: at speed 25 with
    // 10 points it is 5 / 25 * 2 * 10 = 4 seconds. A speed of zero or less gives 0, and the
    // carriage then jumps to the end.
    return targetMoveSpeed > 0.0f ? 5.0f / targetMoveSpeed * 2.0f * (float)pathPosList.size() : 0.0f;
}

void CarTransporter::GetPoints() {
    pathList.clear();
    if (!pointsParent) return;
    for (int i = 0; i < pointsParent->childCount(); ++i) pathList.emplace_back(pointsParent->GetChild(i));
}

void CarTransporter::SetName() {
    for (int i = 0; i < (int)pathList.size(); ++i)
        if (pathList[(size_t)i]) pathList[(size_t)i]->gameObject()->name = "Point" + std::to_string(i);
}

void CarTransporter::OnTriggerEnter(engine::Collider* other) {
    ICar* entering = ZoneCar(other);
    if (!entering) return;
    // Kept while the carriage is away too: a car waiting in the zone is taken once it is home.
    zoneCar = entering;
    if (isTriggerCar || phase != Phase::Waiting) return;
    transporterTimerActive = true;
    transporterTimer = 0.0f;
}

void CarTransporter::OnTriggerExit(engine::Collider* other) {
    ICar* leaving = ZoneCar(other);
    if (!leaving) return;
    // Compared first, so that a car leaving does not wipe the record of another that came in after
    // it.
    if (leaving == zoneCar.get()) zoneCar = nullptr;
    transporterTimerActive = false;
    transporterTimer = 0.0f;
}

void CarTransporter::Update() {
    const float dt = engine::Time::deltaTime;
    if (transporterTimerActive) {
        transporterTimer += dt;
        // With the two boarding steps that follow, a car stands for about 1.5 + 0.5 + 0.5 = 2.5
        // seconds before the carriage moves.
        if (transporterTimer > kLoadingWait) {
            transporterTimerActive = false;
            transporterTimer = 0.0f;
            Board();
        }
    }
    // Each phase change sets this back to 0, so the cases below measure time within their own
    // phase.
    phaseTime_ += dt;
    switch (phase) {
        case Phase::Waiting:
            break;
        case Phase::Boarding:
            if (!car) {
                Home();  // the car went before it was locked on
            } else if (phaseTime_ >= kBoardStep) {
                Lock();
            }
            break;
        case Phase::Locked:
            if (phaseTime_ >= kBoardStep) Depart();
            break;
        case Phase::Travelling: {
            const float trip = TripSeconds();
            // A trip of no length is placed at its end at once, which also avoids dividing by
            // zero; the check below then ends it in the same frame.
            PlaceOnPath(pathPosList, trip > 0.0f ? phaseTime_ / trip : 1.0f);
            if (phaseTime_ >= trip) Arrive();
            break;
        }
        case Phase::Arrived:
            if (phaseTime_ >= kArrivalSettle) Release();
            break;
        case Phase::Watching:
            watchTime_ += dt;
            if (watchTime_ >= kWatchEvery) {
                watchTime_ = 0.0f;
                // A car destroyed meanwhile is as good as gone.
                if (!car || !carTransporter ||
                    engine::Vector3::Distance(car->GetTransform()->position(), carTransporter->position()) >= kAwayDistance)
                    Return();
            }
            break;
        case Phase::Returning: {
            const float trip = TripSeconds();
            PlaceOnPath(pathPosReverse, trip > 0.0f ? phaseTime_ / trip : 1.0f);
            if (phaseTime_ >= trip) Home();
            break;
        }
    }
    // The car rides at the place it was locked on, under the hinge.
    if (isMoveActive && car && carTransporterHinge)
        car->GetTransform()->SetPosition(carTransporterHinge->TransformPoint(enterCarFirstPos));
}

void CarTransporter::PlaceOnPath(const std::vector<engine::Vector3>& path, float k) {
    if (!carTransporter || path.empty()) return;
    const engine::Vector3 at = AlongPath(path, k);
    carTransporter->SetPosition(at);
    // Looks 1% of the route further on. At the very end both points coincide, so the length check
    // below fails and the last heading stays.
    engine::Vector3 ahead = AlongPath(path, std::min(1.0f, k + 0.01f)) - at;
    ahead.y = 0.0f;  // upright, only the heading follows the line
    if (ahead.sqrMagnitude() > 1e-8f) carTransporter->SetRotation(engine::Quaternion::LookRotation(ahead));
}

void CarTransporter::Board() {
    ICar* boarding = zoneCar.get();
    // The car may have gone during the wait; the carriage then simply stays in the waiting phase.
    if (!boarding) return;
    car = boarding;
    if (ICarController* controller = boarding->CarController()) controller->StopEngine();
    if (transporterAnim) transporterAnim->SetInteger("TransporterId", 1);
    isTriggerCar = true;  // no other car boards from here on
    phase = Phase::Boarding;
    phaseTime_ = 0.0f;
}

void CarTransporter::Lock() {
    engine::Transform* t = car->GetTransform();
    if (carTransporterHinge) {
        t->SetParent(carTransporterHinge.get(), true);
        // Taken in the hinge's own space, so Update can put the car back on the same spot however
        // the hinge swings or travels.
        enterCarFirstPos = carTransporterHinge->InverseTransformPoint(t->position());
    }
    if (::CarSettings* settings = car->CarSettings()) settings->SetKinematicWithDelay(true, 0.0f);
    phase = Phase::Locked;
    phaseTime_ = 0.0f;
}

void CarTransporter::Depart() {
    // From here Update sets the car's position each frame, until Release clears the flag.
    isMoveActive = true;
    if (moveSinCos) moveSinCos->SetEnabled(true);
    RaiseCableCar(true);
    phase = Phase::Travelling;
    phaseTime_ = 0.0f;
}

void CarTransporter::Arrive() {
    if (rotaterTransform && !pathList.empty() && pathList.back())
        engine::Tweens::LocalRotate(rotaterTransform.get(), pathList.back()->eulerAngles(), kArrivalTurn);
    phase = Phase::Arrived;
    phaseTime_ = 0.0f;
}

void CarTransporter::Release() {
    if (transporterAnim) transporterAnim->SetInteger("TransporterId", 2);
    isMoveActive = false;
    if (car) {
        // Detached with its world position kept, and before the hinge is levelled below, so that
        // turn does not drag the car along.
        car->GetTransform()->SetParent(nullptr, true);
        if (::CarSettings* settings = car->CarSettings()) settings->SetKinematicWithDelay(false, kReleaseDelay);
        if (auto* controller = dynamic_cast<VQ::CarController*>(car->CarController())) controller->StartEngine();
    }
    if (moveSinCos) moveSinCos->SetEnabled(false);
    if (carTransporterHinge) engine::Tweens::LocalRotate(carTransporterHinge.get(), engine::Vector3::zero(), kHingeBack);
    phase = Phase::Watching;
    phaseTime_ = 0.0f;
    // Filled up in advance so that the first distance check comes with the first watching frame,
    // not three seconds later.
    watchTime_ = kWatchEvery;  // the first look is at once
}

void CarTransporter::Return() {
    RaiseCableCar(false);
    phase = Phase::Returning;
    phaseTime_ = 0.0f;
}

// Ends the way back, and also a boarding whose car vanished before it was locked on. Clearing
// isTriggerCar and returning to the waiting phase lets the next car start its wait.
void CarTransporter::Home() {
    if (rotaterTransform) engine::Tweens::LocalRotate(rotaterTransform.get(), rotaterStartRot, kBackTurn);
    if (carTransporter) carTransporter->SetPositionAndRotation(carTransporterStartPos, carTransporterStartRot);
    isTriggerCar = false;
    isMoveActive = false;
    car = nullptr;
    phase = Phase::Waiting;
    phaseTime_ = 0.0f;
    // A car that drove in while the carriage was away gets no new entry to start its wait.
    if (zoneCar && zoneCar->GetTransform() && zoneCar->GetTransform()->gameObject()->activeInHierarchy()) {
        transporterTimerActive = true;
        transporterTimer = 0.0f;
    }
}
