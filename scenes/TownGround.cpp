// The town's drivable surfaces: grass everywhere, a road with speed bumps
// along the lot and a gravel yard. Each carries its ground type for the
// wheels and its tag so that driving over it never counts as a crash.
#include "driving/ground/GroundDetection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "scenes/SceneKit.h"

namespace scenekit {
using engine::Color;
using engine::Vector3;
using VQ::GroundType;

namespace {
// A flat slab whose top is at `top` (m); `visible` adds its stand-in mesh.
engine::GameObject* Surface(const char* name, const char* tag, GroundType type, const Vector3& centre,
                            const Vector3& size, float top, const Color* color) {
    engine::GameObject* go =
        color ? engine::CreateMeshObject(name, engine::Mesh::CreateBox({size.x, size.y, size.z}), *color)
              : engine::CreateGameObject(name);
    go->tag = tag;
    go->transform()->SetPosition({centre.x, top - size.y * 0.5f, centre.z});
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    go->AddComponent<VQ::ObjectGroundEntity>()->GroundType = type;
    return go;
}
}  // namespace

void BuildTownGround() {
    VQ::GroundDetection::CreateDefault();
    // The grass is the world's ground plane; this is its solid part.
    Surface("GrassGround", "Ground", GroundType::Ground, {0, 0, 0}, {200, 1, 200}, 0.0f, nullptr);
    const Color asphalt(0.16f, 0.16f, 0.18f, 1.0f);
    Surface("MainRoad", "Road", GroundType::Asphalt, {0, 0, 2}, {200, 0.1f, 8}, 0.02f, &asphalt);
    const Color gravel(0.52f, 0.49f, 0.44f, 1.0f);
    Surface("GravelYard", "Ground", GroundType::Gravel, {35, 0, 22}, {30, 0.1f, 24}, 0.015f, &gravel);
    const Color bump(0.85f, 0.75f, 0.15f, 1.0f);
    for (float x : {-25.0f, 25.0f}) {
        auto* b = Surface("SpeedBump", "SpeedBump", GroundType::Asphalt, {x, 0, 2}, {0.6f, 0.1f, 8}, 0.09f, &bump);
        b->name = "SpeedBump" + std::string(x < 0 ? "West" : "East");
    }
    // Unseen walls just past the grass's edge, where the road ends too: a car
    // driven off the end stays in the world instead of falling out of it.
    const struct {
        Vector3 centre, size;
    } edges[] = {{{100.5f, 1.5f, 0}, {1, 3, 202}}, {{-100.5f, 1.5f, 0}, {1, 3, 202}},
                 {{0, 1.5f, 100.5f}, {202, 3, 1}}, {{0, 1.5f, -100.5f}, {202, 3, 1}}};
    for (const auto& e : edges) {
        auto* wall = engine::CreateGameObject("WorldEdge");
        wall->transform()->SetPosition(e.centre);
        wall->AddComponent<engine::BoxCollider>()->SetSize(e.size);
    }
}

}  // namespace scenekit
