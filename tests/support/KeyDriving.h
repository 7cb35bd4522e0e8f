#pragma once
// A driver's hands on the keys for the tests that run the town in the test
// process: steer towards a point, brake to a stop, say where the car is.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "driving/vehicle/CarController.h"
#include "engine/input/Input.h"
#include "support/PlayedInput.h"

namespace carlot::test {

// Steers with the keys towards `to` at about `want` m/s until within `reach`
// m (or until `done` says so); false when `maxFrames` pass first.
inline bool DriveTo(VQ::CarController* v, engine::Vector3 to, float want, float reach, int maxFrames = 60 * 40,
                    const std::function<bool()>& done = {}) {
    using engine::Key;
    const auto hold = [](Key k, bool down) { engine::Input::InjectKey(k, down); };
    for (int frame = 0; frame < maxFrames; ++frame) {
        const engine::Vector3 p = v->transform()->position();
        engine::Vector3 d = to - p;
        d.y = 0;
        if (std::hypot(d.x, d.z) < reach || (done && done())) return true;
        engine::Vector3 f = v->transform()->forward();
        f.y = 0;
        const float angle = engine::Vector3::SignedAngle(f, d, engine::Vector3::up());
        hold(Key::D, angle > 4);
        hold(Key::A, angle < -4);
        const float speed = v->CurrentSpeed();
        const float w = std::fabs(angle) > 35 ? std::min(want, 4.0f) : want;
        hold(Key::W, speed < w);
        hold(Key::S, speed > w + 2);
        PlayFrames(1);
    }
    return false;
}

// Lets go of the throttle and the wheel and holds the brake until the car stands.
inline void Brake(VQ::CarController* v) {
    using engine::Key;
    for (Key k : {Key::W, Key::A, Key::D}) engine::Input::InjectKey(k, false);
    engine::Input::InjectKey(Key::S, true);
    for (int i = 0; i < 60 * 10 && v->CurrentSpeed() > 0.2f; ++i) PlayFrames(1);
    engine::Input::InjectKey(Key::S, false);
    PlayFrames(20);
}

inline std::string Where(VQ::CarController* v) {
    const engine::Vector3 p = v->transform()->position();
    return std::to_string(p.x) + ", " + std::to_string(p.z);
}

}  // namespace carlot::test
