#pragma once
// Colliders: box, sphere, capsule, mesh (convex or static triangle mesh).
// A collider with a Rigidbody in its parents becomes part of that body's
// compound shape; without one it is static. Triggers report overlaps and
// never push.
#include <memory>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class btCollisionShape;
class btCollisionObject;
class btStridingMeshInterface;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // The body this collider moves with (nearest Rigidbody in the parents), or null.
    Rigidbody* attachedRigidbody() const;
    // Engine-internal: the body as the world last built it (no flush).
    Rigidbody* bodyInWorld() const { return body_; }

    // Surface: sliding friction and bounciness (0..1).
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    void SetMaterial(float friction, float bounciness);

    // World-space bounding box of the collider.
    void GetBounds(Vector3& min, Vector3& max) const;

protected:
    void ShapeChanged();
    // Builds the Bullet shape at the given world scale, in the collider's own
    // frame; `offset` receives the shape's local position (the centre).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody, Vector3& offset) const = 0;
    virtual bool HasShape() const { return true; }
    bool reportsTriangles_ = false;  // ray hits name the triangle (mesh colliders)

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class WheelCollider;
    enum class Mode { None, Compound, Own };

    PhysicsWorld* world_ = nullptr;
    bool enabled_ = true;
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // World bookkeeping.
    Mode mode_ = Mode::None;
    Rigidbody* body_ = nullptr;   // attached body (compound member or trigger follower)
    int childIndex_ = -1;         // index in the body's compound
    bool shapeDirty_ = true;
    bool lastActive_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    Vector3 shapeOffset_;
    Vector3 shapeScale_ = Vector3::one();
    std::unique_ptr<btCollisionObject> object_;  // own object (static or trigger)
    Transform* ownTransform_ = nullptr;          // its transform, for the per-step pose check
    Vector3 cachedPos_;
    Quaternion cachedRot_;
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody, Vector3& offset) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody, Vector3& offset) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    // Full height including both caps.
    float height() const { return height_; }
    void SetHeight(float h);
    // 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void SetDirection(int d);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody, Vector3& offset) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Triangle data for mesh colliders (indices three per triangle).
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    // Convex meshes use their hull and may move with a body; non-convex ones
    // are exact triangle meshes and only static (on a body they fall back to the hull).
    bool convex() const { return convex_; }
    void SetConvex(bool value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody, Vector3& offset) const override;
    bool HasShape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
    mutable std::unique_ptr<btStridingMeshInterface> triangles_;
};

}  // namespace engine
