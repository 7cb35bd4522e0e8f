#pragma once
// A half-line in world space (screen picking, physics ray casts).
#include "engine/core/Maths.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // kept normalised
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return glm::vec3(origin) + glm::vec3(direction) * distance; }
};

}  // namespace engine
