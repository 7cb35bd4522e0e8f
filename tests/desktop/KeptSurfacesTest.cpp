// The renderer keeps what each drawn slot resolved to (colour, texture,
// program, see-through or not) and the sorted order of a steady view from
// one frame to the next. After any change the next frame must draw exactly
// what a frame with nothing kept draws: the same draws, rows and order.
// Needs a display; without one the test runs itself again under xvfb-run.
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
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "support/GlFrames.h"

using namespace engine;
using engine::desktop::GlRenderer;

namespace kept_surfaces_test {



// A box whose faces are split over two parts, as a car body's are over its materials.
MeshPtr TwoPartBox() {
    // The cube is copied first, so the split changes this mesh alone and not the one PrimitiveMesh
    // handed out, which the cars draw.
    auto m = std::make_shared<Mesh>(*PrimitiveMesh(PrimitiveType::Cube));
    std::vector<std::uint32_t> all = m->triangles();
    // Dividing before multiplying gives a multiple of 3, so no triangle is cut in two: 36 indices
    // split into 18 and 18, and 9 would split into 3 and 6.
    const std::size_t half = all.size() / 6 * 3;
    m->SetTriangles(std::vector<std::uint32_t>(all.begin(), all.begin() + (std::ptrdiff_t)half), 0);
    // Both halves come from the copy in all, so it does not matter that part 0 has already been
    // overwritten here.
    m->SetTriangles(std::vector<std::uint32_t>(all.begin() + (std::ptrdiff_t)half, all.end()), 1);
    return m;
}

// The list holds one material per mesh part and may be empty, which gives the renderer without a
// material that Lot needs.
MeshRenderer* Box(const char* name, const Vector3& at, MeshPtr mesh, std::vector<MaterialPtr> materials) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterials(std::move(materials));
    return r;
}

// Pixels with an odd x + y get a, the others b, so the corner (0, 0) is b. Each call makes a new
// texture object, so a case that calls it swaps the texture itself and not just its pixels.
std::shared_ptr<Texture2D> Checker(const Color& a, const Color& b) {
    auto t = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, (x + y) % 2 ? a : b);
    t->Apply();
    return t;
}

// A lot: cars sharing a paint, a two-material car, a glass pane, a sign,
// a renderer with no material, and a second camera drawing into a screen.
struct Lot {
    GameObject* camera;
    MaterialPtr paint, trim, glass, signFace;
    // Plain pointers into the scene. The screen and the photo camera stay null until the case that
    // creates them has run.
    MeshRenderer *carA, *carB, *body, *pane, *sign, *bare, *screen = nullptr;
    Camera* photo = nullptr;
    Lot() {
        camera = CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        camera->transform()->SetPosition(Vector3(0, 3, -12));
        GameObject* sun = CreateGameObject("Sun");
        auto* l = sun->AddComponent<Light>();
        l->type = LightType::Directional;
        // Shadows have to be on, or the cases that switch a car's shadow casting would change
        // nothing that is drawn.
        l->shadows = LightShadows::Hard;
        sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
        paint = std::make_shared<Material>("Lit", "Paint");
        paint->SetMainColor(Color::red());
        trim = std::make_shared<Material>("Lit", "Trim");
        trim->SetMainColor(Color(0.2f, 0.2f, 0.2f));
        glass = std::make_shared<Material>("Lit", "Glass");
        // See-through takes both the alpha of 0.4 and the late queue of 3000. The opaque materials
        // are left at their default queue.
        glass->SetMainColor(Color(0.5f, 0.7f, 1.0f, 0.4f));
        glass->SetRenderQueue(3000);
        signFace = std::make_shared<Material>("Lit", "SignFace");
        signFace->SetMainTexture(Checker(Color::white(), Color::blue()));
        const MeshPtr cube = PrimitiveMesh(PrimitiveType::Cube);
        // Both cars start with the same mesh and the same paint, so one edit to the paint has to
        // reach two renderers at once.
        carA = Box("CarA", Vector3(-2, 0.5f, 0), cube, {paint});
        carB = Box("CarB", Vector3(2, 0.5f, 0), cube, {paint});
        body = Box("Body", Vector3(0, 0.5f, 2), TwoPartBox(), {paint, trim});
        pane = Box("Pane", Vector3(0, 1, -3), PrimitiveMesh(PrimitiveType::Quad), {glass});
        sign = Box("Sign", Vector3(3, 2, 2), PrimitiveMesh(PrimitiveType::Quad), {signFace});
        bare = Box("Bare", Vector3(-3, 1, 3), cube, {});
    }
};

