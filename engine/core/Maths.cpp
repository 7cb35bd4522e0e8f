/*
 * Implements the vector, rotation, colour and scalar helpers whose bodies are not inline in the
 * header. Most take plain values and return a result; the SmoothDamp pair also updates a velocity
 * that the caller keeps between steps. Degenerate input such as a zero-length axis mostly gets a
 * fixed answer (zero, identity or the input) before a division could produce NaN. Euler and
 * eulerAngles form a pair and must keep the same rotation order.
 */
#include "engine/core/Maths.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(glm::vec2(*this) / m) : Vector2();
}
Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return glm::mix(glm::vec2(a), glm::vec2(b), Mathf::Clamp01(t));
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return glm::mix(glm::vec3(a), glm::vec3(b), Mathf::Clamp01(t));
}
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    glm::vec3 d = glm::vec3(target) - glm::vec3(current);
    float dist = glm::length(d);
    // The zero test also covers a negative maxDelta, where d / dist would otherwise divide by
    // zero. With a negative maxDelta and some distance left, the point moves away from the target.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return glm::vec3(current) + d / dist * maxDelta;
}
Vector3 Vector3::Project(const Vector3& v, const Vector3& n) {
    float sq = Dot(n, n);
    if (sq < 1e-12f) return Vector3();
    // Dividing by the squared length means n need not be a unit vector: v (3,4,0) on n (0,2,0)
    // gives 8 / 4 = 2, so (0,4,0).
    return glm::vec3(n) * (Dot(v, n) / sq);
}
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) { return glm::vec3(v) - glm::vec3(Project(v, n)); }
float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // The cross product's side relative to axis gives the sign: right to up is +90 about forward
    // and -90 about back. A zero dot product counts as positive.
    float s = Dot(axis, Cross(from, to));
    return s < 0 ? -a : a;
}
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float m = v.magnitude();
    // (3,4,0) limited to 2 is scaled by 2 / 5 and becomes (1.2,1.6,0).
    if (m > maxLength && m > 0) return glm::vec3(v) * (maxLength / m);
    return v;
}
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    Vector3 out;
    // Each axis runs on its own, so maxSpeed bounds every component separately and not the length
    // of the motion.
    for (int i = 0; i < 3; ++i) out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: Z, then X, then Y. eulerAngles relies on this order.
    return qy * qx * qz;
}
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    glm::vec3 a = glm::vec3(axis);
    float l = glm::length(a);
    if (l < 1e-9f) return Quaternion();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, a / l);
}
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    glm::vec3 f = glm::vec3(forward);
    if (glm::length(f) < 1e-9f) return Quaternion();
    f = glm::normalize(f);
    // Crossing up with forward in this order gives +X for up +Y and forward +Z, matching the
    // header's axes.
    glm::vec3 r = glm::cross(glm::vec3(up), f);
    if (glm::length(r) < 1e-9f) {
        // forward parallel to up: pick any perpendicular right axis
        r = glm::cross(glm::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::quat_cast(m);
}
Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    // Neither vector may be zero, since glm::normalize does not check for it.
    glm::vec3 a = glm::normalize(glm::vec3(from)), b = glm::normalize(glm::vec3(to));
    float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return Quaternion();
    // Opposite vectors have a zero cross product, so any axis perpendicular to a serves for the
    // half turn; Y replaces X when a lies along X.
    if (d <= -1.0f + 1e-6f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    glm::vec3 axis = glm::cross(a, b);
    // s is twice the cosine of half the angle, which avoids acos and sin. At 90 degrees d is 0 and
    // s about 1.414, so w is 0.707 and the axis part 1 / 1.414 = 0.707.
    float s = std::sqrt((1.0f + d) * 2.0f);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}
Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(glm::quat(a), glm::quat(b), Mathf::Clamp01(t));
}
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    glm::quat qb = b;
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc. glm::slerp
    // does this itself.
    if (glm::dot(glm::quat(a), qb) < 0) qb = -qb;
    return glm::normalize(glm::lerp(glm::quat(a), qb, Mathf::Clamp01(t)));
}
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(glm::quat(a), glm::quat(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences below about
    // 0.16 degrees read as 0, and RotateTowards then returns its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(glm::quat(from), glm::quat(to), std::min(1.0f, maxDegrees / angle));
}
Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz, so R = Ry Rx Rz.
    glm::mat3 m = glm::mat3_cast(glm::quat(*this));
    // m[col][row]
    float sx = -m[2][1];
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Past about 89.2 degrees of pitch, Y and Z turn about nearly the same axis and cannot be told
    // apart. The other branch puts the whole turn into Y: Euler(90, 30, 10) reads back as roughly
    // (90, 20, 0).
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
        if (r >= 360.0f) r -= 360.0f;
        return r;
    };
    return Vector3(wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg));
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10, Repeat(-340, 360) is 20; from 10 to 350 it is 340, which becomes -20. An
    // exact half turn stays +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float Mathf::LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Clamp01(t);
}
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The goal is current + d, not target, so the step takes the short way: 350 towards 10 by 15
    // gives 365. The result is not wrapped.
    return MoveTowards(current, current + d, maxDelta);
}
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides agree when the step has passed the real target, or lands on it from above; the
    // value then snaps to it and the velocity becomes 0.
    if ((original - current > 0.0f) == (output > original)) {
        output = original;
        velocity = deltaTime > 0 ? (output - original) / deltaTime : 0.0f;
    }
    return output;
}
float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 5 stays 5 in the 6-long cycle and folds back to 3 - 2 = 1.
    return length - std::fabs(t - length);
}
bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, 0.001 around 1000. The Epsilon term keeps it above
    // zero, so that 0 equals 0 under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
int Mathf::RoundToInt(float f) { return (int)std::nearbyint(f); }  // default FE_TONEAREST: half to even
float Mathf::Round(float f) { return std::nearbyint(f); }

glm::mat4 TRS(const Vector3& p, const Quaternion& r, const Vector3& s) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p));
    // Each factor is added on the right, so a point is scaled first, then rotated, then moved: 3
    // on X with scale 2 and offset 1 lands at 7.
    m = m * glm::mat4_cast(glm::quat(r));
    return glm::scale(m, glm::vec3(s));
}

}  // namespace engine
