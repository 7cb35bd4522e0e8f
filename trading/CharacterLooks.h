#pragma once
// Small components that vary the town's people and pick random points: a
// random clothes texture and idle variant, evenly spaced blend steps, an
// area-weighted point on a mesh, and a developer probe of reachable points.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {
class Mesh;
class Renderer;
class Texture;
}  // namespace engine

class RandomPeople : public engine::MonoBehaviour {
public:
    static constexpr int kIdleVariants = 3;                     // "Blend" draws 0, 1 or 2
    static constexpr float kMinSpeed = 0.7f, kMaxSpeed = 1.3f;  // animation speed factors

    std::vector<std::shared_ptr<engine::Texture>> peopleTextures;
    engine::Ref<engine::Renderer> humanRenderer;
    bool enableRandom = true;
    engine::Ref<engine::Animator> anim;

    void OnEnable() override;
    void Start() override;
    void RandomOpen();
    bool HasParameter(const std::string& name, engine::AnimatorControllerParameterType type) const;
};

class CharacterBlendTreeDriver : public engine::MonoBehaviour {
public:
    std::string _blendParam = "Blend";
    int _stepCount = 2;  // evenly spaced steps from 0 to 1; fewer than 2 are refused
    engine::Ref<engine::Animator> _anim;
    int _blendHash = 0;

    void Awake() override;
    // False (and nothing set) without an animator or with fewer than two steps.
    bool SetBlendStep();
};

class RandomPointOnMesh : public engine::MonoBehaviour {
public:
    // A point on the mesh, in its own coordinates, with every unit of surface
    // equally likely. A mesh without a triangle gives the zero vector.
    static engine::Vector3 GetRandomPointOnMesh(const engine::Mesh& mesh);
    static engine::Vector3 GetRandomPointOnTriangles(const std::vector<std::uint32_t>& triangles,
                                                     const std::vector<engine::Vector3>& vertices);
    // One area per whole triangle; indices outside the vertex list give 0.
    static std::vector<float> GetTriSizes(const std::vector<std::uint32_t>& triangles,
                                          const std::vector<engine::Vector3>& vertices);
};

// Samples reachable points around itself (developer setting only).
class testnav : public engine::MonoBehaviour {
public:
    static constexpr size_t kMaxPoints = 20;  // the list is emptied past this many
    float range = 10.0f;                      // m, sampling radius
    std::vector<engine::Vector3> pointList;
    float rate = 0.2f;     // s between samples
    float tmpRate = 0.0f;  // s since the last sample

    void Update() override;
    // The nearest walkable point (area 1) near a random point of the ball;
    // the zero vector when none is within the radius.
    static engine::Vector3 RandomNavmeshLocation(const engine::Vector3& center, float radius);
};
