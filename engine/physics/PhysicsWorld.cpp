/*
 * Mirrors the engine's bodies, colliders and joints into a Bullet world, steps it, and carries
 * poses and contact events back. New components wait in a pending list until Flush sorts them by
 * type, and a dirty flag makes Rebuild bring the Bullet objects into line with the scene.
 * FixedStep fixes the order: structure, moved transforms, joint and wheel forces, the Bullet step,
 * poses written back, broken joints, then contact events. A solid collider on a body becomes a
 * child of that body's compound, while static colliders and triggers get a Bullet object of their
 * own. Queries filter twice, first by Bullet object and then by the collider hit.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Log.h"
#include "engine/core/SceneChanges.h"
#include "engine/physics/BulletUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
using namespace bt;

namespace {

// Contacts closer than this count as touching for collision reports.
constexpr float kContactOffset = 0.01f;
// Longest ray the queries send (an infinite distance is clamped to it).
constexpr float kMaxQueryDistance = 100000.0f;

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
    // Removes each occurrence and keeps the order of the rest; a pointer that is not listed
    // changes nothing.
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Clamped because the result indexes the layer matrix and is used as a shift count. A collider
// without an object counts as layer 0.
int LayerOf(const Collider* c) { return c->gameObject() ? std::clamp<int>(c->gameObject()->layer, 0, 31) : 0; }

bool PoseEqual(const Vector3& a, const Quaternion& ar, const Vector3& b, const Quaternion& br) {
    // No tolerance is needed: the stored pose was read from the same transform, so an untouched
    // one compares equal and the smallest move does not.
    return a.x == b.x && a.y == b.y && a.z == b.z && ar.x == br.x && ar.y == br.y && ar.z == br.z && ar.w == br.w;
}

// Equal to the bit (a signed zero counts as different), so that skipping a
// write of it leaves exactly what the write would have stored.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool PoseSameBits(const Vector3& a, const Quaternion& ar, const Vector3& b, const Quaternion& br) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(ar.x, br.x) &&
           SameBits(ar.y, br.y) && SameBits(ar.z, br.z) && SameBits(ar.w, br.w);
}

}  // namespace

// Keeps pairs that can never matter out of the broadphase: two static
// colliders, and a body against its own colliders.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
    const PhysicsWorld* w;
    explicit Filter(const PhysicsWorld* world) : w(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Names the body an object belongs to. A trigger riding on a body has its own Bullet
        // object but yields the same Rigidbody pointer as the body itself, so the two are never
        // paired. A static collider yields null.
        auto owner = [](const btCollisionObject* o) -> const void* {
            if (o->getUserIndex() == KindBody) return o->getUserPointer();
            if (o->getUserIndex() == KindCollider) return static_cast<const Collider*>(o->getUserPointer())->body_;
            return nullptr;
        };
        const void* b0 = owner(o0);
        const void* b1 = owner(o1);
        if (!b0 && !b1) return false;  // static against static
        if (b0 && b0 == b1) return false;
        return true;
    }
};

namespace {
// Applies the layer matrix and ignored pairs every step, so changing them
// takes effect at once without rebuilding broadphase pairs.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* c, const PhysicsWorld* w) : btCollisionDispatcher(c), w_(w) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && Allowed(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && Allowed(a, b);
    }
    // Works on whole Bullet objects, so one permitted collider pair is enough. If layers 0 and 4
    // ignore each other, a body with children on layers 4 and 5 still passes against a static
    // collider on layer 0 because of the second child. ReportContacts therefore tests the actual
    // pair again. A body without colliders passes against nothing.
    bool Allowed(const btCollisionObject* a, const btCollisionObject* b) const {
        auto each = [](const btCollisionObject* o, auto&& fn) {
            if (o->getUserIndex() == KindCollider) {
                fn(static_cast<const Collider*>(o->getUserPointer()));
            } else if (o->getUserIndex() == KindBody) {
                for (const Collider* c : static_cast<const Rigidbody*>(o->getUserPointer())->colliders()) fn(c);
            }
        };
        bool any = false;
        each(a, [&](const Collider* ca) {
            if (any) return;
            each(b, [&](const Collider* cb) {
                if (!any && w_->LayersCollide(LayerOf(ca), LayerOf(cb)) && !w_->GetIgnoreCollision(ca, cb)) any = true;
            });
        });
        return any;
    }

private:
    const PhysicsWorld* w_;
};
}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Built in order of dependence: the dispatcher takes the configuration, and the world keeps
    // plain pointers to all four parts.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<FilteringDispatcher>(config_.get(), this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(gravity_));
    // Bullet then refreshes the bounding boxes of active objects only. Code here that moves an
    // object by hand must call updateSingleAabb, or the broadphase goes on using the old box.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<Filter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // A set bit means the two layers collide, so at the start every layer meets every other.
    layerMatrix_.fill(0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Constraints and objects must leave the Bullet world while it still exists. The world itself
    // then goes before the solver, broadphase and dispatcher it points to.
    Shutdown();
    world_.reset();
}

void PhysicsWorld::Shutdown() {
    // Components may outlive the world during a reset: cut them loose first.
    for (Joint* j : joints_) {
        // Joints come first, as their constraints refer to bodies removed further down. The
        // component keeps ownership of its constraint; only Bullet's pointer to it is dropped.
        if (j->constraint_) world_->removeConstraint(j->constraint_.get());
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        if (c->object_) world_->removeCollisionObject(c->object_.get());
        c->world_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        if (rb->body_ && rb->inWorld_) world_->removeRigidBody(rb->body_.get());
        rb->inWorld_ = false;
        rb->world_ = nullptr;
    }
    // Components still waiting are in none of the lists above. Without this pass their world
    // pointer would stay set and their destructors could call into a world that is gone.
    for (Component* c : pending_) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) rb->world_ = nullptr;
        if (auto* col = dynamic_cast<Collider*>(c)) col->world_ = nullptr;
        if (auto* j = dynamic_cast<Joint*>(c)) j->world_ = nullptr;
    }
    joints_.clear();
    colliders_.clear();
    wheels_.clear();
    sprungValid_ = false;
    bodies_.clear();
    pending_.clear();
    touching_.clear();
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Current().Module<PhysicsWorld>(); }

// Settings -----------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    // Bullet hands the new value to active bodies only, so every registered body goes through
    // ApplyFlags afterwards.
    world_->setGravity(ToBt(g));
    for (Rigidbody* rb : bodies_) rb->ApplyFlags();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("IgnoreLayerCollision: layer numbers must be 0 to 31");
        return;
    }
    // LayersCollide reads only the row of its first argument, so both halves of the matrix must
    // agree. Ignoring layers 4 and 5 clears bit 5 in row 4 and bit 4 in row 5.
    auto set = [&](int x, int y) {
        if (ignore)
            layerMatrix_[(size_t)x] &= ~(1u << y);
        else
            layerMatrix_[(size_t)x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    // A body asleep on something it no longer collides with would otherwise stay hanging there.
    for (Rigidbody* rb : bodies_) rb->Wake();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Numbers outside the table count as colliding, so GetIgnoreLayerCollision answers false for
    // them.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMatrix_[(size_t)a] >> b) & 1u;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) return;
    int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    // The smaller id goes first, so the order of the arguments does not matter: ids 12 and 7 are
    // stored as (7, 12) either way.
    std::pair<int, int> key(std::min(ia, ib), std::max(ia, ib));
    if (ignore)
        ignoredPairs_.insert(key);
    else
        ignoredPairs_.erase(key);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
    // The dispatcher and the contact report ask this for each pair they look at, so an empty set
    // is answered without building a key.
    if (ignoredPairs_.empty() || !a || !b) return false;
    int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ignoredPairs_.count(std::pair<int, int>(std::min(ia, ib), std::max(ia, ib))) > 0;
}

// Registration ---------------------------------------------------------------------

void PhysicsWorld::Enqueue(Component* c) {
    // Called from component constructors, where a dynamic_cast cannot yet see the derived class.
    // The pointer is only stored, and Flush sorts it by type later.
    pending_.push_back(c);
    structureDirty_ = true;
}

// Takes a component out of the world, whether it is still pending or already built. It ends by
// clearing the component's world pointer, so a second call for the same component returns early.
void PhysicsWorld::Unregister(Component* c) {
    EraseValue(pending_, c);
    if (auto* j = dynamic_cast<Joint*>(c)) {
        if (j->world_ != this) return;
        DestroyJoint(j);
        EraseValue(joints_, j);
        j->world_ = nullptr;
        return;
    }
    if (auto* col = dynamic_cast<Collider*>(c)) {
        if (col->world_ != this) return;
        // The body is read before DetachCollider clears it. The compound is rebuilt at once and
        // not at the next Flush, because its children are plain pointers to the shape this
        // collider owns and may be about to free.
        Rigidbody* body = col->mode_ == Collider::Mode::Compound ? col->body_ : nullptr;
        DetachCollider(col);
        if (body) RebuildCompound(body);
        EraseValue(colliders_, col);
        if (auto* w = dynamic_cast<WheelCollider*>(col)) {
            EraseValue(wheels_, w);
            sprungValid_ = false;
        }
        col->world_ = nullptr;
        return;
    }
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
        if (rb->world_ != this) return;
        RemoveBody(rb);
        EraseValue(bodies_, rb);
        rb->world_ = nullptr;
        // The colliders that hung on this body have been detached by RemoveBody; the next Rebuild
        // gives them a new place, on another body or as static ones.
        structureDirty_ = true;
    }
}

void PhysicsWorld::ObjectDestroyed(GameObject* obj) {
    for (auto& c : obj->components()) ComponentDestroyed(c.get());
}

void PhysicsWorld::ComponentDestroyed(Component* c) {
    if (dynamic_cast<Rigidbody*>(c) || dynamic_cast<Collider*>(c) || dynamic_cast<Joint*>(c)) Unregister(c);
}

// Brings the world up to date with components made or changed since the last call. The flag stops
// a nested call that arrives while the lists are being worked through.
void PhysicsWorld::Flush() {
    if (flushing_) return;
    if (!structureDirty_ && pending_.empty()) return;
    flushing_ = true;
    std::vector<Component*> still;
    for (Component* c : pending_) {
        // Without a GameObject there is no transform or activity to read, so the component waits
        // for a later Flush.
        if (!c->gameObject()) {
            still.push_back(c);
            continue;
        }
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) bodies_.push_back(rb);
        if (auto* col = dynamic_cast<Collider*>(c)) {
            colliders_.push_back(col);
            if (auto* w = dynamic_cast<WheelCollider*>(col)) {
                wheels_.push_back(w);
                sprungValid_ = false;
            }
        }
        if (auto* j = dynamic_cast<Joint*>(c)) joints_.push_back(j);
        structureDirty_ = true;
    }
    pending_ = std::move(still);
    if (structureDirty_) Rebuild();
    flushing_ = false;
}

void PhysicsWorld::PollActivity() {
    // An object's activation changes only with the scene's structure count.
    if (polledStructure_ == scenechanges::structure) return;
    polledStructure_ = scenechanges::structure;
    // Compares with the activity Rebuild last saw and only marks the structure dirty; FixedStep
    // runs the Rebuild right after.
    for (Rigidbody* rb : bodies_)
        if (rb->gameObject()->activeInHierarchy() != rb->lastActive_) structureDirty_ = true;
    for (Collider* c : colliders_)
        if ((c->enabled_ && c->gameObject()->activeInHierarchy()) != c->lastActive_) structureDirty_ = true;
}

void PhysicsWorld::Rebuild() {
    sprungValid_ = false;  // bodies and wheels may have been attached anew
    // Bodies go first because the collider pass looks at inWorld_ to choose between compound and
    // static. AddBody and RemoveBody set the dirty flag again on the way, which is why it is
    // cleared only at the very end.
    for (Rigidbody* rb : bodies_) {
        bool active = rb->gameObject()->activeInHierarchy();
        rb->lastActive_ = active;
        if (active && !rb->inWorld_) AddBody(rb);
        if (!active && rb->inWorld_) RemoveBody(rb);
    }
    for (Collider* c : colliders_) {
        bool active = c->enabled_ && c->gameObject()->activeInHierarchy();
        c->lastActive_ = active;
        Rigidbody* body = nullptr;
        if (active) {
            // One body is looked up. If it is not in this world, the collider is treated as having
            // none; the search does not go on above it.
            Rigidbody* rb = c->gameObject()->GetComponentInParent<Rigidbody>();
            if (rb && rb->world_ == this && rb->inWorld_) body = rb;
        }
        Collider::Mode mode = Collider::Mode::None;
        // A solid collider with a body becomes a compound child. A solid one without a body stands
        // alone as static. A trigger always has its own object, with body_ still set when it rides
        // on a body. Disabled colliders and those without a shape get no object at all.
        if (active && c->HasShape()) mode = (c->isTrigger_ || !body) ? Collider::Mode::Own : Collider::Mode::Compound;
        if (!c->shapeDirty_ && mode == c->mode_ && body == c->body_) continue;
        // Must come before the shape is released and body_ is overwritten: it needs the old mode
        // and body to undo the old attachment, and the Bullet object still points to the old
        // shape.
        DetachCollider(c);
        c->shapeDirty_ = false;
        c->shape_.reset();
        c->body_ = body;
        if (mode == Collider::Mode::None) continue;
        // The world scale is read at this moment and built into the shape.
        c->shapeScale_ = c->transform()->lossyScale();
        c->shape_ = c->BuildShape(c->shapeScale_, mode == Collider::Mode::Compound, c->shapeOffset_);
        // The mode stays None when no shape could be made, so the test above finds a difference
        // and tries again at the next Rebuild.
        if (!c->shape_) continue;
        c->mode_ = mode;
        AttachCollider(c);
    }
    // Done last, so a body with several changed colliders has its compound rebuilt once.
    for (Rigidbody* rb : bodies_)
        if (rb->inWorld_ && rb->compoundDirty_) RebuildCompound(rb);
    structureDirty_ = false;
}

void PhysicsWorld::AttachCollider(Collider* c) {
    // A compound member is only listed here; RebuildCompound adds its shape once all members are
    // known.
    if (c->mode_ == Collider::Mode::Compound) {
        c->body_->colliders_.push_back(c);
        c->body_->compoundDirty_ = true;
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->shape_.get());
    // Pointer and kind together are how Bullet's callbacks find their way back to the component:
    // Resolve casts the pointer by the kind.
    obj->setUserPointer(c);
    obj->setUserIndex(KindCollider);
    obj->setFriction(c->friction_);
    obj->setRestitution(c->bounciness_);
    int flags = 0;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Only a trigger arrives here with a body. It is kinematic because SyncOwnObject moves it
    // after its transform, while an object without a body is static.
    if (c->body_)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    obj->setCollisionFlags(flags);
    c->object_ = std::move(obj);
    c->ownTransform_ = c->transform();  // a component's transform is its own for life
    // Poses the object before it enters the world, so its first bounding box is already in the
    // right place.
    SyncOwnObject(c, true);
    world_->addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Ray caches remember this count. Raising it whenever an object comes or goes keeps them from
    // trusting a pointer whose address has been used again.
    ++colliderEpoch_;
    // Static objects sleep so static pairs never reach the narrowphase; a
    // trigger riding on a body stays awake to see static colliders.
    c->object_->forceActivationState(c->body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->updateSingleAabb(c->object_.get());
}

void PhysicsWorld::DetachCollider(Collider* c) {
    if (c->mode_ == Collider::Mode::Compound && c->body_) {
        // The child shape stays in the compound until RebuildCompound runs, so a caller that frees
        // the shape must see to that before the next step.
        EraseValue(c->body_->colliders_, c);
        c->body_->compoundDirty_ = true;
    }
    if (c->object_) {
        world_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        ++colliderEpoch_;
    }
    // Pairs with this collider are forgotten here, so ReportContacts sends no exit for them. If
    // the collider is attached again while still touching, the pair starts with a new enter.
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->second.a.get() == c || it->second.b.get() == c)
            it = touching_.erase(it);
        else
            ++it;
    }
    c->mode_ = Collider::Mode::None;
    c->body_ = nullptr;
    c->childIndex_ = -1;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    // The Bullet body is made once and kept while the object is inactive. Switching the object on
    // again reuses it.
    if (!rb->body_) {
        rb->compound_ = std::make_unique<btCompoundShape>(true);
        rb->motion_ = std::make_unique<btDefaultMotionState>();
        btRigidBody::btRigidBodyConstructionInfo ci(rb->mass_, rb->motion_.get(), rb->compound_.get(),
                                                    btVector3(1, 1, 1));
        rb->body_ = std::make_unique<btRigidBody>(ci);
        rb->body_->setUserPointer(rb);
        rb->body_->setUserIndex(KindBody);
        rb->body_->setSleepingThresholds(0.1f, 0.1f);
    }
    Transform* t = rb->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    // Bullet's origin is the centre of mass. An unrotated object at (0, 1, 0) with its centre at
    // (0, 0.5, 0) is placed at (0, 1.5, 0).
    btTransform pose = Pose(p + q * rb->com_, q);
    rb->body_->setWorldTransform(pose);
    rb->body_->setInterpolationWorldTransform(pose);
    rb->motion_->setWorldTransform(pose);
    // The body starts at rest, also when it comes back after having been switched off.
    rb->body_->setLinearVelocity(btVector3(0, 0, 0));
    rb->body_->setAngularVelocity(btVector3(0, 0, 0));
    world_->addRigidBody(rb->body_.get());
    rb->inWorld_ = true;
    rb->ApplyMassProperties();
    // SyncBody takes any difference from the written pose as a move from outside, so it has to
    // start equal to the transform. Equal previous and current poses keep the first interpolated
    // frames from sweeping in from elsewhere.
    rb->writtenPos_ = p;
    rb->writtenRot_ = q;
    rb->prevPos_ = rb->curPos_ = p;
    rb->prevRot_ = rb->curRot_ = q;
    rb->hasWritten_ = true;
    rb->compoundDirty_ = true;
    structureDirty_ = true;  // colliders below it now attach to it
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    // Constraints that name this body must go before the body leaves the world. DestroyJoint
    // leaves the joint list itself alone, so walking it here is fine.
    for (Joint* j : joints_)
        if (j->builtSelf_ == rb || j->builtOther_ == rb) DestroyJoint(j);
    if (rb->body_ && rb->inWorld_) world_->removeRigidBody(rb->body_.get());
    rb->inWorld_ = false;
    // Takes both compound members and the triggers that follow this body. The pointer body_ is
    // cleared on each, so none is left naming a body that may be destroyed.
    for (Collider* c : colliders_)
        if (c->body_ == rb) DetachCollider(c);
    rb->colliders_.clear();
    // The shapes belong to the colliders; the compound only lets go of them. Working from the end
    // avoids moving children that are about to be removed as well.
    if (rb->compound_)
        while (rb->compound_->getNumChildShapes() > 0)
            rb->compound_->removeChildShapeByIndex(rb->compound_->getNumChildShapes() - 1);
    for (WheelCollider* w : wheels_)
        if (w->body_ == rb) w->body_ = nullptr;
    structureDirty_ = true;
}

// Fills the compound again from the body's collider list, works out the centre of mass and shifts
// the Bullet pose so that the object itself stays where it was. The children are stored relative
// to the centre of mass, so a change of centre moves every one of them.
void PhysicsWorld::RebuildCompound(Rigidbody* rb) {
    rb->compoundDirty_ = false;
    if (!rb->body_ || !rb->compound_) return;
    Transform* t = rb->transform();
    Vector3 objPos = t->position();
    Quaternion objRot = t->rotation();
    if (rb->inWorld_ && rb->hasWritten_) {
        // The body's own pose wins over a transform the step already wrote.
        const btTransform& cur = rb->body_->getWorldTransform();
        objRot = FromBt(cur.getRotation());
        // Uses the old centre of mass, which is replaced further down. With a Bullet origin at
        // height 1.5 and an old centre of 0.5 the object is at 1.0; a new centre of 0.2 then puts
        // the origin at 1.2.
        objPos = FromBt(cur.getOrigin()) - objRot * rb->com_;
    }
    // Child offsets are measured from transform to transform. Both may show an interpolated pose,
    // so measuring against Bullet's pose would shift the children.
    Quaternion invT = Quaternion::Inverse(t->rotation());
    Vector3 tPos = t->position();
    while (rb->compound_->getNumChildShapes() > 0)
        rb->compound_->removeChildShapeByIndex(rb->compound_->getNumChildShapes() - 1);

    std::vector<btTransform> local;  // child poses in the object frame
    btVector3 sum(0, 0, 0);
    btScalar total = 0;
    for (Collider* c : rb->colliders_) {
        Transform* ct = c->transform();
        Quaternion relRot = invT * ct->rotation();
        Vector3 relPos = invT * Vector3(ct->position() - tPos);
        btTransform childT = Pose(relPos, relRot) * btTransform(btQuaternion::getIdentity(), ToBt(c->shapeOffset_));
        local.push_back(childT);
        btVector3 mn, mx;
        c->shape_->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 e = mx - mn;
        // Each child counts by the volume of its bounding box in its own frame. One of volume 1 at
        // x = 0 and one of volume 3 at x = 2 put the centre at 6 / 4 = 1.5. The floor of 1e-6
        // keeps a flat shape from counting as nothing and the total above zero.
        btScalar vol = std::max<btScalar>(1e-6f, e.x() * e.y() * e.z());
        sum += childT.getOrigin() * vol;
        total += vol;
    }
    // A centre set by the user wins over the computed one; a body without colliders uses its own
    // origin.
    rb->com_ = rb->customCom_ ? rb->customComValue_ : (total > 0 ? FromBt(sum / total) : Vector3::zero());
    btTransform toCom(btQuaternion::getIdentity(), ToBt(-rb->com_));
    // Child i of the compound is collider i of the list. Resolve relies on this to turn Bullet's
    // child index into a collider, so both must be filled in the same order.
    for (size_t i = 0; i < rb->colliders_.size(); ++i) {
        rb->compound_->addChildShape(toCom * local[i], rb->colliders_[i]->shape_.get());
        rb->colliders_[i]->childIndex_ = (int)i;
    }
    rb->compound_->recalculateLocalAabb();
    if (!rb->colliders_.empty()) {
        // A Bullet body has a single surface, so the first collider in the list decides for the
        // whole compound.
        rb->body_->setFriction(rb->colliders_[0]->friction_);
        rb->body_->setRestitution(rb->colliders_[0]->bounciness_);
    }
    btTransform pose = Pose(objPos + objRot * rb->com_, objRot);
    rb->body_->setWorldTransform(pose);
    rb->body_->setInterpolationWorldTransform(pose);
    if (rb->motion_) rb->motion_->setWorldTransform(pose);
    // Comes after the children are in place, so that the mass properties can follow the new shape.
    rb->ApplyMassProperties();
    if (rb->inWorld_) {
        world_->updateSingleAabb(rb->body_.get());
        rb->Wake();
    }
}

// Joints ---------------------------------------------------------------------------

void PhysicsWorld::BuildJoint(Joint* j) {
    Rigidbody* self = j->Self();
    // A missing or inactive body is no error. The joint stays unbuilt, and PreStep tries again
    // every step until both sides are in the world.
    if (!self || !self->inWorld_ || !self->body_) return;
    Rigidbody* other = j->connectedBody.get();
    if (other && (!other->inWorld_ || !other->body_ || other == self)) return;
    j->constraint_ = j->Build(*self, other);
    if (!j->constraint_) return;
    // CheckJoints can read force and torque only if this record is attached before the step.
    j->feedback_ = std::make_unique<btJointFeedback>();
    j->constraint_->setJointFeedback(j->feedback_.get());
    j->constraint_->enableFeedback(true);
    // The second argument of addConstraint switches collisions between the linked bodies off,
    // hence the negation.
    world_->addConstraint(j->constraint_.get(), !j->enableCollision);
    j->built_ = true;
    j->builtSelf_ = self;
    j->builtOther_ = other;
    j->hadConnectedBody_ = other != nullptr;
    // PreStep compares the public fields with these copies to see whether the joint must be
    // rebuilt. They are taken after Build, which may have written connectedAnchor.
    j->builtAnchor_ = j->anchor;
    j->builtAxis_ = j->axis;
    j->builtConnectedAnchor_ = j->connectedAnchor;
    self->Wake();
    if (other) other->Wake();
}

void PhysicsWorld::DestroyJoint(Joint* j) {
    // Bullet lets go of the constraint before it is freed, and the feedback record goes last
    // because the constraint points to it. hadConnectedBody_ is kept on purpose: PreStep needs it
    // after the connected body has gone.
    if (j->constraint_) world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    j->feedback_.reset();
    j->built_ = false;
    j->builtSelf_ = j->builtOther_ = nullptr;
}

void PhysicsWorld::CheckJoints() {
    std::vector<std::pair<Ref<Joint>, float>> brokenNow;
    for (Joint* j : joints_) {
        if (!j->built_ || !j->feedback_) continue;
        const btJointFeedback& fb = *j->feedback_;
        Vector3 f = FromBt(fb.m_appliedForceBodyA);
        btRigidBody& a = j->constraint_->getRigidBodyA();
        Vector3 anchorWorld = j->Self()->transform()->TransformPoint(j->anchor);
        // Bullet's torque is about A's centre of mass and includes the lever arm of the joint
        // force. A force of (0, 10, 0) at r = (1, 0, 0) alone makes (0, 0, 10); taking it away
        // leaves the torque of the joint itself at the anchor.
        Vector3 r = anchorWorld - FromBt(a.getWorldTransform().getOrigin());
        Vector3 tq = FromBt(fb.m_appliedTorqueBodyA) - Vector3::Cross(r, f);
        j->currentForce_ = f;
        j->currentTorque_ = tq;
        // The default thresholds are infinite and are never passed. A joint that breaks is marked,
        // and PreStep leaves it alone from then on.
        if (f.magnitude() > j->breakForce || tq.magnitude() > j->breakTorque) {
            DestroyJoint(j);
            j->broken_ = true;
            brokenNow.emplace_back(Ref<Joint>(j), f.magnitude());
        }
    }
    // Handlers run after the loop, since they may add or destroy joints. The reference tells
    // whether a joint still exists when its turn comes.
    for (auto& [ref, force] : brokenNow)
        if (Joint* j = ref.get()) j->onJointBreak.Invoke(j, force);
}

// Stepping ---------------------------------------------------------------------------

void PhysicsWorld::SyncOwnObject(Collider* c, bool force) {
    Transform* t = c->ownTransform_;
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    // A static collider that has not moved costs only the comparison. A forced call, made while
    // attaching, skips this test and also the box update below, as the object is not in the world
    // yet.
    if (!force && PoseEqual(p, q, c->cachedPos_, c->cachedRot_)) return;
    c->cachedPos_ = p;
    c->cachedRot_ = q;
    btTransform pose = Pose(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(c->shapeOffset_));
    c->object_->setWorldTransform(pose);
    c->object_->setInterpolationWorldTransform(pose);
    if (!force) world_->updateSingleAabb(c->object_.get());
}

void PhysicsWorld::SyncBody(Rigidbody* rb) {
    Transform* t = rb->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    btRigidBody* b = rb->body_.get();
    if (rb->isKinematic_) {
        // A kinematic pose goes into the motion state, where Bullet fetches it during the step and
        // works out a velocity from the move. Writing it to the body directly would make it jump
        // without pushing anything. A requested target is used once and wins over the transform.
        if (rb->hasMoveTarget_) {
            p = rb->movePos_;
            q = rb->moveRot_;
        }
        rb->motion_->setWorldTransform(Pose(p + q * rb->com_, q));
        rb->hasMoveTarget_ = false;
        return;
    }
    bool teleport = false;
    if (rb->hasMoveTarget_) {
        p = rb->movePos_;
        q = rb->moveRot_;
        teleport = true;
        rb->hasMoveTarget_ = false;
    } else if (rb->hasWritten_ && !PoseEqual(p, q, rb->writtenPos_, rb->writtenRot_)) {
        teleport = true;
    }
    if (!teleport) return;
    btTransform pose = Pose(p + q * rb->com_, q);
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
    rb->motion_->setWorldTransform(pose);
    world_->updateSingleAabb(b);
    rb->Wake();
}

void PhysicsWorld::SyncTransforms() {
    // Comes first so that new components already have Bullet objects to pose. Compound members
    // need no pass of their own, as they move with the body; the second loop covers static
    // colliders and triggers.
    Flush();
    for (Rigidbody* rb : bodies_)
        if (rb->inWorld_ && rb->body_) SyncBody(rb);
    for (Collider* c : colliders_)
        if (c->object_) SyncOwnObject(c, false);
}

bool PhysicsWorld::SprungLayoutChanged() {
    // The key holds the settings the mass shares are worked out from, so they are computed again
    // only when one of them differs. Whether the wheel is live is part of it, as an idle wheel
    // carries nothing.
    auto keyOf = [](WheelCollider* w) {
        Rigidbody* rb = w->body_;
        Transform* t = w->transform();
        return SprungKey{w, rb, rb && w->enabled_ && w->lastActive_, w->center, t->localPosition(),
                         t->localRotation(), t->parent(), rb ? rb->mass_ : 0.0f, rb ? rb->com_ : Vector3()};
    };
    // Compared in place: the layout almost never changes between steps.
    bool changed = !sprungValid_ || sprungKeys_.size() != wheels_.size();
    for (std::size_t i = 0; !changed && i < wheels_.size(); ++i) changed = !(keyOf(wheels_[i]) == sprungKeys_[i]);
    // All keys are written again after one mismatch, since the loop stops at the first difference
    // and says nothing about the wheels after it.
    if (changed) {
        sprungKeys_.clear();
        for (WheelCollider* w : wheels_) sprungKeys_.push_back(keyOf(w));
        sprungValid_ = true;
    }
    return changed;
}

void PhysicsWorld::ComputeSprungMasses() {
    // Each body's weight shared among its wheels so that the shares hold the
    // body level: sum m_i = M, sum m_i x_i = 0, sum m_i z_i = 0 (least norm).
    std::vector<std::pair<Rigidbody*, std::vector<WheelCollider*>>> groups;
    for (WheelCollider* w : wheels_) {
        // A wheel that is off or has no body gets a zero share and is left out of its car's group,
        // so the others carry the full mass.
        if (!w->body_ || !w->enabled_ || !w->lastActive_) {
            w->sprungMass_ = 0;
            continue;
        }
        auto it = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == w->body_; });
        if (it == groups.end()) {
            groups.push_back({w->body_, {}});
            it = groups.end() - 1;
        }
        it->second.push_back(w);
    }
    for (auto& [rb, ws] : groups) {
        float m = rb->mass_;
        size_t n = ws.size();
        Quaternion inv = Quaternion::Inverse(rb->rotation());
        Vector3 com = rb->worldCenterOfMass();
        std::vector<float> x(n), z(n);
        for (size_t i = 0; i < n; ++i) {
            // Wheel centres are taken relative to the centre of mass in the body's own axes. Only
            // x and z matter for keeping the body level, so the height is dropped.
            Vector3 local = inv * Vector3(ws[i]->transform()->TransformPoint(ws[i]->center) - com);
            x[i] = local.x;
            z[i] = local.z;
        }
        double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
        for (size_t i = 0; i < n; ++i) {
            sx += x[i];
            sz += z[i];
            sxx += (double)x[i] * x[i];
            szz += (double)z[i] * z[i];
            sxz += (double)x[i] * z[i];
        }
        // The least-norm answer has the form m_i = l0 + l1 * x_i + l2 * z_i, and these sums make
        // the three equations for it. For 1200 kg with wheels at x = 1 and -1 on axles at z = 1
        // and z = -2, l0 is 333.3, l1 is 0 and l2 is 66.7. Each front wheel carries 400 and each
        // rear wheel 200.
        glm::dmat3 a(n, sx, sz, sx, sxx, sxz, sz, sxz, szz);
        std::vector<float> share(n, m / (float)n);
        // One or two wheels, or wheels all in one line, give no unique answer. The equal shares
        // set above then stand.
        if (std::fabs(glm::determinant(a)) > 1e-9) {
            glm::dvec3 lambda = glm::inverse(a) * glm::dvec3(m, 0, 0);
            float sum = 0;
            for (size_t i = 0; i < n; ++i) {
                // A centre of mass outside the wheels asks some of them to pull. Those are set to
                // zero and the rest scaled back to the full mass: 900, 600 and -300 for 1200 kg
                // become 720, 480 and 0.
                share[i] = std::max(0.0f, (float)(lambda.x + lambda.y * x[i] + lambda.z * z[i]));
                sum += share[i];
            }
            if (sum > 0)
                for (auto& s : share) s *= m / sum;
            else
                std::fill(share.begin(), share.end(), m / (float)n);
        }
        for (size_t i = 0; i < n; ++i) ws[i]->sprungMass_ = share[i];
    }
}

namespace {
constexpr size_t kTyreBatch = 8;  // wheels whose tyres run side by side
}  // namespace

void PhysicsWorld::PreStep(float dt) {
    // Readies each joint for the step: finds its bodies, rebuilds it when a field that shapes it
    // has changed, then applies its settings. The wheels follow once all joints are done.
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint* j = joints_[i];
        if (j->broken_) continue;
        Rigidbody* self = j->Self();
        if (!self) {
            // A joint always moves a body: give its object one, as an editor would.
            j->gameObject()->AddComponent<Rigidbody>();
            // The new body is only queued. It enters the world at the next Flush, so the joint is
            // built one step later.
            continue;
        }
        Rigidbody* other = j->connectedBody.get();
        // Only these fields are baked into the constraint. Limits, motors and springs are read in
        // the joint's own PreStep and need no rebuild.
        bool changed = j->built_ && (self != j->builtSelf_ || other != j->builtOther_ || j->anchor != j->builtAnchor_ ||
                                     j->axis != j->builtAxis_ || j->connectedAnchor != j->builtConnectedAnchor_);
        if (changed) DestroyJoint(j);
        // A joint whose connected body went away is left free rather than
        // being pinned to the world.
        if (!j->built_ && !(j->hadConnectedBody_ && !other)) BuildJoint(j);
        if (j->built_) j->PreStep(dt);
    }
    if (!wheels_.empty()) {
        if (SprungLayoutChanged()) ComputeSprungMasses();
        // The wheels of one car share a parent: its world pose is built once,
        // and what stands around all their rays is gathered once.
        for (size_t i = 0; i < wheels_.size();) {
            Transform* parent = wheels_[i]->transform()->parent();
            // Only neighbours in the list are grouped, so wheels of one parent that are not listed
            // side by side form several groups. A wheel without a parent is a group of its own.
            size_t end = i + 1;
            if (parent)
                while (end < wheels_.size() && wheels_[end]->transform()->parent() == parent) ++end;
            glm::mat4 parentMatrix(1.0f);
            Quaternion parentRotation;
            if (parent) {
                parentMatrix = parent->localToWorldMatrix();
                parentRotation = parent->rotation();
            }
            auto live = [](const WheelCollider* w) { return w->enabled_ && w->lastActive_; };
            const float big = std::numeric_limits<float>::max();
            // Starts turned inside out, so the first ray sets both corners. With no live wheel the
            // box stays like this and is not used.
            Vector3 lo{big, big, big}, hi{-big, -big, -big};
            int placed = 0;
            for (size_t k = i; k < end; ++k) {
                WheelCollider* w = wheels_[k];
                if (!live(w)) continue;
                w->PlaceRay(parent ? &parentMatrix : nullptr, parentRotation);
                Vector3 a, b;
                w->RaySegment(a, b);
                for (int axis = 0; axis < 3; ++axis) {
                    lo[axis] = std::min({lo[axis], a[axis], b[axis]});
                    hi[axis] = std::max({hi[axis], a[axis], b[axis]});
                }
                ++placed;
            }
            const std::vector<btCollisionObject*>* nearby = nullptr;
            // A single ray gains nothing from gathering first, so the list stays null for it.
            if (placed > 1) {
                // A margin well over rounding: each ray still tests the boxes exactly.
                const Vector3 pad{0.05f, 0.05f, 0.05f};
                GatherNearby(lo - pad, hi + pad, wheelNearby_);
                nearby = &wheelNearby_;
            }
            // Rays and suspension wheel by wheel, then the tyres of the car
            // side by side, then the forces in wheel order. A wheel that pushes
            // a moving ground wakes it, so it finishes before the next begins.
            WheelCollider::TyreJob jobs[kTyreBatch];
            size_t pending = 0;
            // Runs the tyres collected so far and applies their forces in the order the wheels
            // were added, then empties the batch. It must also be called after the loop, for the
            // wheels left in a batch that did not fill up.
            auto finish = [&] {
                WheelCollider::RunTyres(jobs, pending);
                for (size_t q = 0; q < pending; ++q) jobs[q].wheel->FinishStep(dt, jobs[q]);
                pending = 0;
            };
            for (size_t k = i; k < end; ++k) {
                WheelCollider* w = wheels_[k];
                if (live(w)) {
                    // A true result means that this slot of the batch has been filled; on false
                    // the next wheel uses the slot again.
                    if (w->BeginStep(dt, nearby, jobs[pending])) {
                        const bool wakes = jobs[pending].groundTakesForce;
                        if (++pending == kTyreBatch || wakes) finish();
                    }
                } else {
                    // Clears the results of the last live step, which would otherwise still be
                    // read as contact with the ground.
                    w->grounded_ = false;  // a switched-off wheel touches nothing
                    w->compression_ = 0.0f;
                    w->hit_ = WheelHit{};
                }
            }
            finish();
            i = end;
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_ || !rb->body_) continue;
        btRigidBody* b = rb->body_.get();
        Transform* t = rb->transform();
        Vector3 p;
        Quaternion q;
        if (rb->isKinematic_) {
            // The motion state holds exactly the pose SyncBody asked for, so a kinematic object
            // lands there without passing through Bullet's own integration.
            btTransform m;
            rb->motion_->getWorldTransform(m);
            q = FromBt(m.getRotation());
            p = FromBt(m.getOrigin()) - q * rb->com_;
        } else {
            // Bodies spin no faster than their limit.
            btVector3 w = b->getAngularVelocity();
            float wl = w.length();
            // Scales the whole vector, so the axis of the spin is kept: a spin of 14 with a limit
            // of 7 is halved. This happens after the step, so the limit shows in the velocity the
            // next one starts from.
            if (wl > rb->maxAngularVelocity_ && wl > 0) b->setAngularVelocity(w * (rb->maxAngularVelocity_ / wl));
            const btTransform& m = b->getWorldTransform();
            q = FromBt(m.getRotation());
            p = FromBt(m.getOrigin()) - q * rb->com_;
        }
        // A body at rest gets the pose its top-level object already has: the
        // write would store the same values, so its subtree is left clean.
        if (t->parent() || !PoseSameBits(p, q, t->position(), t->rotation())) t->SetPositionAndRotation(p, q);
        // Read back and not copied from p and q: a pose stored below a parent returns slightly
        // rounded. SyncBody compares exactly and would take that rounding for a move from outside.
        rb->writtenPos_ = t->position();
        rb->writtenRot_ = t->rotation();
        rb->hasWritten_ = true;
        // The last two step poses are kept so that Update can show something between them.
        rb->prevPos_ = rb->curPos_;
        rb->prevRot_ = rb->curRot_;
        rb->curPos_ = p;
        rb->curRot_ = q;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    // Flush and the activity check settle which objects exist before any transform is read. Joints
    // and wheels come later still, because they work from the synced Bullet poses.
    Flush();
    PollActivity();
    if (structureDirty_) Rebuild();
    SyncTransforms();
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_ || !rb->body_) continue;
        // Kept from before the solver runs. ReportContacts uses the linear part for the relative
        // velocity, where the velocity after the step would already have lost the impact.
        rb->preVelocity_ = FromBt(rb->body_->getLinearVelocity());
        rb->preAngularVelocity_ = FromBt(rb->body_->getAngularVelocity());
    }
    PreStep(dt);
    // With zero sub-steps Bullet takes one step of exactly dt and keeps no leftover time; the
    // caller is in charge of the pacing.
    world_->stepSimulation(dt, 0, dt);
    ++stepCount_;
    lastStepTime_ = dt;
    // Poses are written before joint and contact handlers run, so these find the transforms as
    // they are after the step.
    WriteBack();
    CheckJoints();
    ReportContacts();
}

void PhysicsWorld::Update() {
    // Interpolated bodies show a pose between the last two steps.
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_ || rb->interpolation != RigidbodyInterpolation::Interpolate || !rb->hasWritten_) continue;
        if (rb->isKinematic_) continue;
        Vector3 p;
        Quaternion q;
        rb->GetInterpolatedPose(p, q);
        Transform* t = rb->transform();
        t->SetPositionAndRotation(p, q);
        // The shown pose is recorded as written by the world. Otherwise the next SyncBody would
        // take it for a move from outside and pull the body back to it.
        rb->writtenPos_ = t->position();
        rb->writtenRot_ = t->rotation();
    }
}

// Contacts -----------------------------------------------------------------------------

namespace {
// A contact pair as gathered during one step. The collider with the smaller id is always a, which
// gives the normals and impulses one fixed side to be seen from.
struct Gathered {
    std::pair<int, int> key;  // the two collider ids, smaller first
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    bool asleep = true;
    std::vector<ContactPoint> points;  // as seen from a
    std::vector<Vector3> pushes;       // each point's impulse on a, summed in contact order
    Vector3 impulse;                   // on a
};

}  // namespace

// Turns Bullet's contact points into enter, stay and exit calls. It gathers the points per
// collider pair, compares the pairs with those of the last step in touching_, updates that table,
// and only then calls the handlers. Anything a handler changes therefore meets a table that is
// already up to date.
void PhysicsWorld::ReportContacts() {
    // One entry per run of contact points of a pair, then sorted by pair (keeping
    // the contact order) and merged: the pairs in id order, as the events go out.
    std::vector<Gathered> now;
    int nm = dispatcher_->getNumManifolds();
    for (int i = 0; i < nm; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // A manifold can survive from before a layer or pair was set to be ignored, so the rule is
        // checked again here.
        if (!static_cast<FilteringDispatcher*>(dispatcher_.get())->Allowed(o0, o1)) continue;
        bool asleep = !o0->isActive() && !o1->isActive();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            Collider* c0 = Resolve(o0, p.m_index0);
            Collider* c1 = Resolve(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1 || GetIgnoreCollision(c0, c1)) continue;
            if (!LayersCollide(LayerOf(c0), LayerOf(c1))) continue;
            bool trigger = c0->isTrigger_ || c1->isTrigger_;
            float dist = p.getDistance();
            // A trigger needs real overlap, while solid colliders count as touching across a small
            // gap. At a distance of 0.005 a solid pair is reported and a trigger pair is not.
            if (trigger ? dist > 0.0f : dist > kContactOffset) continue;
            if (!trigger) {
                // Solid contacts are reported only if at least one side has a body that is not
                // kinematic. Triggers are exempt, so a kinematic body still sets them off.
                auto dynamic = [](Collider* c) { return c->body_ && !c->body_->isKinematic_; };
                if (!dynamic(c0) && !dynamic(c1)) continue;
            }
            bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            auto key = swap ? std::make_pair(c1->GetInstanceID(), c0->GetInstanceID())
                            : std::make_pair(c0->GetInstanceID(), c1->GetInstanceID());
            // Points of one pair mostly follow each other, so comparing with the last entry is
            // enough here. A pair that turns up again later gets a second entry, joined after the
            // sort.
            if (now.empty() || now.back().key != key) {
                now.emplace_back();
                now.back().key = key;
            }
            Gathered& g = now.back();
            g.a = swap ? c1 : c0;
            g.b = swap ? c0 : c1;
            g.trigger = trigger;
            g.asleep = g.asleep && asleep;
            if (!trigger) {
                // Bullet's normal points from body 1 to body 0.
                Vector3 n = FromBt(p.m_normalWorldOnB);
                if (swap) n = -n;
                ContactPoint cp;
                cp.point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
                cp.normal = n;
                cp.separation = dist;
                cp.thisCollider = g.a;
                cp.otherCollider = g.b;
                g.points.push_back(cp);
                // The applied impulse is the part along the normal; friction is not in it. With n
                // pointing towards a, the product is the push on a.
                g.pushes.push_back(n * p.getAppliedImpulse());
            }
        }
    }
    std::stable_sort(now.begin(), now.end(), [](const Gathered& x, const Gathered& y) { return x.key < y.key; });
    // Joins equal neighbours in place. The write position never runs ahead of the read position,
    // so no entry is overwritten before it has been read. A merged pair counts as asleep only if
    // all its runs are.
    size_t merged = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        if (merged > 0 && now[merged - 1].key == now[i].key) {
            Gathered& into = now[merged - 1];
            into.a = now[i].a;
            into.b = now[i].b;
            into.trigger = now[i].trigger;
            into.asleep = into.asleep && now[i].asleep;
            into.points.insert(into.points.end(), now[i].points.begin(), now[i].points.end());
            into.pushes.insert(into.pushes.end(), now[i].pushes.begin(), now[i].pushes.end());
        } else {
            if (merged != i) now[merged] = std::move(now[i]);
            ++merged;
        }
    }
    now.resize(merged);
    // Summed only now, over the points in contact order. Float sums depend on the order, and
    // partial sums per run could round differently.
    for (Gathered& g : now)
        for (const Vector3& push : g.pushes) g.impulse += static_cast<const glm::vec3&>(push);
    auto inNow = [&](const std::pair<int, int>& key) {
        return std::binary_search(now.begin(), now.end(), key,
                                  [](const auto& x, const auto& y) {
                                      // binary_search calls the comparison with the entry on
                                      // either side, so both argument orders have to be handled.
                                      if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Gathered>)
                                          return x.key < y;
                                      else
                                          return x < y.key;
                                  });
    };

    auto velocityOf = [](Collider* c) { return c->body_ ? c->body_->preVelocity_ : Vector3::zero(); };
    auto makeCollision = [&](const Gathered& g, bool sideA) {
        Collision col;
        Collider* self = sideA ? g.a : g.b;
        Collider* other = sideA ? g.b : g.a;
        col.thisCollider = self;
        col.collider = other;
        col.rigidbody = other->body_;
        // For a ball falling at (0, -5, 0) onto a static floor, the ball sees (0, 0, 0) - (0, -5,
        // 0) = (0, 5, 0): the floor comes up at it. A collider without a body counts as standing
        // still.
        col.relativeVelocity = velocityOf(other) - velocityOf(self);
        col.impulse = sideA ? g.impulse : Vector3(-g.impulse);
        // The points were stored as seen from a. For the other side the normals turn round and the
        // two colliders change places, to match the negated impulse.
        col.contacts = g.points;
        if (!sideA)
            for (auto& cp : col.contacts) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
        return col;
    };

    enum Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        const Gathered* g;
    };
    std::vector<Event> events;
    std::vector<Gathered> exits;
    for (const Gathered& g : now) {
        // A pair not known from the last step enters. A known one stays, but a pair that is wholly
        // asleep gets no call until something wakes.
        auto it = touching_.find(g.key);
        if (it == touching_.end())
            events.push_back({Enter, &g});
        else if (!g.asleep)
            events.push_back({Stay, &g});
    }
    for (auto& [key, st] : touching_) {
        if (inNow(key)) continue;
        Collider* a = st.a.get();
        Collider* b = st.b.get();
        // If either collider has been destroyed there is nobody left to name in the event, so no
        // exit is sent.
        if (!a || !b) continue;
        Gathered g;
        g.key = key;
        g.a = a;
        g.b = b;
        g.trigger = st.trigger;
        exits.push_back(std::move(g));
    }
    // Events point into now and exits. The pointers are taken only once exits is complete, since a
    // growing vector would move its entries.
    for (const Gathered& g : exits) events.push_back({Exit, &g});
    // The pairs touching now, kept (with the handlers found for them) where they were.
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (inNow(it->first))
            ++it;
        else
            it = touching_.erase(it);
    }
    for (const Gathered& g : now) {
        PairState& st = touching_[g.key];
        if (st.a.get() != g.a || st.b.get() != g.b) st.handlers = {};
        st.a = Ref<Collider>(g.a);
        st.b = Ref<Collider>(g.b);
        st.trigger = g.trigger;
    }

    // The live behaviours on a collider's object and on its body's, as they
    // stand when its side of an event goes out; a pair's list is kept while
    // neither object gains or loses a component.
    // Whether the behaviours listed for an object still are its behaviours: a
    // component added or removed changes its count or its last one.
    auto sameComponents = [](const Handlers::Seen& seen, const GameObject* o) {
        const auto& cs = o->components();
        return seen.object == o && seen.count == cs.size() && seen.last == (cs.empty() ? nullptr : cs.back().get());
    };
    auto targets = [&](Collider* c, Handlers::Side& side, std::vector<Ref<Behaviour>>& out) {
        GameObject* go = c->gameObject();
        Rigidbody* rb = c->body_;
        // Null when the body sits on the collider's own object, so the behaviours there are listed
        // and called once.
        GameObject* bodyGo = rb && rb->gameObject() != go ? rb->gameObject() : nullptr;
        const bool fresh = side.valid && sameComponents(side.own, go) &&
                           (bodyGo ? sameComponents(side.body, bodyGo) : side.body.object == nullptr);
        if (!fresh) {
            side.all.clear();
            auto add = [&](GameObject* o, Handlers::Seen& seen) {
                const auto& cs = o->components();
                seen = {o, cs.size(), cs.empty() ? nullptr : cs.back().get()};
                // A behaviour without handlers of its own would only get Behaviour's empty ones.
                for (auto& comp : cs)
                    if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && b->handlesContacts())
                        side.all.emplace_back(b);
            };
            add(go, side.own);
            if (bodyGo)
                add(bodyGo, side.body);
            else
                side.body = {};
            side.valid = true;
        }
        // The cached list may hold behaviours that have since been destroyed or are on their way
        // out. They are left out of the call list but stay in the cache.
        out.clear();
        for (auto& r : side.all)
            if (Behaviour* b = r.get(); b && !b->IsDestroying()) out.emplace_back(b);
    };
    std::vector<Ref<Behaviour>> list;
    Handlers scratch;
    for (auto& e : events) {
        Ref<Collider> ra(e.g->a), rb(e.g->b);
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ra.get() : rb.get();
            Collider* other = side == 0 ? rb.get() : ra.get();
            if (!self || !other) break;
            // Exits and pairs gone meanwhile resolve afresh.
            Handlers* h = &scratch;
            if (e.phase != Exit)
                if (auto it = touching_.find(e.g->key); it != touching_.end() && it->second.a.get() == e.g->a &&
                                                        it->second.b.get() == e.g->b)
                    h = &it->second.handlers;
            if (h == &scratch) scratch = {};
            targets(self, side == 0 ? h->a : h->b, list);
            if (e.g->trigger) {
                for (auto& t : list) {
                    Behaviour* b = t.get();
                    // Checked before every call: the handler just run may have destroyed this
                    // behaviour or one of the two colliders.
                    if (!b || !ra || !rb) continue;
                    if (e.phase == Enter) b->OnTriggerEnter(other);
                    if (e.phase == Stay) b->OnTriggerStay(other);
                    if (e.phase == Exit) b->OnTriggerExit(other);
                }
            } else {
                // The record with its copied contact points is built only if somebody will receive
                // it.
                if (list.empty()) continue;
                Collision col = makeCollision(*e.g, side == 0);
                for (auto& t : list) {
                    Behaviour* b = t.get();
                    if (!b || !ra || !rb) continue;
                    if (e.phase == Enter) b->OnCollisionEnter(col);
                    if (e.phase == Stay) b->OnCollisionStay(col);
                    if (e.phase == Exit) b->OnCollisionExit(col);
                }
            }
        }
    }
}

// Queries --------------------------------------------------------------------------------

Collider* PhysicsWorld::Resolve(const btCollisionObject* obj, int childIndex) const {
    // Finds the collider behind a Bullet object. A collider's own object answers directly,
    // whatever the index. A body needs the child index; without a valid one it can answer only if
    // it has a single collider, and otherwise the result is null.
    if (!obj) return nullptr;
    if (obj->getUserIndex() == KindCollider) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() == KindBody) {
        auto* rb = static_cast<Rigidbody*>(obj->getUserPointer());
        const auto& cs = rb->colliders_;
        if (childIndex >= 0 && childIndex < (int)cs.size()) return cs[(size_t)childIndex];
        if (cs.size() == 1) return cs[0];
    }
    return nullptr;
}

bool PhysicsWorld::Accepts(const Collider* c, const QueryFilter& f) const {
    if (!c || !c->enabled_) return false;
    int layer = LayerOf(c);
    // Bit n of the mask stands for layer n: a mask of 48 has bits 4 and 5 set and lets in only
    // those two layers.
    if (!((f.layerMask >> layer) & 1)) return false;
    if (c->isTrigger_ && !f.hitTriggers) return false;
    if (f.ignoreBody && c->body_ == f.ignoreBody) return false;
    // Lets a query follow the layer matrix as if it were cast from an object on the given layer; a
    // negative number switches this off.
    if (f.ignoreLayerOf >= 0 && !LayersCollide(layer, f.ignoreLayerOf)) return false;
    return true;
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

namespace {

bool ObjectMayPass(const PhysicsWorld* w, const btCollisionObject* o, const PhysicsWorld::QueryFilter& f) {
    if (o->getUserIndex() == KindCollider) return w->Accepts(static_cast<const Collider*>(o->getUserPointer()), f);
    // A body's children may lie on different layers, so here it can be refused only as a whole, as
    // the ignored body. The collectors call Accepts for the child that was hit.
    if (o->getUserIndex() == KindBody) return o->getUserPointer() != f.ignoreBody;
    return false;
}

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* w;
    const PhysicsWorld::QueryFilter* f;
    float length = 0;
    RaycastHit best;
    bool hasHit = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(w, static_cast<const btCollisionObject*>(proxy->m_clientObject), *f);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child number in the triangle index, which is what
        // Resolve needs. For a mesh it is a real triangle number, and Resolve does not look at it.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = w->Resolve(r.m_hitCollisionObject, index);
        // Returning the old fraction leaves the sweep at its full reach, so a refused collider
        // does not hide one behind it.
        if (!c || !w->Accepts(c, *f)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best.normal = FromBt(n.safeNormalize());
        best.point = FromBt(r.m_hitPointLocal);
        // How far the swept shape has travelled, not the distance from the start to the hit point.
        best.distance = r.m_hitFraction * length;
        best.collider = c;
        best.rigidbody = c->bodyInWorld();
        hasHit = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* w;
    const PhysicsWorld::QueryFilter* f;
    const btCollisionObject* query;
    std::vector<Collider*> found;
    // Bodies in reach: their compound gives no points in a contact test, so
    // their children are tested one by one afterwards.
    std::vector<const btCollisionObject*> bodies;
    int child = -1;  // the child under test, or -1
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!ObjectMayPass(w, o, *f)) return false;
        if (o->getUserIndex() != KindBody) return true;
        // The callback is const in Bullet, yet it is the only place where the bodies in reach are
        // seen, hence the cast. Returning false keeps the compound itself out of the contact test.
        auto& list = const_cast<OverlapCollector*>(this)->bodies;
        if (std::find(list.begin(), list.end(), o) == list.end()) list.push_back(o);
        return false;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet may pass the two objects in either order, so the query object is found by its
        // address and the index taken from the other side.
        bool zeroIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = zeroIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = zeroIsQuery ? i1 : i0;
        // Positive distances are points near each other without overlap.
        if (cp.getDistance() > 0) return 0;
        // During TestBodies the other object is a stand-alone part whose user pointer holds the
        // body's Bullet object, and the child number comes from the loop.
        Collider* c = child >= 0 ? w->Resolve(static_cast<const btCollisionObject*>(other->getUserPointer()), child)
                                 : w->Resolve(other, index);
        if (!c || !w->Accepts(c, *f)) return 0;
        // A pair can give several contact points, but the collider is listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    // Tests each child shape of the bodies met in the broadphase.
    void TestBodies(btCollisionWorld* world, btCollisionObject* queryObject) {
        for (const btCollisionObject* body : bodies) {
            auto* compound = dynamic_cast<const btCompoundShape*>(body->getCollisionShape());
            if (!compound) continue;
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                // Borrows the child's shape for a temporary object at the child's world pose, so
                // that it can be tested like a simple collider. The shape still belongs to its
                // collider.
                btCollisionObject part;
                part.setCollisionShape(const_cast<btCollisionShape*>(compound->getChildShape(i)));
                part.setWorldTransform(body->getWorldTransform() * compound->getChildTransform(i));
                part.setUserPointer(const_cast<btCollisionObject*>(body));
                child = i;
                world->contactPairTest(queryObject, &part, *this);
            }
        }
        child = -1;
    }
};

// Creation order, so results do not depend on the broadphase layout.
std::vector<Collider*> SortedById(std::vector<Collider*> v) {
    std::sort(v.begin(), v.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return v;
}

}  // namespace

namespace {

// Exact ray tests for the primitive shapes (Bullet's iterative convex ray
// test loses precision against large boxes such as a ground slab). Rays are
// from + t * d, t in [0, limit]; a ray starting inside a shape does not hit it.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar limit, btScalar& t, btVector3& n) {
    // Cuts the ray against the three pairs of faces and keeps the span of t inside all of them.
    // From (-5, 0, 0) along (10, 0, 0) against half extents of 1, the x faces give 0.4 and 0.6, so
    // the hit is at 0.4 with normal (-1, 0, 0).
    btScalar tNear = -BT_LARGE_FLOAT, tFar = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these two faces the ray is between them for its whole length or not at all,
        // and dividing by the tiny component is avoided.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - o[i]) / d[i];
        btScalar t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar || tFar < 0) return false;
    }
    // A negative entry with a valid exit means the ray starts inside, which counts as no hit.
    if (axis < 0 || tNear < 0 || tNear > limit) return false;
    t = tNear;
    n = btVector3(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar limit, btScalar& t,
               btVector3& n) {
    btVector3 m = o - c;
    // d is the whole segment and not a unit vector, so its squared length stays in the equation.
    // From (-5, 0, 0) along (10, 0, 0) with radius 1: a = 100, b = -50, cc = 24, the root is 10,
    // and t = (50 - 10) / 100 = 0.4. A negative cc means the start is inside.
    btScalar a = d.dot(d);
    btScalar b = m.dot(d);
    btScalar cc = m.dot(m) - r * r;
    if (cc < 0 || a <= 0) return false;
    btScalar disc = b * b - a * cc;
    if (disc < 0) return false;
    btScalar tt = (-b - std::sqrt(disc)) / a;
    if (tt < 0 || tt > limit) return false;
    t = tt;
    n = (m + d * tt) / r;
    return true;
}

bool RayCapsule(const btVector3& o, const btVector3& d, int up, btScalar r, btScalar hh, btScalar limit, btScalar& t,
                btVector3& n) {
    // Inside the capsule: no hit.
    btVector3 closest(0, 0, 0);
    closest[up] = std::clamp(o[up], -hh, hh);
    if ((o - closest).length2() < r * r) return false;
    bool any = false;
    btScalar best = limit;
    btVector3 bestN;
    btVector3 dp = d, op = o;
    // Dropping the component along the capsule's axis turns its side into a circle in the plane
    // across it.
    dp[up] = 0;
    op[up] = 0;
    btScalar a = dp.dot(dp);
    // A ray along the axis cannot enter through the side; only the caps are tested then.
    if (a > 1e-12f) {
        btScalar b = op.dot(dp);
        btScalar c = op.dot(op) - r * r;
        btScalar disc = b * b - a * c;
        if (disc >= 0) {
            btScalar tt = (-b - std::sqrt(disc)) / a;
            btScalar along = o[up] + d[up] * tt;
            // The circle stands for an endless cylinder, so the hit counts only between the two
            // cap centres.
            if (tt >= 0 && tt <= best && along >= -hh && along <= hh) {
                best = tt;
                bestN = (op + dp * tt) / r;
                any = true;
            }
        }
    }
    for (btScalar s : {-hh, hh}) {
        btVector3 c(0, 0, 0);
        c[up] = s;
        btScalar tt;
        btVector3 nn;
        // Each cap is a full sphere tested with the best t so far as its limit, so a cap replaces
        // the side only when it is hit no later.
        if (RaySphere(o, d, c, r, best, tt, nn) && tt <= best) {
            best = tt;
            bestN = nn;
            any = true;
        }
    }
    if (!any) return false;
    t = best;
    n = bestN;
    return true;
}

struct SingleRay : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Only a nearer hit is taken, so of two at the same fraction the first one stays.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // Bullet's hasHit looks at this pointer; without it a recorded hit would read as a miss.
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return m_closestHitFraction;
    }
};

// Reports triangle hits to the closest-hit collector as Bullet's own ray
// test of a triangle mesh does.
struct MeshRay : btTriangleRaycastCallback {
    SingleRay* out;
    const btCollisionObject* obj;
    const btTransform& world;
    MeshRay(const btVector3& from, const btVector3& to, SingleRay* cb, const btCollisionObject* o, const btTransform& w)
        : btTriangleRaycastCallback(from, to, cb->m_flags), out(cb), obj(o), world(w) {}
    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int index) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = index;
        btCollisionWorld::LocalRayResult r(obj, &info, world.getBasis() * normalLocal, fraction);
        // The returned fraction becomes the limit for the triangles that follow, so farther ones
        // are passed over.
        return out->addSingleResult(r, true);
    }
};

struct GatherTriangles : btTriangleCallback {
    PhysicsWorld::RayCache* out;
    void processTriangle(btVector3* tri, int part, int index) override {
        PhysicsWorld::RayCache::Triangle t;
        // The corners are copied because Bullet's array is valid only during the callback. The box
        // holds three minima and then three maxima, at the same position in bounds as the triangle
        // has in triangles.
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a) t.v[k * 3 + a] = tri[k][a];
        std::array<float, 6> box;
        for (int a = 0; a < 3; ++a) {
            box[(size_t)a] = std::min({tri[0][a], tri[1][a], tri[2][a]});
            box[(size_t)a + 3] = std::max({tri[0][a], tri[1][a], tri[2][a]});
        }
        t.part = part;
        t.index = index;
        out->triangles.push_back(t);
        out->bounds.push_back(box);
    }
};

constexpr float kRayCacheMargin = 1.0f;  // m gathered around the ray on each side
// Gathered further ahead the way the ray has gone since the last gather (up
// to this far): a wheel rolls on across the mesh, and each gather walks the
// tree. The rays test the same triangles whatever the box holds around them.
constexpr float kRayCacheLead = 4.0f;  // m

void PoseOf(const btTransform& t, float out[12]) {
    // Twelve plain floats, the rotation row by row and then the origin. TransformOf reads them
    // back in the same order.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r * 3 + c] = t.getBasis()[r][c];
    for (int a = 0; a < 3; ++a) out[9 + a] = t.getOrigin()[a];
}

btTransform TransformOf(const float p[12]) {
    return btTransform(btMatrix3x3(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]),
                       btVector3(p[9], p[10], p[11]));
}

// The mesh ray through the cache: the same triangles in the same order as the
// tree walk would test, minus those whose bounds the ray cannot touch.
void CachedMeshRay(btCollisionObject* obj, const btBvhTriangleMeshShape* mesh, const btTransform& world,
                   const btVector3& from, const btVector3& to, SingleRay& cb, PhysicsWorld::RayCache& cache,
                   std::uint64_t epoch) {
    float pose[12];
    PoseOf(world, pose);
    // Compared bit for bit: the inverse kept is the one this pose gives.
    std::uint32_t differ = 0;
    for (int i = 0; i < 12; ++i) {
        std::uint32_t a, b;
        std::memcpy(&a, &pose[i], sizeof a);
        std::memcpy(&b, &cache.pose[i], sizeof b);
        differ |= a ^ b;
    }
    // The epoch is needed besides the two pointers: after an object has been removed, a new one
    // could have the same address and pose.
    const bool samePlace = cache.object == obj && cache.shape == mesh && cache.epoch == epoch && differ == 0;
    btTransform inv;
    if (samePlace) {
        inv = TransformOf(cache.inverse);
    } else {
        inv = world.inverse();
        PoseOf(inv, cache.inverse);
    }
    // The cache holds triangles in the mesh's own frame, so the ray is brought there and its
    // bounds are compared there too.
    btVector3 fromL = inv * from, toL = inv * to;
    float lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(fromL[a], toL[a]);
        hi[a] = std::max(fromL[a], toL[a]);
    }
    bool inside = samePlace;
    // The cached box must hold the whole ray. A ray that sticks out could touch triangles that
    // were never gathered.
    for (int a = 0; a < 3; ++a) inside = inside && lo[a] >= cache.lo[a] && hi[a] <= cache.hi[a];
    if (!inside) {
        // A fresh mesh or pose keeps no lead; a ray that left its box leads
        // on the way it went.
        const bool lead = samePlace;
        cache.object = obj;
        cache.shape = mesh;
        cache.epoch = epoch;
        std::memcpy(cache.pose, pose, sizeof pose);
        for (int a = 0; a < 3; ++a) {
            const float mid = 0.5f * (lo[a] + hi[a]);
            // A ray at x = 10 whose last gather was centred on 9.1 has moved 0.9: the new box runs
            // from 9 to 11.9, the margin behind and margin plus lead in front.
            const float moved = lead ? std::clamp(mid - cache.at[a], -kRayCacheLead, kRayCacheLead) : 0.0f;
            cache.lo[a] = lo[a] - kRayCacheMargin + std::min(moved, 0.0f);
            cache.hi[a] = hi[a] + kRayCacheMargin + std::max(moved, 0.0f);
            cache.at[a] = mid;
        }
        cache.triangles.clear();
        cache.bounds.clear();
        GatherTriangles gather;
        gather.out = &cache;
        mesh->processAllTriangles(&gather, btVector3(cache.lo[0], cache.lo[1], cache.lo[2]),
                                  btVector3(cache.hi[0], cache.hi[1], cache.hi[2]));
    }
    MeshRay ray(fromL, toL, &cb, obj, world);
    // Starts from the limit already set, so a triangle beyond the best hit so far is not reported.
    ray.m_hitFraction = cb.m_closestHitFraction;
    // Most boxes are passed over: tested all at once, without a branch each.
    const std::array<float, 6>* bounds = cache.bounds.data();
    const PhysicsWorld::RayCache::Triangle* triangles = cache.triangles.data();
    const size_t count = cache.bounds.size();
    for (size_t i = 0; i < count; ++i) {
        const auto& b = bounds[i];
        // Six compares joined without branches.
        const bool apart = int(b[3] < lo[0]) | int(b[0] > hi[0]) | int(b[4] < lo[1]) | int(b[1] > hi[1]) |
                           int(b[5] < lo[2]) | int(b[2] > hi[2]);
        if (apart) continue;
        const auto& t = triangles[i];
        btVector3 tri[3] = {btVector3(t.v[0], t.v[1], t.v[2]), btVector3(t.v[3], t.v[4], t.v[5]),
                            btVector3(t.v[6], t.v[7], t.v[8])};
        ray.processTriangle(tri, t.part, t.index);
    }
}

// Hit of the segment from -> to (fraction in [0, limit]) against one shape.
bool RayShape(btCollisionObject* obj, const btCollisionShape* shape, const btTransform& world, const btVector3& from,
              const btVector3& to, btScalar limit, btScalar& t, btVector3& n, int& triangle,
              PhysicsWorld::RayCache* cache = nullptr, std::uint64_t epoch = 0) {
    const int type = shape->getShapeType();
    const bool primitive = type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
    // The ray in the shape's frame, for the shapes tested here.
    btVector3 o, d;
    if (primitive) {
        btTransform inv = world.inverse();
        o = inv * from;
        // Not normalised: t is then the fraction of the segment in the shape's frame and in the
        // world alike, and can be compared with limit directly.
        d = inv.getBasis() * (to - from);
    }
    btVector3 ln;
    bool hit = false;
    switch (type) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), limit, t, ln);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), limit, t, ln);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(shape);
            hit = RayCapsule(o, d, c->getUpAxis(), c->getRadius(), c->getHalfHeight(), limit, t, ln);
            break;
        }
        default: {
            SingleRay cb;
            cb.m_closestHitFraction = limit;
            cb.m_flags |= 1 << 3;  // GJK convex cast: steadier than the sub-simplex one
            // The cache is keyed by object and mesh, so it is used only when the mesh is the
            // object's whole shape. Other shapes go through Bullet's own ray test.
            if (cache && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && shape == obj->getCollisionShape())
                CachedMeshRay(obj, static_cast<const btBvhTriangleMeshShape*>(shape), world, from, to, cb, *cache, epoch);
            else
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                                btTransform(btQuaternion::getIdentity(), to), obj, shape, world, cb);
            if (!cb.hasHit() || cb.m_closestHitFraction > limit) return false;
            t = cb.m_closestHitFraction;
            btVector3 unit = cb.normal;  // normalised in registers, not in the callback
            n = unit.safeNormalize();
            triangle = cb.triangle;
            return true;
        }
    }
    if (!hit) return false;
    // The tests above work in the shape's frame, so the normal has to be turned into world space.
    n = (world.getBasis() * ln).safeNormalize();
    triangle = -1;
    return true;
}

struct Candidates : btBroadphaseRayCallback {
    const PhysicsWorld* w = nullptr;
    const PhysicsWorld::QueryFilter* f = nullptr;
    std::vector<btCollisionObject*>& objects;  // the world's scratch list, reused by every query
    explicit Candidates(std::vector<btCollisionObject*>& list) : objects(list) { objects.clear(); }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Only collects; the shapes are tested afterwards, when the nearest hit so far can shorten
        // the later tests.
        if (ObjectMayPass(w, o, *f)) objects.push_back(o);
        return true;
    }
};

}  // namespace

void PhysicsWorld::RayQuery(const Vector3& fromV, const Vector3& dir, float maxDistance, const QueryFilter& f, bool all,
                            std::vector<RaycastHit>& out) {
    // Gathers the objects whose boxes the ray meets, tests their shapes one by one and keeps
    // either the nearest hit or one hit for each collider. Hits are measured as fractions of the
    // segment from -> to and turned into distances only when they are recorded.
    out.clear();
    float len = std::min(maxDistance, kMaxQueryDistance);
    float dl = dir.magnitude();
    // Written as negated tests so that NaN is turned away as well; a zero direction leads nowhere.
    if (!(len > 0) || !(dl > 0) || !std::isfinite(dl)) return;
    btVector3 from = ToBt(fromV);
    // The direction may have any length: (0, 0, 2) with a distance of 5 ends 5 units along z.
    btVector3 to = ToBt(fromV + dir * (len / dl));
    Candidates cands(rayCandidates_);
    cands.w = this;
    cands.f = &f;
    btVector3 rd = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a very large inverse in place of a division by zero. The signs
        // tell the box test which side of a box the ray reaches first on each axis.
        cands.m_rayDirectionInverse[i] = rd[i] == 0 ? BT_LARGE_FLOAT : 1.0f / rd[i];
        cands.m_signs[i] = cands.m_rayDirectionInverse[i] < 0;
    }
    cands.m_lambda_max = rd.dot(to - from);
    if (f.nearby) {
        // The same test the broadphase tree makes at its leaves, on the boxes
        // gathered beforehand.
        for (btCollisionObject* obj : *f.nearby) {
            // The cast holds because this world always uses btDbvtBroadphase. An object that has
            // left the broadphase has no leaf and is skipped.
            const auto* proxy = static_cast<const btDbvtProxy*>(obj->getBroadphaseHandle());
            if (!proxy || !proxy->leaf) continue;
            const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
            btScalar tmin = 1.0f;
            if (btRayAabb2(from, cands.m_rayDirectionInverse, cands.m_signs, bounds, tmin, 0.0f, cands.m_lambda_max))
                cands.process(proxy);
        }
    } else {
        broadphase_->rayTest(from, to, cands);
    }

    btScalar best = 1.0f;
    auto consider = [&](Collider* c, btScalar t, const btVector3& n, int tri) {
        // The object test was coarse, so layer, trigger and body rules are applied here to the
        // collider that was really hit. A refused one does not shorten the search.
        if (!c || !Accepts(c, f)) return;
        RaycastHit h;
        h.point = FromBt(from.lerp(to, t));
        h.normal = FromBt(n);
        h.distance = t * len;
        h.collider = c;
        h.rigidbody = c->body_;
        h.triangleIndex = tri >= 0 && c->reportsTriangles_ ? tri : -1;
        if (all) {
            // A collider with several hits keeps only its nearest one.
            auto it = std::find_if(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == c; });
            if (it == out.end())
                out.push_back(h);
            else if (h.distance < it->distance)
                *it = h;
        } else if (t < best || out.empty()) {
            best = t;
            out.assign(1, h);
        }
    };
    for (btCollisionObject* obj : cands.objects) {
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& world = obj->getWorldTransform();
        btScalar limit = all ? 1.0f : best;
        btScalar t;
        btVector3 n;
        int tri;
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                // Read again for every child, since the one before may have brought the best hit
                // nearer.
                limit = all ? 1.0f : best;
                if (RayShape(obj, compound->getChildShape(i), world * compound->getChildTransform(i), from, to, limit, t, n,
                             tri))
                    consider(Resolve(obj, i), t, n, tri);
            }
        } else if (RayShape(obj, shape, world, from, to, limit, t, n, tri, f.cache, colliderEpoch_)) {
            // No child index is needed: an object without a compound is a collider's own.
            consider(Resolve(obj, -1), t, n, tri);
        }
    }
    if (all)
        std::stable_sort(out.begin(), out.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

namespace {
struct NearbyCollector : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        // Takes everything, without a filter: each ray that uses the list applies its own when it
        // picks its candidates.
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};
}  // namespace

void PhysicsWorld::GatherNearby(const Vector3& lo, const Vector3& hi, std::vector<btCollisionObject*>& out) const {
    out.clear();
    NearbyCollector collect;
    collect.out = &out;
    broadphase_->aabbTest(ToBt(lo), ToBt(hi), collect);
}

bool PhysicsWorld::Raycast(const Vector3& from, const Vector3& dir, float maxDistance, const QueryFilter& f,
                           RaycastHit* hit) {
    // The scratch list is reused by every call, so the hit is copied out before another ray can
    // overwrite it. With all set to false it holds at most one entry.
    RayQuery(from, dir, maxDistance, f, false, rayScratch_);
    if (rayScratch_.empty()) return false;
    if (hit) *hit = rayScratch_[0];
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& from, const Vector3& dir, float maxDistance,
                                                 const QueryFilter& f) {
    std::vector<RaycastHit> out;
    RayQuery(from, dir, maxDistance, f, true, out);
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& from, float radius, const Vector3& dir, float maxDistance,
                              const QueryFilter& f, RaycastHit* hit) {
    float len = std::min(maxDistance, kMaxQueryDistance);
    float dl = dir.magnitude();
    // Without a length, direction or radius there is nothing to sweep, and the result is a miss.
    // NaN fails these tests too.
    if (!(len > 0) || !(dl > 0) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    SweepCollector cb;
    cb.w = this;
    cb.f = &f;
    cb.length = len;
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    // Only the position changes between the two poses. A sphere of radius 0.5 sent down from a
    // height of 5 onto a floor at 0 reports a distance of about 4.5.
    btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * (len / dl)));
    world_->convexSweepTest(&sphere, a, b, cb, 0.0f);
    if (!cb.hasHit) return false;
    if (hit) *hit = cb.best;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& c, const Vector3& half, const Quaternion& q,
                                                const QueryFilter& f) {
    // Negative half extents are read as their size, and a flat box keeps a small thickness on each
    // axis.
    btBoxShape box(ToBt(glm::max(glm::abs(glm::vec3(half)), glm::vec3(1e-4f))));
    box.setMargin(0.0f);
    btCollisionObject obj;
    obj.setCollisionShape(&box);
    obj.setWorldTransform(Pose(c, q));
    OverlapCollector cb;
    cb.w = this;
    cb.f = &f;
    cb.query = &obj;
    // Finds colliders with their own object and notes the bodies in reach. TestBodies then depends
    // on that list, so the two calls must stay in this order.
    world_->contactTest(&obj, cb);
    cb.TestBodies(world_.get(), &obj);
    return SortedById(std::move(cb.found));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& c, float r, const QueryFilter& f) {
    // A zero or negative radius becomes a tiny sphere, so the call then works as a test of a
    // point.
    btSphereShape sphere(std::max(1e-4f, r));
    btCollisionObject obj;
    obj.setCollisionShape(&sphere);
    obj.setWorldTransform(Pose(c, Quaternion::identity()));
    OverlapCollector cb;
    cb.w = this;
    cb.f = &f;
    cb.query = &obj;
    world_->contactTest(&obj, cb);
    cb.TestBodies(world_.get(), &obj);
    return SortedById(std::move(cb.found));
}

// Physics statics and small helpers -------------------------------------------------------------

Transform* RaycastHit::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
    // The body's object comes first: a hit on a child collider names the object that moves, not
    // the child.
    if (rigidbody) return rigidbody->gameObject();
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

namespace {
PhysicsWorld& W() {
    PhysicsWorld& w = PhysicsWorld::Get();
    // Lets a query see components made since the last step. Objects moved since then are still
    // found at their old place until SyncTransforms or the next step.
    w.Flush();
    return w;
}
PhysicsWorld::QueryFilter MakeFilter(PhysicsWorld& w, int mask, QueryTriggerInteraction q) {
    PhysicsWorld::QueryFilter f;
    f.layerMask = mask;
    f.hitTriggers = w.HitsTriggers(q);
    return f;
}
}  // namespace

// Settings go straight to the world without a flush, as they do not depend on which objects are
// registered.
Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { PhysicsWorld::Get().queriesHitTriggers = value; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    auto& w = W();
    return w.Raycast(origin, direction, maxDistance, MakeFilter(w, layerMask, q), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    // Cleared first, so a miss does not leave the caller with the hit of an earlier call.
    hitInfo = RaycastHit{};
    return w.Raycast(origin, direction, maxDistance, MakeFilter(w, layerMask, q), &hitInfo);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    return w.RaycastAll(origin, direction, maxDistance, MakeFilter(w, layerMask, q));
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    hitInfo = RaycastHit{};
    return w.SphereCast(origin, radius, direction, maxDistance, MakeFilter(w, layerMask, q), &hitInfo);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
    RaycastHit h;
    return Linecast(start, end, h, layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction q) {
    Vector3 d = end - start;
    float len = d.magnitude();
    hitInfo = RaycastHit{};
    // Two equal points have no direction, so the result is a miss with an empty hit.
    if (!(len > 0)) return false;
    auto& w = W();
    // d keeps its full length; RayQuery divides by it, and len ends the ray exactly at end.
    return w.Raycast(start, d, len, MakeFilter(w, layerMask, q), &hitInfo);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    return w.OverlapBox(center, halfExtents, orientation, MakeFilter(w, layerMask, q));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    auto& w = W();
    return w.OverlapSphere(position, radius, MakeFilter(w, layerMask, q));
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }
// Pairs are stored by instance id, so colliders the world has not taken in yet can already be
// named here.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { PhysicsWorld::Get().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(Collider* a, Collider* b) { return PhysicsWorld::Get().GetIgnoreCollision(a, b); }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace engine
