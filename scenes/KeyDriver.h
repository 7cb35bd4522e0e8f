#pragma once
// A driver on the keys for the scripted runs and the played tests. Every
// frame it looks at where the car is and where its nose points, and presses
// W, S, A and D to follow a line of points: it steers for a spot a little
// ahead on the line rather than for the next point itself, so a car pushed
// or late off the line comes back onto it instead of circling a point it
// cannot turn into. A point behind the car, or one inside its turning circle,
// is met by backing round; so is a car that crawls against something.
#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace VQ {
class CarController;
}

namespace scenekit {

struct DrivePoint {
    engine::Vector3 at;
    float speed;  // m/s wanted on the way to this point
};

class KeyDriver {
public:
    enum class Result { Driving, Arrived };

    // Follows `route` from where the car stands; done within `reach` m of its last point.
    KeyDriver(VQ::CarController* car, std::vector<DrivePoint> route, float reach);

    // One frame: reads the car and sets the keys for it.
    Result Step(float dt);
    // Lets go of all four keys.
    static void Release();
    // The point being driven to (0-based) and the car's place, for messages.
    std::size_t Leg() const { return leg_; }
    std::string Where() const;

    static constexpr float kPassReach = 3.0f;    // m: a point on the way counts as passed this near
    static constexpr float kTurnRadius = 5.5f;   // m: about the tightest circle a car turns on full lock
    static constexpr float kStuckAfter = 1.5f;   // s with the throttle down and no headway
    static constexpr float kBackingFor = 2.5f;   // s of backing off what the car crawls against
    static constexpr float kBackingSpeed = 2.5f; // m/s: backing faster carries the car past the turn

private:
    engine::Vector3 Target(const engine::Vector3& p, float lookAhead) const;
    engine::Vector3 LegStart() const;

    VQ::CarController* car_;
    std::vector<DrivePoint> route_;
    float reach_;
    std::size_t leg_ = 0;
    engine::Vector3 start_, last_, lastForward_;
    bool first_ = true;
    float elapsed_ = 0;   // s driven
    float crawling_ = 0;  // s with the throttle down and hardly moving
    float backing_ = 0;   // s left of backing round
    bool backLeft_ = false;
    bool stuck_ = false;  // backing off an obstacle: for its whole time, whatever the angle
};

}  // namespace scenekit
