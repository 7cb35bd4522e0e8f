#pragma once
// The physics world: a Bullet discrete dynamics world stepped once per fixed
// step by the runtime. Transforms are read before the step (kinematic moves,
// teleports) and written back after it; contacts and triggers are reported
// after the step.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;
class Joint;
class WheelCollider;

class PhysicsWorld : public RuntimeModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Get();

    void FixedStep(float dt) override;
    void Shutdown() override;
    void Update() override;
    void ObjectDestroyed(GameObject* obj) override;
    void ComponentDestroyed(Component* c) override;

    // Settings.
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool GetIgnoreCollision(const Collider* a, const Collider* b) const;

    // Registration (components call these).
    void Enqueue(Component* c);
    void Unregister(Component* c);
    void MarkStructureDirty() { structureDirty_ = true; }
    // Creates pending components and applies structural changes now.
    void Flush();
    void SyncTransforms();

    // Queries (the statics of Physics land here).
    // The triangles of one mesh collider around a short ray that is cast
    // again and again from about the same place (a wheel's). While the ray
    // stays inside the box they were gathered for, they are tested directly
    // instead of walking the mesh's tree; the hit is the same.
    struct RayCache {
        struct Triangle {
            float v[9];  // vertices in the mesh's space, m
            int part, index;
        };
        const void* object = nullptr;  // the collision object gathered from
        const void* shape = nullptr;
        std::uint64_t epoch = 0;       // the world's collider epoch then
        // The object's world transform then (basis rows, then origin) and its
        // inverse, which takes each ray into the mesh's space.
        float pose[12] = {};
        float inverse[12] = {};
        float lo[3] = {}, hi[3] = {};  // the gathered box in the mesh's space, m
        float at[3] = {};              // the middle of the ray gathered for, m
        std::vector<Triangle> triangles;
        // Each triangle's bounds (x, y, z low, then high), m, kept apart so
        // that the scan for the ones a ray may touch reads little.
        std::vector<std::array<float, 6>> bounds;
    };
    struct QueryFilter {
        int layerMask = Physics::DefaultRaycastLayers;
        bool hitTriggers = true;
        const Rigidbody* ignoreBody = nullptr;  // skip this body's colliders
        int ignoreLayerOf = -1;                 // skip layers that do not collide with this one
        RayCache* cache = nullptr;              // rays only: reuse the mesh triangles near the last ray
        // Rays only: the objects whose broadphase boxes meet a box holding the
        // ray, gathered once for several rays (a car's wheels) by GatherNearby.
        const std::vector<btCollisionObject*>* nearby = nullptr;
    };
    // Engine-internal: the objects whose broadphase boxes meet [lo, hi].
    void GatherNearby(const Vector3& lo, const Vector3& hi, std::vector<btCollisionObject*>& out) const;
    bool HitsTriggers(QueryTriggerInteraction q) const;
    bool Raycast(const Vector3& from, const Vector3& dir, float maxDistance, const QueryFilter& f,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& from, const Vector3& dir, float maxDistance,
                                       const QueryFilter& f);
    bool SphereCast(const Vector3& from, float radius, const Vector3& dir, float maxDistance, const QueryFilter& f,
                    RaycastHit* hit);
    std::vector<Collider*> OverlapBox(const Vector3& c, const Vector3& half, const Quaternion& q,
                                      const QueryFilter& f);
    std::vector<Collider*> OverlapSphere(const Vector3& c, float r, const QueryFilter& f);

    // Engine-internal.
    btDiscreteDynamicsWorld* bulletWorld() const { return world_.get(); }
    Collider* Resolve(const btCollisionObject* obj, int childIndex) const;
    bool Accepts(const Collider* c, const QueryFilter& f) const;
    int stepCount() const { return stepCount_; }
    float lastStepTime() const { return lastStepTime_; }

private:
    friend class Rigidbody;
    friend class Collider;
    struct Filter;

    void Rebuild();
    void PollActivity();
    void PreStep(float dt);
    void WriteBack();
    void CheckJoints();
    void ReportContacts();
    void AttachCollider(Collider* c);
    void DetachCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void RebuildCompound(Rigidbody* rb);
    void BuildJoint(Joint* j);
    void DestroyJoint(Joint* j);
    void SyncOwnObject(Collider* c, bool force);
    void SyncBody(Rigidbody* rb);
    void ComputeSprungMasses();
    // True when the wheel layout or a carrying body's mass changed since the
    // shares were last computed.
    bool SprungLayoutChanged();
    void RayQuery(const Vector3& from, const Vector3& dir, float maxDistance, const QueryFilter& f, bool all,
                  std::vector<RaycastHit>& out);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerMatrix_{};  // bit set = layers collide
    std::set<std::pair<int, int>> ignoredPairs_;    // instance ids, smaller first

    std::vector<Component*> pending_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    // What the sprung-mass shares were computed from, one entry per wheel.
    struct SprungKey {
        WheelCollider* wheel;
        Rigidbody* body;
        bool on;
        Vector3 center, localPosition;
        Quaternion localRotation;
        Transform* parent;
        float mass;
        Vector3 com;
        bool operator==(const SprungKey&) const = default;
    };
    std::vector<SprungKey> sprungKeys_;
    std::vector<btCollisionObject*> rayCandidates_;
    std::vector<btCollisionObject*> wheelNearby_;  // around the rays of the car being stepped
    std::uint64_t colliderEpoch_ = 1;  // bumped whenever a collision object comes or goes
    bool sprungValid_ = false;
    std::vector<Joint*> joints_;
    bool structureDirty_ = false;
    std::uint64_t polledStructure_ = 0;  // the scene's structure count at the last activity poll
    bool flushing_ = false;
    int stepCount_ = 0;
    float lastStepTime_ = 0.0f;

    // The behaviours a pair's events go to, per side, found once and kept while
    // the objects keep their components.
    struct Handlers {
        struct Seen {
            const GameObject* object = nullptr;
            size_t count = 0;
            const Component* last = nullptr;
        };
        struct Side {
            bool valid = false;
            Seen own, body;
            std::vector<Ref<Behaviour>> all;
        };
        Side a, b;
    };
    // Contact state between steps, keyed by the two collider ids (smaller first).
    struct PairState {
        Ref<Collider> a, b;
        bool trigger = false;
        Handlers handlers;
    };
    std::map<std::pair<int, int>, PairState> touching_;
    std::vector<RaycastHit> rayScratch_;
};

}  // namespace engine
