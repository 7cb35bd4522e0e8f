#pragma once
// Physics queries, layers and contact records. The world itself lives in
// PhysicsWorld (a runtime module); these statics reach it through the
// current runtime.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Maths.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// 32 layers with names. Unnamed layers read as "".
struct LayerMask {
    int value = 0;
    LayerMask() = default;
    LayerMask(int v) : value(v) {}
    operator int() const { return value; }

    static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // Project set-up: name a layer (index 0..31).
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names (Default, TransparentFX, Ignore Raycast, Water, UI).
    static void ResetForTests();
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;    // valid during the step the query ran in
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    int triangleIndex = -1;          // mesh colliders only
    Transform* transform() const;    // the body's transform when there is one, else the collider's
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider towards this one
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact as one side of it sees it. `relativeVelocity` is the velocity of
// the other body relative to this one, measured before the solver resolved
// the contact (so an impact reads at its full approach speed).
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body (may be null)
    Collider* thisCollider = nullptr;
    Vector3 relativeVelocity;
    Vector3 impulse;  // total impulse the solver applied at the contacts this step
    std::vector<ContactPoint> contacts;

    int contactCount() const { return (int)contacts.size(); }
    const ContactPoint& GetContact(int i) const { return contacts[(size_t)i]; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether queries hit triggers when asked with UseGlobal (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Layer collision matrix.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);

    // Pushes moved transforms into the world now (the step does it anyway).
    static void SyncTransforms();
};

}  // namespace engine
