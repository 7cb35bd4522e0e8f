#pragma once
// A dynamic or kinematic body over btRigidBody. Its colliders are the
// colliders on its object and on children that have no nearer body.
#include <memory>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

class btRigidBody;
class btCompoundShape;
class btDefaultMotionState;

namespace engine {

class PhysicsWorld;
class Collider;
class WheelCollider;

enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints((int)a | (int)b);
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return ((int)set & (int)flag) == (int)flag; }

enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // Switching keeps the pose; a body made dynamic again starts at rest.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w; }

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // Centre of mass in the object's local frame. Computed from the colliders
    // until set; ResetCenterOfMass goes back to the computed one.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    Vector3 inertiaTensor() const;

    // Pose of the body in the world (the object pose).
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    // Kinematic bodies travel there during the next step (pushing what is in
    // the way); dynamic bodies are placed there at the next step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& r);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Falls off linearly to zero at `radius` (no fall-off when radius is 0);
    // `upwardsModifier` lowers the apparent explosion point to lift the body.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Pose to draw between fixed steps (the last two step poses blended by
    // the time since the last step); the step pose without interpolation.
    void GetInterpolatedPose(Vector3& position, Quaternion& rotation) const;

    // Engine-internal.
    btRigidBody* bulletBody() const { return body_.get(); }
    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    void Ensure() const;
    void ApplyFlags();
    void ApplyDamping();
    void ApplyMassProperties();
    void Wake();
    // Puts the body at a pose at once (no sweep), keeping Bullet's copies in step.
    void Teleport(const Vector3& position, const Quaternion& rotation);

    PhysicsWorld* world_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 50.0f;
    bool customCom_ = false;
    Vector3 com_;  // object-local, unscaled; what the Bullet body uses now
    Vector3 customComValue_;

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;  // compound children, in child order
    bool inWorld_ = false;
    bool lastActive_ = false;
    bool compoundDirty_ = true;

    // Pose the last step wrote to the transform (to tell a teleport).
    Vector3 writtenPos_;
    Quaternion writtenRot_;
    bool hasWritten_ = false;
    bool hasMoveTarget_ = false;
    Vector3 movePos_;
    Quaternion moveRot_;
    // Step poses for interpolation.
    Vector3 prevPos_, curPos_;
    Quaternion prevRot_, curRot_;
    // Velocities at the start of the step (contact reports read these).
    Vector3 preVelocity_;
    Vector3 preAngularVelocity_;
};

}  // namespace engine
