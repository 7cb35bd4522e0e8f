#pragma once
// Triangle meshes built in code; the primitives stand in for the game's models.
// Triangles wind clockwise as seen on screen from the front (the engine's
// left-handed convention); numerically cross(b - a, c - a) points out of the front.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/SceneChanges.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(glm::vec3(size) * 0.5f) {}
    Vector3 size() const { return glm::vec3(extents) * 2.0f; }
    Vector3 min() const { return glm::vec3(center) - glm::vec3(extents); }
    Vector3 max() const { return glm::vec3(center) + glm::vec3(extents); }
    void SetMinMax(const Vector3& mn, const Vector3& mx);
    void Encapsulate(const Vector3& p);
    void Encapsulate(const Bounds& b);
    bool Contains(const Vector3& p) const;
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    // One index list per sub-mesh (material slot).
    std::vector<std::vector<std::uint32_t>> subMeshes{{}};

    int vertexCount() const { return (int)vertices.size(); }
    int subMeshCount() const { return (int)subMeshes.size(); }
    const std::vector<std::uint32_t>& triangles() const { return subMeshes.front(); }
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    Bounds bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Bumped on every geometry change so the GPU copy refreshes.
    std::uint64_t revision() const { return revision_; }
    void MarkChanged() {
        ++revision_;
        ++scenechanges::meshes;
        RecalculateBounds();
    }

    // Primitives centred on the origin.
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size = Vector3::one());
    static std::shared_ptr<Mesh> CreateRoundedBox(const Vector3& size, float radius, int segments = 4);
    // Axis along Y.
    static std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Axis along Y; height includes the caps.
    static std::shared_ptr<Mesh> CreateCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // In the XZ plane facing +Y.
    static std::shared_ptr<Mesh> CreatePlane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);

private:
    // A mesh assigned over another one is an edit the kept draw list must hear of.
    struct Reassigned {
        Reassigned() = default;
        Reassigned(const Reassigned&) = default;
        Reassigned& operator=(const Reassigned&) {
            ++scenechanges::meshes;
            return *this;
        }
    };
    Bounds bounds_;
    std::uint64_t revision_ = 1;
    [[maybe_unused]] [[no_unique_address]] Reassigned reassigned_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
