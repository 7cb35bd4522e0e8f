// The renderer keeps its list of what to draw from one frame to the next.
// After any change to the scene the kept list must be exactly what a fresh
// gather finds: the same renderers in the same order, meshes, matrices,
// bounds and layers. Needs a display; without one the test runs itself
// again under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/desktop/GlRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/GlFrames.h"

using namespace engine;
using engine::desktop::GlRenderer;

namespace {



// The position is local to the parent, or to the world when there is none. A null mesh still adds
// the filter, so a mesh can be set later.
MeshRenderer* Box(const char* name, Transform* parent, const Vector3& at, MeshPtr mesh = PrimitiveMesh(PrimitiveType::Cube)) {
    GameObject* go = CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    return go->AddComponent<MeshRenderer>();
}

// A small scene with one example of each situation the cases need: a car with children, an empty
// hinge between the car and its mirror, a bin with a mesh of its own, a sign with two renderers
// and a box without a mesh.
struct Yard {
    GameObject* camera;
    MeshRenderer *car, *door, *wheel, *bin, *sign, *bare, *mirror, *signBack;
    Transform* hinge;  // no renderer of its own
    MeshPtr ownMesh;
    Yard() {
        camera = CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        // The camera faces the yard from z = -12, so the later case that puts the bin at z = -40
        // places it behind the camera.
        camera->transform()->SetPosition(Vector3(0, 3, -12));
        car = Box("Car", nullptr, Vector3(0, 0.5f, 0));
        door = Box("Door", car->transform(), Vector3(0.6f, 0, 0.2f));
        wheel = Box("Wheel", car->transform(), Vector3(0.7f, -0.3f, 1.2f), PrimitiveMesh(PrimitiveType::Cylinder));
        // A copy, so the cases that edit this mesh in place leave the cube of the other boxes
        // alone.
        ownMesh = std::make_shared<Mesh>(*PrimitiveMesh(PrimitiveType::Cube));
        bin = Box("Bin", nullptr, Vector3(-3, 0.5f, 1), ownMesh);
        sign = Box("Sign", nullptr, Vector3(3, 2, 2), PrimitiveMesh(PrimitiveType::Quad));
        bare = Box("Bare", nullptr, Vector3(1, 1, -1), nullptr);
        // The hinge has nothing to draw, so turning it must still reach the mirror below it
        // although no list item belongs to the hinge itself.
        hinge = CreateGameObject("Hinge", car->transform())->transform();
        hinge->SetLocalPosition(Vector3(-0.6f, 0.3f, 0.8f));
        mirror = Box("Mirror", hinge, Vector3(-0.2f, 0, 0));
        // A second renderer on one object draws the same mesh at the same place.
        signBack = sign->gameObject()->AddComponent<MeshRenderer>();
    }
};

using KeptDrawList = carlot::test::GlFrames<&GlRenderer::checkKeptItems>;

TEST_F(KeptDrawList, AKeptListIsWhatAFreshGatherFindsAfterEveryChange) {
    if (!carlot::test::HasDisplay()) return RunUnderXvfb("KeptDrawList.*");
    ASSERT_TRUE(backend_) << "no desktop backend could be started";
    // A case makes one change to the yard; holds is left null where comparing the lists is enough.
    struct Case {
        const char* what;
        std::function<void(Yard&)> change;
        // What the game reads after the change, where it matters.
        std::function<bool(const Yard&)> holds = nullptr;
    };
    // The cases run in this order on one yard, and each starts from what the ones before it left.
    // Some undo the previous case, such as showing a branch again, so moving or removing one
    // changes what the later ones test.
    const Case cases[] = {
        {"nothing changed", [](Yard&) {}},
        {"a root moved", [](Yard& y) { y.car->transform()->SetPosition(Vector3(0.5f, 0.5f, 0.3f)); }},
        {"a child moved", [](Yard& y) { y.door->transform()->SetLocalRotation(Quaternion::Euler(0, 40, 0)); }},
        {"a parent turned (children follow)", [](Yard& y) { y.car->transform()->Rotate(Vector3(0, 25, 0)); }},
        {"an empty middle turned (its child follows)",
         [](Yard& y) { y.hinge->SetLocalRotation(Quaternion::Euler(0, -30, 10)); }},
        {"a box moved and read before the frame",
         [](Yard& y) {
             // Reading the matrix between the move and the frame must not use up the change before
             // the renderer has seen it.
             y.bin->transform()->SetPosition(Vector3(-3, 0.5f, 1.5f));
             (void)y.bin->transform()->WorldMatrix();
         }},
        {"a box moved and read more times than there are items, then another moved",
         [](Yard& y) {
             // Forty moves are far more than the eight renderers in the yard, so one object's
             // repeated changes must not push out or hide the record of another. The bin, moved
             // last, has to be noticed as well.
             for (int i = 0; i < 40; ++i) {
                 y.wheel->transform()->SetLocalPosition(Vector3(0.7f, -0.3f, 1.2f + 0.01f * (float)i));
                 (void)y.wheel->transform()->WorldMatrix();
             }
             y.bin->transform()->SetPosition(Vector3(-3.2f, 0.5f, 1.5f));
         }},
        {"an object with two renderers moved", [](Yard& y) { y.sign->transform()->SetPosition(Vector3(3, 2.2f, 2)); }},
        {"a pose set to what it is",
         [](Yard& y) {
             // Writing the same pose again may or may not count as a change; either way the list
             // has to stay equal to a fresh gather.
             Transform* t = y.car->transform();
             t->SetPositionAndRotation(t->position(), t->rotation());
             y.door->transform()->SetLocalScale(y.door->transform()->localScale());
         }},
        {"a box moved out of every view", [](Yard& y) { y.bin->transform()->SetPosition(Vector3(-3, 0.5f, -40)); },
         [](const Yard& y) { return !y.bin->isVisible && y.car->isVisible; }},
        {"the box moved back", [](Yard& y) { y.bin->transform()->SetPosition(Vector3(-3, 0.5f, 1)); },
         [](const Yard& y) { return y.bin->isVisible; }},
        {"a box mirrored", [](Yard& y) { y.bin->transform()->SetLocalScale(Vector3(-1, 1, 1)); }},
        {"a renderer disabled", [](Yard& y) { y.sign->SetEnabled(false); }},
        {"a renderer enabled again", [](Yard& y) { y.sign->SetEnabled(true); }},
        {"a renderer disabled and enabled again in one frame",
         [](Yard& y) {
             // The renderer ends as it began, but the list must still agree with a fresh gather
             // about its place in the order.
             y.door->SetEnabled(false);
             y.door->SetEnabled(true);
         }},
        {"a branch hidden", [](Yard& y) { y.car->gameObject()->SetActive(false); }},
        {"a branch shown", [](Yard& y) { y.car->gameObject()->SetActive(true); }},
        {"a child moved under a hidden parent",
         [](Yard& y) {
             // The wheel goes from a visible car to a hidden bin, so it must leave the list
             // without being switched off itself. The next case shows the bin and brings the wheel
             // back with it.
             y.bin->gameObject()->SetActive(false);
             y.wheel->transform()->SetParent(y.bin->transform());
         }},
        {"the hidden parent shown", [](Yard& y) { y.bin->gameObject()->SetActive(true); }},
        {"a box moved to another parent, keeping its local pose",
         [](Yard& y) { y.mirror->transform()->SetParent(y.door->transform(), false); }},
        {"its new parent moved", [](Yard& y) { y.door->transform()->SetLocalPosition(Vector3(0.6f, 0.1f, 0.4f)); }},
        {"its old parent moved", [](Yard& y) { y.hinge->SetLocalPosition(Vector3(-0.6f, 0.5f, 0.8f)); }},
        {"a mesh swapped", [](Yard& y) { y.door->GetComponent<MeshFilter>()->SetMesh(PrimitiveMesh(PrimitiveType::Sphere)); }},
        {"a mesh edited in place",
         [](Yard& y) {
             // Tripling the vertices changes the bounds but not the number of vertices, so a
             // comparison of sizes alone would not notice the edit.
             for (auto& v : y.ownMesh->vertices) v = Vector3(glm::vec3(v) * 3.0f);
             y.ownMesh->MarkChanged();
         }},
        {"a mesh assigned over in place", [](Yard& y) { *y.ownMesh = *PrimitiveMesh(PrimitiveType::Sphere); }},
        {"a mesh taken away", [](Yard& y) { y.sign->GetComponent<MeshFilter>()->SetMesh(nullptr); }},
        {"a mesh emptied", [](Yard& y) { y.ownMesh->vertices.clear(); }},
        {"a renderer with no mesh given one",
         [](Yard& y) { y.bare->GetComponent<MeshFilter>()->SetMesh(PrimitiveMesh(PrimitiveType::Capsule)); }},
        {"a layer changed", [](Yard& y) { y.car->gameObject()->layer = 5; }},
        {"a layer copied from another object", [](Yard& y) { y.door->gameObject()->layer = y.car->gameObject()->layer; }},
        {"a renderer added", [](Yard& y) { Box("New", y.car->transform(), Vector3(0, 1, 0)); }},
        {"a renderer added to an older object", [](Yard& y) {
             // The camera is the first object the yard creates, so its new renderer need not
             // belong at the end of the list. This tests the order as well as the presence of the
             // item.
             y.camera->AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh(PrimitiveType::Cube));
             y.camera->AddComponent<MeshRenderer>();
         }},
        {"a renderer destroyed", [](Yard& y) { Destroy(y.wheel); }},
        {"an object destroyed", [](Yard& y) { Destroy(y.door->gameObject()); }},
    };
    Yard y;
    // Two frames run before the first case, so there is already a list to keep when the first
    // change is made.
    Frame();
    Frame();
    for (const Case& c : cases) {
        // Both counters are static and run on through all the cases, so each case compares them
        // with their values just before its change.
        const std::uint64_t differed = GlRenderer::keptItemsDiffered, checked = GlRenderer::keptItemsChecked;
        c.change(y);
        Frame();  // the change takes effect (destroys at the frame's end)
        Frame();  // and a frame after it
        EXPECT_EQ(GlRenderer::keptItemsDiffered, differed) << c.what;
        // Without this check a case would also pass if no list had been compared at all, since the
        // count of differences would then stay the same.
        EXPECT_GT(GlRenderer::keptItemsChecked, checked) << c.what << ": no frame kept its list";
        // An unset function tests as false, so this part runs only for the cases that give one.
        if (c.holds) {
            EXPECT_TRUE(c.holds(y)) << c.what << ": what the game reads";
        }
    }
}

}  // namespace
