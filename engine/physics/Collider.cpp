/*
 * Colliders keep their dimensions and flags as plain values and turn them into Bullet shapes in
 * BuildShape. Setters only store the value and mark the collider and the physics world dirty, so
 * several changes can share one rebuild. Queries such as GetBounds flush the world first, then
 * read what it assigned to the collider. BuildShape applies the object's scale itself and returns
 * the shape's local centre through offset.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
using namespace bt;

Collider::Collider() {
    world_ = &PhysicsWorld::Get();
    // Only queues the collider: the derived part does not exist yet while this constructor runs,
    // so a virtual call such as BuildShape would not reach it.
    world_->Enqueue(this);
}

Collider::~Collider() {
    if (world_) world_->Unregister(this);
}

void Collider::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Switching on or off leaves shapeDirty_ alone, as the shape itself does not change.
    enabled_ = value;
    if (world_) world_->MarkStructureDirty();
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetMaterial(float friction, float bounciness) {
    friction_ = friction;
    bounciness_ = bounciness;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) world_->Flush();
    if (body_) return body_;
    // Not in the world (disabled or inactive): answer from the hierarchy.
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (world_) world_->MarkStructureDirty();
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    if (world_) world_->Flush();
    btVector3 mn(0, 0, 0), mx(0, 0, 0);
    // A collider with its own Bullet object is measured directly. One that is part of a body's
    // compound has its child transform combined with the body's pose. With neither, the box
    // shrinks to the object's position, so min equals max.
    if (mode_ == Mode::Own && object_) {
        object_->getCollisionShape()->getAabb(object_->getWorldTransform(), mn, mx);
    } else if (mode_ == Mode::Compound && body_ && body_->bulletBody() && shape_) {
        auto* compound = static_cast<btCompoundShape*>(body_->bulletBody()->getCollisionShape());
        btTransform t = body_->bulletBody()->getWorldTransform() * compound->getChildTransform(childIndex_);
        shape_->getAabb(t, mn, mx);
    } else if (transform()) {
        mn = mx = ToBt(transform()->position());
    }
    min = FromBt(mn);
    max = FromBt(mx);
}

// Shapes ----------------------------------------------------------------------

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}
std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool, Vector3& offset) const {
    offset = Vector3::Scale(center_, scale);
    // Bullet takes half extents. The absolute value handles mirrored scales, and the floor of 1e-4
    // keeps a box with a zero side from becoming degenerate.
    Vector3 half = glm::abs(glm::vec3(Vector3::Scale(size_, scale))) * 0.5f;
    half = glm::max(glm::vec3(half), glm::vec3(1e-4f));
    auto s = std::make_unique<btBoxShape>(ToBt(half));
    // Keep the margin inside small boxes so they keep their size.
    s->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return s;
}

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool, Vector3& offset) const {
    offset = Vector3::Scale(center_, scale);
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, -3)
    // gives 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(1e-4f, radius_ * s));
}

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int d) {
    // 0, 1 and 2 stand for the X, Y and Z axis; values outside are clamped, so 7 becomes 2.
    direction_ = std::clamp(d, 0, 2);
    ShapeChanged();
}
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool, Vector3& offset) const {
    offset = Vector3::Scale(center_, scale);
    Vector3 a = glm::abs(glm::vec3(scale));
    float along = direction_ == 0 ? a.x : (direction_ == 1 ? a.y : a.z);
    float across = direction_ == 0 ? std::max(a.y, a.z) : (direction_ == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y));
    float r = std::max(1e-4f, radius_ * across);
    // height_ includes both caps, while Bullet wants only the part between their centres. Radius
    // 0.5 and height 2 along Y at scale (1, 2, 1) give r = 0.5 and h = 4 - 1 = 3. A height shorter
    // than the caps gives 0, which leaves a sphere.
    float h = std::max(0.0f, height_ * along - 2.0f * r);  // between the cap centres
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, h);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
    return std::make_unique<btCapsuleShape>(r, h);
}

MeshCollider::MeshCollider() { reportsTriangles_ = true; }
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}
void MeshCollider::SetConvex(bool value) {
    convex_ = value;
    ShapeChanged();
}
bool MeshCollider::HasShape() const { return mesh_ && !mesh_->vertices.empty(); }

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool onBody, Vector3& offset) const {
    offset = Vector3::zero();
    if (!HasShape()) return nullptr;
    const auto& m = *mesh_;
    // Bullet's BVH triangle mesh is meant for static geometry, so a collider on a body gets a
    // hull. So does a mesh with fewer than three indices, which has no triangle to offer.
    bool useHull = convex_ || onBody || m.triangles.size() < 3;
    if (!convex_ && onBody)
        Debug::LogWarning("MeshCollider on a moving body uses its convex hull (" + name() + ")");
    if (useHull) {
        btConvexHullShape raw;
        // Passing false postpones the bounds update, which would otherwise run for every point;
        // recalcLocalAabb then does it once.
        for (auto& v : m.vertices) raw.addPoint(ToBt(Vector3::Scale(v, scale)), false);
        raw.recalcLocalAabb();
        // Reduce to a hull of at most a few dozen points.
        btShapeHull hull(&raw);
        hull.buildHull(raw.getMargin());
        auto s = std::make_unique<btConvexHullShape>();
        for (int i = 0; i < hull.numVertices(); ++i) s->addPoint(hull.getVertexPointer()[i], false);
        s->recalcLocalAabb();
        return s;
    }
    auto tm = std::make_unique<btTriangleMesh>(true, false);
    // Rounds down to whole triangles: 8 indices give 6, and the last two are ignored.
    size_t n = m.triangles.size() / 3 * 3;
    for (size_t i = 0; i < n; i += 3) {
        int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        int nv = (int)m.vertices.size();
        // A triangle with an index outside the vertices is dropped, and the rest of the mesh is
        // still used.
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
        tm->addTriangle(ToBt(Vector3::Scale(m.vertices[(size_t)a], scale)),
                        ToBt(Vector3::Scale(m.vertices[(size_t)b], scale)),
                        ToBt(Vector3::Scale(m.vertices[(size_t)c], scale)), false);
    }
    // No triangle survived, so there is nothing to build a tree over; callers must expect null
    // here as for a missing mesh.
    if (tm->getNumTriangles() == 0) return nullptr;
    auto s = std::make_unique<btBvhTriangleMeshShape>(tm.get(), true);
    // The Bullet shape only points at the triangle data, so the collider has to keep it alive as
    // long as the shape is in use.
    triangles_ = std::move(tm);
    return s;
}

}  // namespace engine
