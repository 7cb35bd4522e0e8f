#pragma once
// Joints between a body and another body (or the world): a hinge and a
// configurable six-axis joint. Settings are read every physics step, so
// changing a field takes effect at the next step; changing the anchor, the
// axes or the connected body rebuilds the joint from the current poses.
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class btTypedConstraint;
struct btJointFeedback;

namespace engine {

class PhysicsWorld;
class Rigidbody;

struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;           // most torque the motor may use
    bool freeSpin = false;        // the motor only drives, never brakes
};

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
    float bounciness = 0.0f;
};

struct SoftJointLimit {
    float limit = 0.0f;  // metres for linear limits, degrees for angular ones
    float bounciness = 0.0f;
};

// With spring > 0 the limit gives like a spring instead of stopping hard.
struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;  // empty: fixed to the world
    Vector3 anchor;                 // in this object's local frame
    Vector3 axis = Vector3::right();
    bool autoConfigureConnectedAnchor = true;
    Vector3 connectedAnchor;  // in the connected body's local frame (world when none)
    float breakForce = Mathf::Infinity;
    float breakTorque = Mathf::Infinity;
    bool enableCollision = false;

    // Raised once when the joint breaks, with the force that broke it.
    Action<Joint*, float> onJointBreak;
    bool broken() const { return broken_; }

    // Force and torque the joint applied in the last step.
    Vector3 currentForce() const { return currentForce_; }
    Vector3 currentTorque() const { return currentTorque_; }

    btTypedConstraint* bulletConstraint() const { return constraint_.get(); }

protected:
    friend class PhysicsWorld;
    virtual std::unique_ptr<btTypedConstraint> Build(Rigidbody& self, Rigidbody* other) = 0;
    // Per-step settings and the forces the solver does not apply itself.
    virtual void PreStep(float dt) = 0;
    Rigidbody* Self() const;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    std::unique_ptr<btJointFeedback> feedback_;
    bool broken_ = false;
    bool built_ = false;
    bool hadConnectedBody_ = false;
    Rigidbody* builtSelf_ = nullptr;
    Rigidbody* builtOther_ = nullptr;
    Vector3 builtAnchor_, builtAxis_, builtConnectedAnchor_;
    Vector3 currentForce_, currentTorque_;
};

class HingeJoint : public Joint {
public:
    bool useSpring = false;
    JointSpring spring;  // targetPosition in degrees
    bool useMotor = false;
    JointMotor motor;
    bool useLimits = false;
    JointLimits limits;

    float angle() const;     // degrees from the pose at creation
    float velocity() const;  // degrees per second about the axis

protected:
    std::unique_ptr<btTypedConstraint> Build(Rigidbody& self, Rigidbody* other) override;
    void PreStep(float dt) override;
};

class ConfigurableJoint : public Joint {
public:
    Vector3 secondaryAxis = Vector3::up();
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;            // distance from the anchor, metres
    SoftJointLimitSpring linearLimitSpring;
    SoftJointLimit lowAngularXLimit;       // degrees
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;          // symmetric
    SoftJointLimit angularZLimit;          // symmetric
    SoftJointLimitSpring angularXLimitSpring;
    SoftJointLimitSpring angularYZLimitSpring;

protected:
    std::unique_ptr<btTypedConstraint> Build(Rigidbody& self, Rigidbody* other) override;
    void PreStep(float dt) override;
};

}  // namespace engine
