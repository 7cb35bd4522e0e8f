#pragma once
// Conversions between engine maths and Bullet (same axes, same handedness
// of the numbers; Bullet never sees the left-handed convention).
#include <btBulletDynamicsCommon.h>

#include "engine/core/Maths.h"

namespace engine::bt {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) {
    Quaternion r;
    r.w = q.w();
    r.x = q.x();
    r.y = q.y();
    r.z = q.z();
    return r;
}
inline btTransform Pose(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// userIndex of Bullet collision objects.
enum ObjectKind { KindCollider = 1, KindBody = 2 };

}  // namespace engine::bt
