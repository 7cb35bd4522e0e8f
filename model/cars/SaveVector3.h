#pragma once
// A position or Euler rotation as saved: an object with x, y and z.
#include "engine/core/Json.h"
#include "engine/core/Maths.h"

struct SaveVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SaveVector3() = default;
    SaveVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    SaveVector3(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    engine::Vector3 ToVector3() const { return {x, y, z}; }
    bool operator==(const SaveVector3&) const = default;
};

CARLOT_JSON(SaveVector3, x, y, z)
