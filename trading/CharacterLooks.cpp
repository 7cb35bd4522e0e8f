/*
 * Varies the look and motion of people and picks random points on surfaces. RandomPeople picks a
 * texture each time it is enabled, but draws its idle variant and speed once, in Start.
 * CharacterBlendTreeDriver hashes its parameter name in Awake and then sets one blend step. The
 * mesh functions form a chain: triangle areas, then a triangle chosen by area, then a point inside
 * it. testnav works alone, adding a navmesh sample to its list at intervals.
 */
#include "trading/CharacterLooks.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

void RandomPeople::OnEnable() {
    if (enableRandom) RandomOpen();
}

void RandomPeople::Start() {
    if (!anim) return;
    using T = engine::AnimatorControllerParameterType;
    // Both name and type must match before a value is set, so an animator with only one of the two
    // parameters still gets that one.
    if (HasParameter("Blend", T::Int)) anim->SetInteger("Blend", engine::Random::Range(0, kIdleVariants));
    if (HasParameter("SpeedMultiplier", T::Float))
        anim->SetFloat("SpeedMultiplier", engine::Random::Range(kMinSpeed, kMaxSpeed));
}

void RandomPeople::RandomOpen() {
    if (!humanRenderer || peopleTextures.empty()) return;
    auto tex = peopleTextures[engine::Random::Range(0, (int)peopleTextures.size())];
    if (auto m = humanRenderer->material()) m->SetMainTexture(std::move(tex));
}

bool RandomPeople::HasParameter(const std::string& name, engine::AnimatorControllerParameterType type) const {
    if (!anim) return false;
    for (const auto& p : anim->parameters())
        if (p.name == name && p.type == type) return true;
    return false;
}

void CharacterBlendTreeDriver::Awake() {
    if (!_anim) _anim = GetComponentInChildren<engine::Animator>();
    _blendHash = engine::Animator::StringToHash(_blendParam);
    SetBlendStep();
}

bool CharacterBlendTreeDriver::SetBlendStep() {
    if (!_anim) return false;
    // One step would divide by zero.
    if (_stepCount < 2) {
        engine::Debug::LogError("CharacterBlendTreeDriver: needs two or more steps, has " + std::to_string(_stepCount));
        return false;
    }
    // The upper bound is exclusive, so k runs from 0 to _stepCount - 1 and both ends of the blend
    // can come up. With 5 steps the values are 0, 0.25, 0.5, 0.75 and 1.
    const int k = engine::Random::Range(0, _stepCount);
    _anim->SetFloat(_blendHash, (float)k / (float)(_stepCount - 1));
    return true;
}

std::vector<float> RandomPointOnMesh::GetTriSizes(const std::vector<std::uint32_t>& tris,
                                                  const std::vector<engine::Vector3>& verts) {
    std::vector<float> sizes;
    sizes.reserve(tris.size() / 3);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        if (tris[i] >= verts.size() || tris[i + 1] >= verts.size() || tris[i + 2] >= verts.size()) {
            // A zero keeps the list aligned with the triangles: entry i must describe the indices
            // from i * 3 on, since the caller turns its pick back into them.
            sizes.push_back(0.0f);
            continue;
        }
        const engine::Vector3& a = verts[tris[i]];
        const engine::Vector3 ab = verts[tris[i + 1]] - a, ac = verts[tris[i + 2]] - a;
        sizes.push_back(0.5f * engine::Vector3::Cross(ab, ac).magnitude());
    }
    return sizes;
}

engine::Vector3 RandomPointOnMesh::GetRandomPointOnTriangles(const std::vector<std::uint32_t>& tris,
                                                             const std::vector<engine::Vector3>& verts) {
    const std::vector<float> sizes = GetTriSizes(tris, verts);
    float total = 0;
    std::vector<float> running;
    running.reserve(sizes.size());
    for (float s : sizes) running.push_back(total += s);
    // Areas 1 and 3 give running sums 1 and 4. A draw of 0.2 makes r 0.8 and picks the first
    // triangle; 0.5 makes r 2 and picks the second, which wins three times as often.
    const float r = engine::Random::value() * total;
    int triIndex = -1;
    // The area test matters when r is 0: a leading triangle of no area would match too. It also
    // keeps out triangles with bad indices, whose vertices are read below.
    for (size_t i = 0; i < running.size(); ++i)
        if (running[i] >= r && sizes[i] > 0) {
            triIndex = (int)i;
            break;
        }
    if (triIndex < 0) {
        engine::Debug::LogError("triIndex should never be -1");
        return engine::Vector3::zero();
    }
    const engine::Vector3& a = verts[tris[triIndex * 3]];
    const engine::Vector3& b = verts[tris[triIndex * 3 + 1]];
    const engine::Vector3& c = verts[tris[triIndex * 3 + 2]];
    float s = engine::Random::value(), t = engine::Random::value();
    // Folded back into the triangle: the pair otherwise covers the parallelogram.
    if (s + t >= 1) {
        // For example 0.8 and 0.7 become 0.2 and 0.3, the mirrored point inside the triangle.
        s = 1 - s;
        t = 1 - t;
    }
    return a + (b - a) * s + (c - a) * t;
}

engine::Vector3 RandomPointOnMesh::GetRandomPointOnMesh(const engine::Mesh& mesh) {
    if (mesh.subMeshes.empty()) {
        engine::Debug::LogError("triIndex should never be -1");
        return engine::Vector3::zero();
    }
    return GetRandomPointOnTriangles(mesh.triangles(), mesh.vertices);
}

void testnav::Update() {
    if (tmpRate > rate) {
        pointList.push_back(RandomNavmeshLocation(transform()->position(), range));
        // The 21st point empties the whole list, itself included. Failed samples count too, as
        // zero vectors.
        if (pointList.size() > kMaxPoints) pointList.clear();
        tmpRate = 0;
    } else {
        tmpRate += engine::Time::deltaTime;
    }
}

engine::Vector3 testnav::RandomNavmeshLocation(const engine::Vector3& center, float radius) {
    // A uniform point of the unit ball, by rejection.
    engine::Vector3 p;
    do {
        p = engine::Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                            engine::Random::Range(-1.0f, 1.0f));
    } while (p.sqrMagnitude() > 1.0f);
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(center + p * radius, hit, radius, 1)) return hit.position;
    return engine::Vector3::zero();
}
