/*
 * Gives the engine value types for vectors, rotations and colours, plus a set of scalar functions.
 * The vector and quaternion types derive from their glm counterparts and convert back from them,
 * so a glm expression can be returned or assigned as an engine type. Short operations are inline
 * here and the longer ones sit in the source file. Interpolations clamp their factor to 0..1
 * unless the name says Unclamped, and angles at this interface are in degrees.
 */
#pragma once
// Vector, rotation and colour maths on glm with the game's conventions:
// Y up, +Z forward, +X right (left-handed), Euler angles in degrees applied
// Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {

struct Vector2 : glm::vec2 {
    using glm::vec2::vec2;
    // glm's own default constructor normally leaves components unset; this one guarantees zeros.
    // Vector3 and Vector4 do the same.
    Vector2() : glm::vec2(0.0f) {}
    // Deliberately not explicit: glm operators return glm::vec2, and this turns their result back
    // into a Vector2.
    Vector2(const glm::vec2& v) : glm::vec2(v) {}
    static Vector2 zero() { return {0, 0}; }
    static Vector2 one() { return {1, 1}; }
    float magnitude() const { return glm::length(glm::vec2(*this)); }
    // Avoids the square root; enough for comparing lengths, as long as the limit is squared too.
    float sqrMagnitude() const { return glm::dot(glm::vec2(*this), glm::vec2(*this)); }
    // Vectors of length 1e-5 or less give zero instead of a direction, so test for zero where a
    // unit vector is required.
    Vector2 normalized() const;
    static float Distance(const Vector2& a, const Vector2& b) { return glm::distance(glm::vec2(a), glm::vec2(b)); }
    static float Dot(const Vector2& a, const Vector2& b) { return glm::dot(glm::vec2(a), glm::vec2(b)); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
};

struct Vector3 : glm::vec3 {
    using glm::vec3::vec3;
    Vector3() : glm::vec3(0.0f) {}
    Vector3(const glm::vec3& v) : glm::vec3(v) {}
    static Vector3 zero() { return {0, 0, 0}; }
    static Vector3 one() { return {1, 1, 1}; }
    static Vector3 up() { return {0, 1, 0}; }
    static Vector3 down() { return {0, -1, 0}; }
    static Vector3 forward() { return {0, 0, 1}; }
    static Vector3 back() { return {0, 0, -1}; }
    static Vector3 right() { return {1, 0, 0}; }
    static Vector3 left() { return {-1, 0, 0}; }
    float magnitude() const { return glm::length(glm::vec3(*this)); }
    float sqrMagnitude() const { return glm::dot(glm::vec3(*this), glm::vec3(*this)); }
    // Inline: the physics step normalises in its inner loops.
    Vector3 normalized() const {
        float m = magnitude();
        // Too short a vector gives zero, not NaN, so callers may get a result whose length is 0
        // instead of 1.
        return m > 1e-5f ? Vector3(glm::vec3(*this) / m) : Vector3();
    }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::distance(glm::vec3(a), glm::vec3(b)); }
    static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15 on that axis.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return glm::mix(glm::vec3(a), glm::vec3(b), t); }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // Subtracts what Project finds along the normal, so the normal may have any length; a
    // near-zero normal returns v unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
    // The size comes from Angle, so the range is -180..180; axis decides only the sign.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return glm::vec3(a) * glm::vec3(b); }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // velocity is both input and output: keep one variable per smoothed value and pass it back on
    // each step, or the motion restarts from rest.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
};

struct Vector4 : glm::vec4 {
    using glm::vec4::vec4;
    Vector4() : glm::vec4(0.0f) {}
    Vector4(const glm::vec4& v) : glm::vec4(v) {}
};

struct Quaternion : glm::quat {
    using glm::quat::quat;
    // The glm constructor takes w first, so this is the identity rotation and not a zero
    // quaternion.
    Quaternion() : glm::quat(1, 0, 0, 0) {}
    Quaternion(const glm::quat& q) : glm::quat(q) {}
    static Quaternion identity() { return Quaternion(); }
    // Degrees; applied Z, then X, then Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // forward need not be unit length; a near-zero one gives identity. up only settles the roll,
    // and the resulting up axis is made perpendicular to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Never passes the target, because the fraction is capped at 1: 90 degrees apart with
    // maxDegrees 30 moves a third of the way.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    // glm divides the conjugate by the squared length, so this also inverts a quaternion that has
    // drifted from unit length, but not an all-zero one.
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }
    static float Angle(const Quaternion& a, const Quaternion& b);  // degrees
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    // Expects a unit quaternion; another length distorts the vector as well as turning it.
    Vector3 operator*(const Vector3& v) const { return glm::quat(*this) * glm::vec3(v); }
    // The right operand acts first: in parent * child, the child's rotation is applied before the
    // parent's.
    Quaternion operator*(const Quaternion& q) const { return glm::quat(*this) * glm::quat(q); }
};

// Floating-point colour whose channels are not clamped by any operation here, so sums and products
// may leave 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    // Scales alpha along with the colour: white * 0.5 is half transparent, not an opaque grey.
    Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Exact comparison per channel; results of arithmetic may differ in the last bit and compare
    // unequal.
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

// 8-bit colour.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    // Multiply by this before handing an angle to glm or the std trigonometry, which work in
    // radians.
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, far below std::numeric_limits<float>::epsilon(). Adding it to
    // an ordinary value changes nothing, so it is no use as a general tolerance.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Tests value < min first, then value > max (so with min > max the result is min or max).
    static float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    // NaN fails both comparisons in Clamp and comes through unchanged.
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Lerp backwards: 15 between 10 and 20 gives 0.5. a may exceed b, and equal ends give 0
    // instead of dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Goes the short way round and does not wrap: 350 to 10 at 0.5 gives 360.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float DeltaAngle(float current, float target);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
    static float SmoothStep(float from, float to, float t);
    // floor rounds down, so negatives wrap upwards: -90 over 360 is -90 + 360 = 270, where fmod
    // would keep -90. The clamp removes rounding spill at either end. length must not be zero, or
    // the result is NaN.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);
    // Half-way cases go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float f);
    static float Round(float f);
    // Rounds towards negative infinity: -1.5 gives -2, where a plain cast gives -1. The value must
    // fit an int.
    static int FloorToInt(float f) { return (int)std::floor(f); }
    static int CeilToInt(float f) { return (int)std::ceil(f); }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f) { return std::fabs(f); }
    // With a NaN on either side the comparison is false and b is returned; Max behaves alike.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
};

// Rotation/scale/translation matrix helpers used by Transform.
glm::mat4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace engine