using KeptSurfaces = carlot::test::GlFrames<&GlRenderer::checkKeptSurfaces>;

// No pixels are compared here. The renderer itself checks its kept surfaces against freshly
// resolved ones and counts the result in two static counters, which the test reads around each
// change. Without a display the test hands over to a run of the suite under xvfb-run and returns.
TEST_F(KeptSurfaces, EverySurfaceChangeShowsInTheNextFrame) {
    if (!carlot::test::HasDisplay()) return RunUnderXvfb("KeptSurfaces.*");
    ASSERT_TRUE(backend_) << "no desktop backend could be started";
    struct Case {
        const char* what;
        std::function<void(Lot&)> change;
    };
    // The cases run in this order on one Lot and their changes add up, so they cannot be shuffled
    // freely. Clearing the blocks needs the blocks set before it, the opaque queue undoes the
    // see-through one, and the larger screen texture uses the camera and screen that the case
    // before it creates; run earlier, it would follow null pointers.
    const Case cases[] = {
        {"nothing changed", [](Lot&) {}},
        {"a shared material's colour set", [](Lot& l) { l.paint->SetMainColor(Color::green()); }},
        {"a float set on a shared material", [](Lot& l) { l.paint->SetFloat("_Metallic", 0.8f); }},
        {"emission turned on",
         [](Lot& l) {
             // The colour and the keyword change together, so the next frame has to pick up both
             // from a material it has already resolved.
             l.trim->SetColor("_EmissionColor", Color(1, 0.5f, 0));
             l.trim->EnableKeyword("_EMISSION");
         }},
        {"a shared material swapped", [](Lot& l) { l.carB->SetSharedMaterial(l.trim); }},
        {"a second slot's material given", [](Lot& l) { l.body->SetSharedMaterials({l.trim, l.paint}); }},
        {"a whole-renderer block set",
         [](Lot& l) {
             // At this point CarA and the second slot of Body share the paint. The block is on
             // CarA alone, so a colour kept per material instead of per renderer would show up on
             // the wrong one.
             MaterialPropertyBlock b;
             b.SetColor("_Color", Color::yellow());
             l.carA->SetPropertyBlock(b);
         }},
        {"a slot block set",
         [](Lot& l) {
             // The block belongs to slot 1 only; slot 0 of the same renderer has to keep the plain
             // values of its material.
             MaterialPropertyBlock b;
             b.SetFloat("_Smoothness", 0.9f);
             b.SetColor("_BaseColor", Color::blue());
             l.body->SetPropertyBlock(b, 1);
         }},
        {"the blocks cleared",
         [](Lot& l) {
             // Setting an empty block takes the old one away. The slot block is cleared with its
             // own index, as it was set apart from the whole-renderer one.
             l.carA->SetPropertyBlock(MaterialPropertyBlock());
             l.body->SetPropertyBlock(MaterialPropertyBlock(), 1);
         }},
        {"grime set (another program)", [](Lot& l) { l.paint->SetFloat("_DirtRange", 0.6f); }},
        {"dents set through a block",
         [](Lot& l) {
             // CarB has drawn with the trim since the swap above, and so has slot 0 of Body, which
             // must stay without dents.
             MaterialPropertyBlock b;
             b.SetFloat("_MeshDeformationDensity", 3.0f);
             l.carB->SetPropertyBlock(b);
         }},
        {"a queue made see-through", [](Lot& l) { l.trim->SetRenderQueue(3000); }},
        {"a queue made opaque again", [](Lot& l) { l.trim->SetRenderQueue(2000); }},
        {"a shader made unlit", [](Lot& l) { l.paint->SetShader("Unlit"); }},
        {"a shader made lit again", [](Lot& l) { l.paint->SetShader("Lit"); }},
        {"a texture given", [](Lot& l) { l.trim->SetMainTexture(Checker(Color::black(), Color::white())); }},
        {"a texture replaced", [](Lot& l) { l.signFace->SetMainTexture(Checker(Color::red(), Color::green())); }},
        {"a texture taken away", [](Lot& l) { l.trim->SetMainTexture(nullptr); }},
        {"a texture given through a block",
         [](Lot& l) {
             MaterialPropertyBlock b;
             b.SetTexture("_BaseMap", Checker(Color(0, 1, 1), Color::white()));
             l.carA->SetPropertyBlock(b);
         }},
        {"an own copy made and edited", [](Lot& l) { l.carA->material()->SetMainColor(Color(1, 0, 1)); }},
        {"own copies of every slot edited", [](Lot& l) { l.body->materials()[1]->SetFloat("_Metallic", 0.4f); }},
        {"a material assigned over", [](Lot& l) { *l.paint = *l.glass; }},
        {"values copied from another material", [](Lot& l) { l.trim->CopyPropertiesFromMaterial(*l.signFace); }},
        {"shadows turned off", [](Lot& l) { l.carB->SetShadowCastingMode(ShadowCastingMode::Off); }},
        {"shadows turned on", [](Lot& l) { l.carB->SetShadowCastingMode(ShadowCastingMode::On); }},
        {"a material given to a renderer that had none", [](Lot& l) { l.bare->SetSharedMaterial(l.trim); }},
        {"a mesh with fewer parts swapped in",
         [](Lot& l) { l.body->GetComponent<MeshFilter>()->SetMesh(PrimitiveMesh(PrimitiveType::Cube)); }},
        {"a mesh with more parts swapped back", [](Lot& l) { l.body->GetComponent<MeshFilter>()->SetMesh(TwoPartBox()); }},
        {"the camera moved (see-through order, lights)",
         [](Lot& l) { l.camera->transform()->SetPosition(Vector3(1, 2, -6)); }},
        {"a lamp lit near a car",
         [](Lot&) {
             // The lamp hangs 1.5 above the centre of CarA, well inside its range of 4, while the
             // centre of CarB is about 4.27 away. The lights that reach a renderer thus change
             // although its materials do not.
             GameObject* go = CreateGameObject("Lamp");
             go->transform()->SetPosition(Vector3(-2, 2, 0));
             auto* lamp = go->AddComponent<Light>();
             lamp->type = LightType::Point;
             lamp->range = 4.0f;
         }},
        {"a camera drawing into a screen",
         [](Lot& l) {
             // The picture of this second camera is the texture of the Screen quad, so one view's
             // output is the other view's input. Both pointers are stored in the Lot for the next
             // case.
             GameObject* go = CreateGameObject("Photo");
             go->transform()->SetPosition(Vector3(0, 2, 6));
             go->transform()->LookAt(Vector3(0, 0.5f, 0));
             l.photo = go->AddComponent<Camera>();
             l.photo->targetTexture = std::make_shared<RenderTexture>(64, 32);
             auto face = std::make_shared<Material>("Unlit", "Screen");
             face->SetMainTexture(l.photo->targetTexture);
             l.screen = Box("Screen", Vector3(0, 2.5f, 4), PrimitiveMesh(PrimitiveType::Quad), {face});
         }},
        {"the screen's camera given a larger texture",
         [](Lot& l) {
             // The material holds its own pointer to the texture. Changing only the camera's
             // target would leave the quad showing the old 64x32 picture.
             l.photo->targetTexture = std::make_shared<RenderTexture>(128, 64);
             l.screen->sharedMaterial()->SetMainTexture(l.photo->targetTexture);
         }},
        {"a renderer destroyed and another made in its place",
         [](Lot& l) {
             // The new box may land at the address of the destroyed one, so a kept surface told
             // apart by address alone could be taken for it. It has no material, so anything left
             // over from CarB's trim would be a difference.
             Destroy(l.carB->gameObject());
             Runtime::Current().StepFrames(1);
             l.carB = Box("CarB2", Vector3(2, 0.5f, 0), PrimitiveMesh(PrimitiveType::Cube), {});
         }},
        {"a renderer disabled", [](Lot& l) { l.sign->SetEnabled(false); }},
        {"a renderer enabled again", [](Lot& l) { l.sign->SetEnabled(true); }},
    };
    Lot lot;
    // Two frames before the first case, so that it starts from a view the renderer has already
    // drawn once and could keep.
    Frame();
    Frame();
    for (const Case& c : cases) {
        // The counters are running totals over all frames, so they are read before the change and
        // each case is judged by its own two frames.
        const std::uint64_t differed = GlRenderer::keptSurfacesDiffered, checked = GlRenderer::keptSurfacesChecked;
        c.change(lot);
        Frame();  // the change takes effect
        Frame();  // and a frame after it
        EXPECT_EQ(GlRenderer::keptSurfacesDiffered, differed) << c.what;
        // Needed beside the check above, which would also hold if no comparison had taken place.
        // Neither check is fatal, so the later cases still run and a failure names its change.
        EXPECT_GT(GlRenderer::keptSurfacesChecked, checked) << c.what << ": no frame was checked";
    }
}

}  // namespace kept_surfaces_test
