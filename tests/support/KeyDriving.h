#pragma once
// A driver's hands on the keys for the tests that run the town in the test
// process: follow a line of points, brake to a stop, say where the car is.
// The steering itself is the scripted runs' key driver.
#include <functional>
#include <string>
#include <vector>

#include "driving/vehicle/CarController.h"
#include "engine/input/Input.h"
#include "scenes/KeyDriver.h"
#include "support/PlayedInput.h"

namespace carlot::test {

using scenekit::DrivePoint;

// Follows `route` on the keys until within `reach` m of its last point (or
// until `done` says so); false when `maxFrames` pass first. The keys stay as
// they were in the last frame: Brake() stops the car.
inline bool DriveAlong(VQ::CarController* v, std::vector<DrivePoint> route, float reach, int maxFrames = 60 * 40,
                       const std::function<bool()>& done = {}) {
    scenekit::KeyDriver driver(v, std::move(route), reach);
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done && done()) return true;
        if (driver.Step(1.0f / 60.0f) == scenekit::KeyDriver::Result::Arrived) return true;
        PlayFrames(1);
    }
    return false;
}

// Steers with the keys towards `to` at about `want` m/s until within `reach`
// m (or until `done` says so); false when `maxFrames` pass first.
inline bool DriveTo(VQ::CarController* v, engine::Vector3 to, float want, float reach, int maxFrames = 60 * 40,
                    const std::function<bool()>& done = {}) {
    return DriveAlong(v, {{to, want}}, reach, maxFrames, done);
}

// Lets go of the throttle and the wheel and holds the brake until the car
// stands (in reverse the brake is the other pedal).
inline void Brake(VQ::CarController* v) {
    using engine::Key;
    scenekit::KeyDriver::Release();
    const Key brake = v->CurrentGear() < 0 ? Key::W : Key::S;
    engine::Input::InjectKey(brake, true);
    for (int i = 0; i < 60 * 10 && v->CurrentSpeed() > 0.2f; ++i) PlayFrames(1);
    engine::Input::InjectKey(brake, false);
    PlayFrames(20);
}

inline std::string Where(VQ::CarController* v) {
    const engine::Vector3 p = v->transform()->position();
    return std::to_string(p.x) + ", " + std::to_string(p.z);
}

}  // namespace carlot::test
