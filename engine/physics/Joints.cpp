/*
 * Builds the Bullet constraints behind hinge and configurable joints and feeds them the joint's
 * settings. Build lays one world-space frame at the anchor and expresses it in the centre-of-mass
 * frame of both bodies, so the orientation at that moment becomes the zero angle. PreStep then
 * rewrites limits and motors from the public fields and applies the spring forces by hand. It uses
 * the constraint without a null test, so it may run only after Build has succeeded. A joint
 * without a connected body hangs on Bullet's one shared fixed body.
 */
#include "engine/physics/Joints.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
using namespace bt;

namespace {

// A frame whose Z axis is `axis` (hinges turn about Z in Bullet).
btMatrix3x3 BasisZ(const btVector3& axis) {
    // btPlaneSpace1 supplies two unit vectors square to z. The matrix takes its values row by row,
    // so this order makes x, y and z its columns. A zero axis cannot be normalised; the caller
    // replaces it beforehand.
    btVector3 z = axis.normalized();
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// A frame with X = primary and Y = secondary (made orthogonal).
btMatrix3x3 BasisXY(btVector3 x, btVector3 y) {
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    // Takes out the part of y that lies along x: x = (1, 0, 0) and y = (1, 1, 0) leave (0, 1, 0).
    // Parallel axes leave nothing, and any perpendicular then serves.
    y = y - x * x.dot(y);
    if (y.length2() < 1e-12f) {
        btVector3 a, b;
        btPlaneSpace1(x, a, b);
        y = a;
    }
    y.normalize();
    btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// Joint frame in world space and in each body's centre-of-mass frame.
struct Frames {
    btTransform inA, inB;
    Vector3 connectedAnchor;
};

Frames MakeFrames(Joint& j, Rigidbody& self, Rigidbody* other, const btMatrix3x3& basisWorld) {
    Frames f;
    Transform* t = self.transform();
    Vector3 anchorWorld = t->TransformPoint(j.anchor);
    btTransform world(basisWorld, ToBt(anchorWorld));
    // Bullet places a body at its centre of mass, not at the object's origin, so the frame is
    // taken relative to the Bullet pose.
    f.inA = self.bulletBody()->getWorldTransform().inverse() * world;
    btTransform bWorld = other ? other->bulletBody()->getWorldTransform() : btTransform::getIdentity();
    Vector3 connected;
    // In automatic mode the second anchor is the same world point seen from the other body, so the
    // joint starts without a gap: world (0, 2, 0) becomes (0, 1, 0) for an unrotated, unscaled
    // body at (0, 1, 0). A given anchor may start apart.
    if (j.autoConfigureConnectedAnchor) {
        connected = other ? other->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
    } else {
        connected = j.connectedAnchor;
    }
    Vector3 connectedWorld = other ? other->transform()->TransformPoint(connected) : connected;
    btTransform worldB(basisWorld, ToBt(connectedWorld));
    f.inB = bWorld.inverse() * worldB;
    f.connectedAnchor = connected;
    return f;
}

}  // namespace

// Only queued here, because the derived class is not constructed yet; the world takes the joint in
// at a later Flush.
Joint::Joint() {
    world_ = &PhysicsWorld::Get();
    world_->Enqueue(this);
}

Joint::~Joint() {
    // Null once the world has shut down, so a joint that outlives it makes no call.
    if (world_) world_->Unregister(this);
}

Rigidbody* Joint::Self() const { return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr; }

// Hinge ------------------------------------------------------------------------------------

std::unique_ptr<btTypedConstraint> HingeJoint::Build(Rigidbody& self, Rigidbody* other) {
    btVector3 axisWorld = ToBt(self.transform()->TransformDirection(axis));
    if (axisWorld.length2() < 1e-12f) axisWorld = btVector3(1, 0, 0);
    Frames f = MakeFrames(*this, self, other, BasisZ(axisWorld));
    // BuildJoint records connectedAnchor after this call, so the write is not taken for a change
    // at the next step.
    connectedAnchor = f.connectedAnchor;
    btRigidBody& b = other ? *other->bulletBody() : btTypedConstraint::getFixedBody();
    auto h = std::make_unique<btHingeConstraint>(*self.bulletBody(), b, f.inA, f.inB, false);
    return h;
}

void HingeJoint::PreStep(float dt) {
    auto* h = static_cast<btHingeConstraint*>(constraint_.get());
    // Bullet scales the limit's rebound speed by the bias factor too, so the
    // bounciness is divided by it to come out as asked.
    constexpr float kBias = 0.3f;
    // Bullet reads a lower limit above the upper one as no limit, hence 1 and -1 in the other
    // branch. A bounciness of 0.6 is passed as 0.6 / 0.3 = 2.
    if (useLimits)
        h->setLimit(limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad, 0.9f, kBias,
                    std::clamp(limits.bounciness, 0.0f, 1.0f) / kBias);
    else
        h->setLimit(1.0f, -1.0f);
    if (useMotor) {
        float target = motor.targetVelocity * Mathf::Deg2Rad;
        // The setting is a torque, but Bullet takes the largest impulse per step: 100 over 0.02 s
        // gives 2.
        float impulse = std::max(0.0f, motor.force) * dt;
        // A free-spinning motor never holds the hinge back.
        if (motor.freeSpin && std::fabs(velocity() * Mathf::Deg2Rad) > std::fabs(target) &&
            velocity() * target >= 0)
            impulse = 0;
        h->enableAngularMotor(true, target, impulse);
    } else {
        h->enableAngularMotor(false, 0, 0);
    }
    // Stiffness 10, no damping and a 30 degree error give a torque of 10 * 0.5236 = 5.24. It turns
    // A about the Z column of its joint frame and B the opposite way. The fixed body is left out,
    // as other joints share it.
    if (useSpring && (spring.spring != 0 || spring.damper != 0)) {
        float err = (spring.targetPosition - angle()) * Mathf::Deg2Rad;
        float vel = velocity() * Mathf::Deg2Rad;
        float torque = spring.spring * err - spring.damper * vel;
        btVector3 ax = h->getRigidBodyA().getWorldTransform().getBasis() * h->getAFrame().getBasis().getColumn(2);
        h->getRigidBodyA().applyTorque(ax * torque);
        h->getRigidBodyA().activate();
        if (&h->getRigidBodyB() != &btTypedConstraint::getFixedBody()) {
            h->getRigidBodyB().applyTorque(-ax * torque);
            h->getRigidBodyB().activate();
        }
    }
}

float HingeJoint::angle() const {
    auto* h = static_cast<btHingeConstraint*>(constraint_.get());
    if (!h) return 0.0f;
    return h->getHingeAngle() * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    auto* h = static_cast<btHingeConstraint*>(constraint_.get());
    if (!h) return 0.0f;
    btVector3 ax = h->getRigidBodyA().getWorldTransform().getBasis() * h->getAFrame().getBasis().getColumn(2);
    // Spin of A against B along the hinge axis: 3 rad/s against 1 rad/s is 2, or about 114.6
    // degrees per second.
    btScalar w = h->getRigidBodyA().getAngularVelocity().dot(ax) - h->getRigidBodyB().getAngularVelocity().dot(ax);
    return w * Mathf::Rad2Deg;
}

// Configurable -------------------------------------------------------------------------------

std::unique_ptr<btTypedConstraint> ConfigurableJoint::Build(Rigidbody& self, Rigidbody* other) {
    Transform* t = self.transform();
    btMatrix3x3 basis = BasisXY(ToBt(t->TransformDirection(axis)), ToBt(t->TransformDirection(secondaryAxis)));
    Frames f = MakeFrames(*this, self, other, basis);
    connectedAnchor = f.connectedAnchor;
    btRigidBody& b = other ? *other->bulletBody() : btTypedConstraint::getFixedBody();
    // With this rotation order Y is the middle angle, which is why PreStep keeps its limits within
    // 89 degrees.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*self.bulletBody(), b, f.inA, f.inB, RO_XYZ);
    return c;
}

void ConfigurableJoint::PreStep(float dt) {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint_.get());
    // Refreshes the frames, offsets and angles from the present poses; the soft limits below would
    // otherwise work from older ones.
    c->calculateTransforms();
    btRigidBody& a = c->getRigidBodyA();
    btRigidBody& b = c->getRigidBodyB();
    bool bDynamic = &b != &btTypedConstraint::getFixedBody();
    ConfigurableJointMotion lin[3] = {xMotion, yMotion, zMotion};
    ConfigurableJointMotion ang[3] = {angularXMotion, angularYMotion, angularZMotion};

    // Soft limits are springs we apply ourselves; hard ones are Bullet's.
    auto pushLinear = [&](int i, float excess) {
        btVector3 axisW = c->getCalculatedTransformA().getBasis().getColumn(i);
        btVector3 pa = c->getCalculatedTransformA().getOrigin();
        btVector3 pb = c->getCalculatedTransformB().getOrigin();
        btVector3 va = a.getVelocityInLocalPoint(pa - a.getCenterOfMassPosition());
        btVector3 vb = b.getVelocityInLocalPoint(pb - b.getCenterOfMassPosition());
        float rel = (vb - va).dot(axisW);
        // An explicit spring stiffer than the bodies can follow in one step
        // blows up; cap it at what closes the gap within a step.
        float invMass = a.getInvMass() + (bDynamic ? b.getInvMass() : 0.0f);
        float spring = linearLimitSpring.spring, damper = linearLimitSpring.damper;
        if (invMass > 0 && dt > 0) {
            // For a combined mass of 1 and a step of 0.02 s the caps are 0.25 / 0.0004 = 625 for
            // the spring and 0.5 / 0.02 = 25 for the damper.
            float m = 1.0f / invMass;
            spring = std::min(spring, 0.25f * m / (dt * dt));
            damper = std::min(damper, 0.5f * m / dt);
        }
        float force = -spring * excess - damper * rel;
        b.applyForce(axisW * force, pb - b.getCenterOfMassPosition());
        a.applyForce(-axisW * force, pa - a.getCenterOfMassPosition());
        a.activate();
        if (bDynamic) b.activate();
    };
    // In Bullet's terms equal limits lock an axis and 1, -1 frees it.
    for (int i = 0; i < 3; ++i) {
        float limit = std::max(0.0f, linearLimit.limit);
        if (lin[i] == ConfigurableJointMotion::Locked) {
            c->setLimit(i, 0, 0);
        } else if (lin[i] == ConfigurableJointMotion::Free) {
            c->setLimit(i, 1, -1);
        } else if (linearLimitSpring.spring > 0) {
            c->setLimit(i, 1, -1);
            // Inside the limit no force acts, not even the damper. With a limit of 0.5 an offset
            // of 0.7 gives an excess of 0.2, and -0.7 gives -0.2.
            float d = c->getRelativePivotPosition(i);
            if (std::fabs(d) > limit) pushLinear(i, d > 0 ? d - limit : d + limit);
        } else {
            c->setLimit(i, -limit, limit);
            c->setBounce(i, std::clamp(linearLimit.bounciness, 0.0f, 1.0f));
        }
    }
    for (int i = 0; i < 3; ++i) {
        float lo, hi, bounce;
        SoftJointLimitSpring spr = i == 0 ? angularXLimitSpring : angularYZLimitSpring;
        // Only X has separate low and high limits, with the bounce taken from the high one; Y and
        // Z use one value for both directions.
        if (i == 0) {
            lo = lowAngularXLimit.limit;
            hi = highAngularXLimit.limit;
            bounce = highAngularXLimit.bounciness;
        } else {
            const SoftJointLimit& l = i == 1 ? angularYLimit : angularZLimit;
            lo = -std::fabs(l.limit);
            hi = std::fabs(l.limit);
            bounce = l.bounciness;
        }
        if (i == 1) {  // the middle Euler angle must stay inside a quarter turn
            lo = std::max(lo, -89.0f);
            hi = std::min(hi, 89.0f);
        }
        lo *= Mathf::Deg2Rad;
        hi *= Mathf::Deg2Rad;
        if (ang[i] == ConfigurableJointMotion::Locked) {
            c->setLimit(3 + i, 0, 0);
        } else if (ang[i] == ConfigurableJointMotion::Free) {
            c->setLimit(3 + i, 1, -1);
        } else if (spr.spring > 0) {
            c->setLimit(3 + i, 1, -1);
            float angle = c->getAngle(i);
            float excess = angle > hi ? angle - hi : (angle < lo ? angle - lo : 0.0f);
            if (excess != 0) {
                btVector3 axisW = c->getAxis(i);
                float rel = (b.getAngularVelocity() - a.getAngularVelocity()).dot(axisW);
                float torque = -spr.spring * excess - spr.damper * rel;
                b.applyTorque(axisW * torque);
                a.applyTorque(-axisW * torque);
                a.activate();
                if (bDynamic) b.activate();
            }
        } else {
            c->setLimit(3 + i, lo, hi);
            c->setBounce(3 + i, std::clamp(bounce, 0.0f, 1.0f));
        }
    }
}

}  // namespace engine
