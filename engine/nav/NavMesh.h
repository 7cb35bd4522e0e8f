#pragma once
// Walking surfaces for characters: a Recast/Detour navigation mesh baked from
// the scene's static colliders, position sampling and agents that follow
// paths on it. The mesh of a scene is baked on the first query after the
// scene loaded (or when a builder calls BakeScene) and dropped on unload.
#include <memory>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

struct NavMeshHit {
    Vector3 position;        // nearest point on the mesh
    float distance = 0.0f;   // m from the sampled point
    bool hit = false;
};

struct NavMeshBuildSettings {
    float agentRadius = 0.35f;  // m kept free of walls
    float agentHeight = 1.8f;   // m of head room
    float agentClimb = 0.4f;    // m of step a walker takes
    float agentSlope = 45.0f;   // degrees of the steepest walkable slope
    float cellSize = 0.3f;      // m, horizontal voxel
    float cellHeight = 0.2f;    // m, vertical voxel
    int tileSize = 96;          // cells per tile side
};

// World-space triangles to bake (indices three per triangle, front faces up).
struct NavMeshSource {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    void AddBox(const Transform& t, const Vector3& center, const Vector3& size);
    void AddBounds(const Vector3& lo, const Vector3& hi);  // an axis-aligned world box
    void AddTriangles(const std::vector<Vector3>& worldVerts, const std::vector<int>& tris);

private:
    template <class F>
    void AddCorners(F&& toWorld, const Vector3& center, const Vector3& size, bool mirrored);
};

class NavMesh : public RuntimeModule {
public:
    static constexpr int AllAreas = -1;

    // The nearest mesh point within maxDistance (m) of source; false and
    // hit.hit false when none is found (or no mesh could be baked).
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
    // Corners of the path from `from` to `to`; false when either end is off the
    // mesh. `complete` tells whether the path reaches `to` or ends nearest to it.
    static bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners,
                              bool* complete = nullptr);

    // Bakes from every active, enabled, solid collider without a body.
    static bool BakeScene(const NavMeshBuildSettings& settings = {});
    static bool Bake(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
    static NavMeshSource CollectStaticColliders();
    static void Clear();
    static bool IsBaked();
    static int PolygonCount();
    static const NavMeshBuildSettings& Settings();

    NavMesh();
    ~NavMesh() override;
    void SceneUnloading(int sceneIndex) override;
    void Shutdown() override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    static NavMesh& Get();
    bool EnsureBaked();
    std::unique_ptr<Impl> impl_;
};

// Walks its object along mesh paths at `speed`, turning towards its way, and
// stops within `stoppingDistance` of the destination. Disabled agents do not move.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;              // m/s
    float angularSpeed = 360.0f;     // degrees/s of turning towards the way
    float stoppingDistance = 0.0f;   // m short of the destination where it stops
    bool updateRotation = true;
    bool isStopped = false;

    // Plans a path from where the object stands; false when no path exists.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Places the object on the mesh point nearest to p (within 2 m).
    bool Warp(const Vector3& p);

    Vector3 destination() const { return destination_; }
    bool hasPath() const { return !corners_.empty(); }
    // m of path left (0 without a path).
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }  // m/s
    // The last destination was reached (within the stopping distance).
    bool arrived() const { return arrived_; }
    bool isOnNavMesh() const;
    const std::vector<Vector3>& corners() const { return corners_; }

    void OnDisable() override;
    void Update() override;

private:
    std::vector<Vector3> corners_;  // still to reach, in order
    Vector3 destination_;
    Vector3 velocity_;
    bool arrived_ = false;
    unsigned int polyRef_ = 0;  // polygon under the agent
};

}  // namespace engine
