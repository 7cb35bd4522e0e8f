#include "scenes/KeyDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "driving/vehicle/CarController.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Key;
using engine::Vector3;

namespace scenekit {

namespace {

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

float Length(const Vector3& v) { return std::hypot(v.x, v.z); }

}  // namespace

KeyDriver::KeyDriver(VQ::CarController* car, std::vector<DrivePoint> route, float reach)
    : car_(car), route_(std::move(route)), reach_(reach) {
    if (car_) start_ = last_ = Flat(car_->transform()->position());
    if (car_) lastForward_ = Flat(car_->transform()->forward());
    for (DrivePoint& p : route_) p.at = Flat(p.at);
}

Vector3 KeyDriver::LegStart() const { return leg_ == 0 ? start_ : route_[leg_ - 1].at; }

// The spot `lookAhead` m on along the line from the car's place beside it.
Vector3 KeyDriver::Target(const Vector3& p, float lookAhead) const {
    const Vector3 a = LegStart(), b = route_[leg_].at;
    const Vector3 seg = b - a;
    const float len = Length(seg);
    Vector3 at = b;
    if (len > 0.01f) {
        const float t = std::clamp(Vector3::Dot(p - a, seg) / (len * len), 0.0f, 1.0f);
        at = a + seg * t;
    }
    float left = lookAhead;
    for (std::size_t i = leg_; i < route_.size(); ++i) {
        const Vector3 d = route_[i].at - at;
        const float n = Length(d);
        if (n >= left) return at + d * (left / n);
        left -= n;
        at = route_[i].at;
    }
    return at;
}

KeyDriver::Result KeyDriver::Step(float dt) {
    if (!car_ || route_.empty()) return Result::Arrived;
    const Vector3 p = Flat(car_->transform()->position());
    // Points on the way are passed when near, or once the car is level with them.
    while (leg_ + 1 < route_.size()) {
        const Vector3 a = LegStart(), b = route_[leg_].at;
        const Vector3 seg = b - a;
        const float len2 = Vector3::Dot(seg, seg);
        const bool beyond = len2 > 1e-4f && Vector3::Dot(p - a, seg) / len2 > 1.0f;
        if (Length(b - p) >= kPassReach && !beyond) break;
        ++leg_;
    }
    const Vector3 goal = route_.back().at;
    const float toGoal = Length(goal - p);
    if (leg_ + 1 == route_.size() && toGoal < reach_) return Result::Arrived;

    Vector3 f = Flat(car_->transform()->forward());
    if (Length(f) < 1e-4f) f = lastForward_;
    const float speed = car_->CurrentSpeed();
    // Speed along the nose (negative backwards), from the last frame's move.
    const float along = !first_ && dt > 0 ? Vector3::Dot(p - last_, f.normalized()) / dt : 0.0f;
    const float yawRate = !first_ && dt > 0 ? Vector3::SignedAngle(lastForward_, f, Vector3::up()) / dt : 0.0f;
    first_ = false;
    last_ = p;
    lastForward_ = f;

    const Vector3 target = Target(p, std::clamp(speed * 0.8f, 3.0f, 8.0f));
    const bool atGoal = Length(target - goal) < 0.01f;  // steering for the last point itself
    const Vector3 to = target - p;
    const float dist = Length(to);
    const float angle = dist > 1e-3f ? Vector3::SignedAngle(f, to, Vector3::up()) : 0.0f;
    // The last point lies inside the circle the car turns on: driving on only circles it.
    const float s = std::sin(std::fabs(angle) * 0.0174533f);
    const bool inCircle = atGoal && std::fabs(angle) > 30 && dist < 2.0f * kTurnRadius * s * 0.9f;

    if (backing_ <= 0 && (std::fabs(angle) > 100 || inCircle || crawling_ > kStuckAfter)) {
        backLeft_ = angle > 0;  // the wheels turned away, so the nose swings towards it
        stuck_ = crawling_ > kStuckAfter;
        backing_ = stuck_ ? kBackingFor : 3.0f;
        crawling_ = 0;
    }
    if (backing_ > 0) {
        backing_ -= dt;
        if (!stuck_ && std::fabs(angle) < (atGoal ? 20.0f : 45.0f)) backing_ = 0;  // the nose is round
        Input::InjectKey(Key::W, false);
        Input::InjectKey(Key::S, along > -kBackingSpeed);
        Input::InjectKey(Key::A, backLeft_);
        Input::InjectKey(Key::D, !backLeft_);
        return Result::Driving;
    }

    // Where the nose will point a little later: steering on that damps the weave.
    const float steer = along > 0.5f ? angle - yawRate * 0.12f : angle;
    Input::InjectKey(Key::D, steer > 3);
    Input::InjectKey(Key::A, steer < -3);
    const float wanted = route_[leg_].speed;
    const float want = std::fabs(angle) > 35 ? std::min(wanted, 4.0f) : wanted;
    // Still rolling backwards from a turn: W brakes it first.
    const bool gas = speed < want || along < -0.3f;
    Input::InjectKey(Key::W, gas);
    Input::InjectKey(Key::S, speed > want + 2 && along >= 0);
    // The first moments of a start from standstill are no crawl.
    elapsed_ += dt;
    crawling_ = gas && speed < 0.4f && elapsed_ > kStuckAfter ? crawling_ + dt : 0.0f;
    return Result::Driving;
}

void KeyDriver::Release() {
    for (Key k : {Key::W, Key::A, Key::S, Key::D}) Input::InjectKey(k, false);
}

std::string KeyDriver::Where() const {
    if (!car_) return "no car";
    const Vector3 p = car_->transform()->position();
    std::string out = std::to_string(p.x) + ", " + std::to_string(p.z);
    if (leg_ < route_.size())
        out += " on the way to point " + std::to_string(leg_) + " (" + std::to_string(route_[leg_].at.x) + ", " +
               std::to_string(route_[leg_].at.z) + ")";
    return out;
}

}  // namespace scenekit
