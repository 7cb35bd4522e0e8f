/*
 * Keeps a Bullet body in step with the mass, drag, constraint and pose settings held on the
 * component, and passes velocities, forces and poses between the two. The constructor only queues
 * the component, so the Bullet body may not exist yet; calls that need it go through Ensure(),
 * which flushes the world first, and still allow for a null body_. Setters store their value
 * before pushing it to Bullet, and mass changes flow through ApplyMassProperties to ApplyFlags and
 * then ApplyDamping. Bullet places a body by its centre of mass while callers use the object's
 * origin, so poses are converted with com_ in both directions.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BulletUtil.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using namespace bt;

Rigidbody::Rigidbody() {
    world_ = &PhysicsWorld::Get();
    world_->Enqueue(this);
}

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(this);
}

// Const because getters call it too: a read straight after a structural change must see the
// flushed state, so even a getter can trigger a flush.
void Rigidbody::Ensure() const {
    if (world_) world_->Flush();
}

void Rigidbody::Wake() {
    if (body_ && inWorld_ && !isKinematic_) body_->activate(true);
}

void Rigidbody::SetMass(float m) {
    mass_ = std::max(1e-7f, m);
    Ensure();
    ApplyMassProperties();
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(0.0f, d);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    ApplyDamping();
}

// The result depends on the fixed step at the time of the call. With drag 1 and dt 0.02, per is
// 1/1.02 = 0.980; raised to the power 50 it is about 0.372, so Bullet gets 0.628, and (1 -
// 0.628)^0.02 gives 0.980 per step again.
void Rigidbody::ApplyDamping() {
    if (!body_) return;
    // Drag slows as v /= 1 + drag*dt per step; Bullet damps as v *= (1 - d)^dt.
    float dt = std::max(1e-4f, Time::fixedDeltaTime);
    auto toBullet = [dt](float drag) {
        float per = 1.0f / (1.0f + drag * dt);
        return std::clamp(1.0f - std::pow(per, 1.0f / dt), 0.0f, 1.0f);
    };
    body_->setDamping(toBullet(drag_), toBullet(angularDrag_));
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    Ensure();
    ApplyFlags();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    // Pending work is flushed while the old mode still stands; only then does the flag change.
    Ensure();
    isKinematic_ = value;
    if (!body_ || !inWorld_) return;
    // Re-adding updates the broadphase groups and the islands.
    btTransform pose = body_->getWorldTransform();
    world_->bulletWorld()->removeRigidBody(body_.get());
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    if (motion_) motion_->setWorldTransform(pose);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    // Must come before addRigidBody, which chooses the default collision group and mask by whether
    // the body is static or kinematic at that moment.
    ApplyMassProperties();
    ApplyFlags();
    world_->bulletWorld()->addRigidBody(body_.get());
    ApplyFlags();  // addRigidBody resets gravity from the world
    // A target set under the old mode would otherwise be carried out under the new one.
    hasMoveTarget_ = false;
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    Ensure();
    ApplyFlags();
}

// Pushes all flag-like state at once, so it can be repeated after any change. It needs the mass to
// be set already, because Bullet's setGravity turns the acceleration into a force using the
// current mass.
void Rigidbody::ApplyFlags() {
    if (!body_) return;
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (isKinematic_) {
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
        // Bullet's setActivationState does not leave DISABLE_DEACTIVATION, so the state has to be
        // forced. A body in another state, such as asleep, is left as it is.
        body_->forceActivationState(ACTIVE_TAG);
        body_->setDeactivationTime(0);
    }
    int rbFlags = body_->getFlags();
    // Stops Bullet from assigning the world's gravity to this body, so the value chosen below
    // holds, including zero when useGravity_ is off.
    body_->setFlags(rbFlags | BT_DISABLE_WORLD_GRAVITY);
    btVector3 g = useGravity_ && !isKinematic_ ? ToBt(world_ ? world_->gravity() : Vector3(0, -9.81f, 0))
                                               : btVector3(0, 0, 0);
    body_->setGravity(g);
    // A frozen axis gets factor 0, a free one 1: FreezePositionY alone gives a linear factor of
    // (1, 0, 1).
    auto on = [this](RigidbodyConstraints f) { return HasFlag(constraints_, f) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(on(RigidbodyConstraints::FreezePositionX),
                                     on(RigidbodyConstraints::FreezePositionY),
                                     on(RigidbodyConstraints::FreezePositionZ)));
    body_->setAngularFactor(btVector3(on(RigidbodyConstraints::FreezeRotationX),
                                      on(RigidbodyConstraints::FreezeRotationY),
                                      on(RigidbodyConstraints::FreezeRotationZ)));
    // Frozen axes also stop moving at once.
    btVector3 v = body_->getLinearVelocity() * body_->getLinearFactor();
    btVector3 w = body_->getAngularVelocity() * body_->getAngularFactor();
    body_->setLinearVelocity(v);
    body_->setAngularVelocity(w);
    ApplyDamping();
}

void Rigidbody::ApplyMassProperties() {
    if (!body_) return;
    btVector3 inertia(0, 0, 0);
    // A kinematic body gets zero mass and inertia, which Bullet treats as immovable by forces;
    // mass_ keeps the configured value for when it turns dynamic again.
    if (!isKinematic_) {
        if (compound_ && compound_->getNumChildShapes() > 0)
            compound_->calculateLocalInertia(mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass_);
        // Bullet reads an inertia of exactly zero as an axis that cannot turn, so each axis is
        // kept above it.
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
    }
    body_->setMassProps(isKinematic_ ? 0.0f : mass_, inertia);
    // The world-space inverse inertia is cached by Bullet and would stay at the old mass without
    // this.
    body_->updateInertiaTensor();
    ApplyFlags();
}

Vector3 Rigidbody::velocity() const {
    Ensure();
    return body_ ? FromBt(body_->getLinearVelocity()) : Vector3::zero();
}

// Ignored for kinematic bodies. Components along frozen axes are dropped, and a zero velocity does
// not wake a sleeping body.
void Rigidbody::SetVelocity(const Vector3& v) {
    Ensure();
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    if (v.sqrMagnitude() > 0) Wake();
}

Vector3 Rigidbody::angularVelocity() const {
    Ensure();
    return body_ ? FromBt(body_->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    Ensure();
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    if (w.sqrMagnitude() > 0) Wake();
}

Vector3 Rigidbody::centerOfMass() const {
    Ensure();
    return com_;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    Ensure();
    customCom_ = true;
    customComValue_ = local;
    if (!body_ || !world_) {
        com_ = local;
        return;
    }
    // com_ is not written here once a body exists: it must match the offset the body uses now,
    // since position() and Teleport() convert with it. The change is left to RebuildCompound and
    // skipped when nothing differs.
    if (local != com_) world_->RebuildCompound(this);
}

void Rigidbody::ResetCenterOfMass() {
    Ensure();
    customCom_ = false;
    if (body_ && world_) world_->RebuildCompound(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    Ensure();
    if (body_) return FromBt(body_->getWorldTransform().getOrigin());
    return transform() ? transform()->position() + transform()->rotation() * com_ : Vector3::zero();
}

// Recovers the local diagonal from the inverse that Bullet stores. An inverse of 0 comes back as
// 0, so a kinematic body reports a zero vector.
Vector3 Rigidbody::inertiaTensor() const {
    Ensure();
    if (!body_) return Vector3::zero();
    btVector3 inv = body_->getInvInertiaDiagLocal();
    auto f = [](btScalar x) { return x > 0 ? 1.0f / x : 0.0f; };
    return Vector3(f(inv.x()), f(inv.y()), f(inv.z()));
}

Vector3 Rigidbody::position() const {
    Ensure();
    if (!body_) return transform() ? transform()->position() : Vector3::zero();
    const btTransform& t = body_->getWorldTransform();
    // Undoes the offset Teleport adds: with com_ (0, 0.5, 0), no rotation and the Bullet origin at
    // (0, 2, 0), the object is at (0, 1.5, 0).
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * com_;
}

Quaternion Rigidbody::rotation() const {
    Ensure();
    if (!body_) return transform() ? transform()->rotation() : Quaternion::identity();
    return FromBt(body_->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    Ensure();
    if (!body_) {
        if (transform()) transform()->SetPosition(p);
        return;
    }
    Teleport(p, rotation());
}

void Rigidbody::SetRotation(const Quaternion& rIn) {
    Ensure();
    Quaternion r = glm::normalize(glm::quat(rIn));
    if (!body_) {
        if (transform()) transform()->SetRotation(r);
        return;
    }
    Teleport(position(), r);
}

// Requires body_ and a unit rotation. Velocities are kept. The interpolation and motion state
// copies must change too, or Bullet could bring the old pose back from them.
void Rigidbody::Teleport(const Vector3& p, const Quaternion& r) {
    btTransform t = Pose(p + r * com_, r);
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    if (motion_) motion_->setWorldTransform(t);
    // Refreshes the broadphase box so that queries made before the next step find the body at its
    // new place.
    if (world_ && inWorld_) world_->bulletWorld()->updateSingleAabb(body_.get());
    Wake();
}

void Rigidbody::MovePosition(const Vector3& p) {
    Ensure();
    // The first call of a pair fills the other half from the current pose. Later calls leave it
    // alone, so MovePosition and MoveRotation combine in either order.
    if (!hasMoveTarget_) moveRot_ = rotation();
    movePos_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    Ensure();
    if (!hasMoveTarget_) movePos_ = position();
    moveRot_ = glm::normalize(glm::quat(r));
    hasMoveTarget_ = true;
}

// Dropped for kinematic bodies and bodies outside the world. Forces add up until the step, while
// impulses change the velocity at once. The two mass-independent modes multiply by mass_ because
// Bullet divides by it: a VelocityChange of 2 at mass 1000 is an impulse of 2000.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    Ensure();
    if (!body_ || isKinematic_ || !inWorld_) return;
    btVector3 v = ToBt(f);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(v); break;
        case ForceMode::Acceleration: body_->applyCentralForce(v * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(v); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(v * mass_); break;
    }
    Wake();
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& position, ForceMode mode) {
    Ensure();
    if (!body_ || isKinematic_ || !inWorld_) return;
    btVector3 v = ToBt(f);
    // Bullet takes the lever arm from the centre of mass, in world axes.
    btVector3 rel = ToBt(position) - body_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: body_->applyForce(v, rel); break;
        case ForceMode::Acceleration: body_->applyForce(v * mass_, rel); break;
        case ForceMode::Impulse: body_->applyImpulse(v, rel); break;
        case ForceMode::VelocityChange: body_->applyImpulse(v * mass_, rel); break;
    }
    Wake();
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    Ensure();
    if (!body_ || isKinematic_ || !inWorld_) return;
    btVector3 v = ToBt(t);
    btMatrix3x3 inertiaWorld;
    bool scaled = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (scaled) {
        const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
        btVector3 inv = body_->getInvInertiaDiagLocal();
        auto f = [](btScalar x) { return x > 0 ? 1.0f / x : 0.0f; };
        btMatrix3x3 diag(f(inv.x()), 0, 0, 0, f(inv.y()), 0, 0, 0, f(inv.z()));
        // Multiplies by the world inertia tensor, so that Bullet's division by it leaves the
        // requested angular change. With local inertia (2, 4, 8) and no rotation, an acceleration
        // of (0, 3, 0) becomes a torque of (0, 12, 0).
        v = basis * diag * basis.transpose() * v;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyTorque(v);
    else
        body_->applyTorqueImpulse(v);
    Wake();
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Ensure();
    if (!body_ || isKinematic_) return;
    Vector3 com = worldCenterOfMass();
    // The lowered origin only steers the direction; fall-off and the radius test use the true
    // position. With force 100, radius 10 and distance 4, the strength is 60. The push acts at the
    // centre of mass, so it adds no spin.
    Vector3 origin = position - Vector3::up() * upwardsModifier;
    Vector3 d = com - origin;
    float dist = Vector3(com - position).magnitude();
    if (radius > 0 && dist > radius) return;
    float scale = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // A body centred on the origin has no direction to be pushed in, so it goes straight up.
    Vector3 dir = d.sqrMagnitude() > 1e-12f ? d.normalized() : Vector3::up();
    AddForce(dir * (force * scale), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    Ensure();
    if (!body_) return Vector3::zero();
    btVector3 rel = ToBt(worldPoint) - body_->getWorldTransform().getOrigin();
    return FromBt(body_->getVelocityInLocalPoint(rel));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    // The local point is rotated and moved but not scaled by the transform.
    return GetPointVelocity(position() + rotation() * localPoint);
}

bool Rigidbody::IsSleeping() const {
    Ensure();
    return body_ && inWorld_ && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    Ensure();
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    Ensure();
    if (body_ && !isKinematic_) {
        body_->forceActivationState(ACTIVE_TAG);
        // Clears the time already spent at rest, or the body could fall asleep again almost at
        // once.
        body_->setDeactivationTime(0);
    }
}

void Rigidbody::GetInterpolatedPose(Vector3& p, Quaternion& r) const {
    Ensure();
    // Until a step has written a pose there are no two poses to blend.
    if (interpolation == RigidbodyInterpolation::None || !hasWritten_) {
        p = position();
        r = rotation();
        return;
    }
    float step = std::max(1e-6f, Time::fixedDeltaTime);
    // With a step of 0.02, fixedTime 1.00 and time 1.005, t is 0.25. The clamp prevents drawing
    // beyond the last step pose, so what is drawn trails the simulation by up to one step.
    float t = std::clamp((Time::time - Time::fixedTime) / step, 0.0f, 1.0f);
    p = Vector3::Lerp(prevPos_, curPos_, t);
    r = Quaternion::Slerp(prevRot_, curRot_, t);
}

}  // namespace engine
