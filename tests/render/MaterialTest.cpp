/*
 * Checks how a renderer turns its materials, property blocks and mesh filter into the values a
 * draw uses. A material holds properties, keywords and a revision that moves when a value really
 * changes. A renderer's slots start out shared and turn into private copies when materials are
 * asked for through it, and property blocks lie over both. The resolved surface is kept between
 * reads, so the later tests change one input and check that the next read follows. The fixture's
 * one shared material reaches every slot that still points to it.
 */
#include <cmath>
#include <functional>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

using MaterialTest = RenderFixture;

TEST_F(MaterialTest, PropertiesKeywordsAndAliases) {
    Material m;
    EXPECT_EQ(m.color(), Color::white());
    // Some properties have a value from the start, and this one reads 0.5 without being set.
    EXPECT_FLOAT_EQ(m.GetFloat("_Smoothness"), 0.5f);
    EXPECT_FALSE(m.HasProperty("_DirtRange"));
    EXPECT_FLOAT_EQ(m.GetFloat("_DirtRange"), 0.0f);  // unset reads as zero

    m.SetFloat("_DirtRange", 0.4f);
    m.SetColor("_Color", Color::red());
    EXPECT_TRUE(m.HasProperty("_DirtRange"));
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::red());  // main colour aliases stay in step
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_BaseMap", tex);
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);

    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    m.DisableKeyword("_EMISSION");  // twice is harmless
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, EmissionNeedsTheKeyword) {
    Material m;
    // The colour is stored while the keyword is off but resolves to black; enabling the keyword
    // brings it out without a second write. Red is 2 to show that emission isn't cut off at 1.
    m.SetColor("_EmissionColor", Color(2, 1, 0));
    EXPECT_EQ(ResolveSurface(&m, nullptr).emission, Color::black());
    m.EnableKeyword("_EMISSION");
    EXPECT_EQ(ResolveSurface(&m, nullptr).emission, Color(2, 1, 0));
    MaterialPropertyBlock b;
    b.SetColor("_EmissionColor", Color(0, 0, 1));
    // The block replaces only the colour here, and the keyword still comes from the material.
    EXPECT_EQ(ResolveSurface(&m, &b).emission, Color(0, 0, 1));
}

class RendererTest : public RenderFixture {
protected:
    // Puts the same material in every slot, so a slot that later holds another pointer has been
    // copied or replaced. The cube also brings the mesh filter that the mesh checks use.
    MeshRenderer* MakeRenderer(int slots) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, "Car body");
        auto* r = go->GetComponent<MeshRenderer>();
        std::vector<MaterialPtr> mats;
        for (int i = 0; i < slots; ++i) mats.push_back(shared);
        r->SetSharedMaterials(mats);
        return r;
    }
    // GoogleTest builds a new fixture object for each test, so edits to this material don't carry
    // over to the next one.
    MaterialPtr shared = std::make_shared<Material>("Lit", "Paint");
};

// Cars and lamps set the same values every frame: such a write must not
// count as a change, and every real change must, down to the sign of a zero.
TEST_F(MaterialTest, OnlyAWriteThatChangesAValueStampsTheMaterial) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    struct Case {
        const char* what;
        std::function<void(Material&)> write;
        bool changes;
    };
    // The rows lean on how a "Lit" material starts: metallic 0, white main colour, black emission,
    // no main texture, emission keyword off, queue 2000. Writing one of those again must leave the
    // revision alone. Setting _DirtRange to 0 does count, although it read as 0 before, because
    // the property now exists and HasProperty would report it.
    const Case cases[] = {
        {"a float written again", [](Material& m) { m.SetFloat("_Metallic", 0.0f); }, false},
        {"minus zero over zero", [](Material& m) { m.SetFloat("_Metallic", -0.0f); }, true},
        {"a new float at the unset value", [](Material& m) { m.SetFloat("_DirtRange", 0.0f); }, true},
        {"the main colour written again", [](Material& m) { m.SetMainColor(Color::white()); }, false},
        {"the main colour by its alias", [](Material& m) { m.SetColor("_BaseColor", Color::white()); }, false},
        {"another main colour", [](Material& m) { m.SetColor("_Color", Color(1, 1, 1, 0.5f)); }, true},
        {"an emission colour written again", [](Material& m) { m.SetColor("_EmissionColor", Color::black()); }, false},
        {"a vector", [](Material& m) { m.SetVector("_Offset", Vector4(1, 2, 3, 4)); }, true},
        {"no texture written again", [](Material& m) { m.SetMainTexture(nullptr); }, false},
        {"a texture", [&](Material& m) { m.SetTexture("_BaseMap", tex); }, true},
        {"a keyword already off turned off", [](Material& m) { m.DisableKeyword("_EMISSION"); }, false},
        {"a keyword turned on", [](Material& m) { m.EnableKeyword("_EMISSION"); }, true},
        {"the same shader", [](Material& m) { m.SetShader("Lit"); }, false},
        {"another shader", [](Material& m) { m.SetShader("Unlit"); }, true},
        {"the same queue", [](Material& m) { m.SetRenderQueue(2000); }, false},
        {"another queue", [](Material& m) { m.SetRenderQueue(3000); }, true},
    };
    for (const Case& c : cases) {
        Material m("Lit", "Paint");
        // Each row gets a new material, so no row depends on another's write. Only a difference is
        // checked, so a write may move the revision by any amount.
        const std::uint64_t before = m.revision();
        c.write(m);
        EXPECT_EQ(m.revision() != before, c.changes) << c.what;
    }
    Material m;
    // Zero and minus zero are equal under ==, so a plain comparison of old and new would drop this
    // write. An equality check here couldn't tell them apart either, hence signbit.
    m.SetFloat("_Metallic", -0.0f);
    EXPECT_TRUE(std::signbit(m.GetFloat("_Metallic"))) << "minus zero is kept as written";
}

TEST_F(RendererTest, MaterialGivesAPrivateCopyOnce) {
    MeshRenderer* a = MakeRenderer(1);
    MeshRenderer* b = MakeRenderer(1);
    // The first call copies the slot's material and puts the copy in the slot, while
    // sharedMaterial() returns what is there without copying, as the other renderer shows.
    MaterialPtr own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // the same copy on later calls
    EXPECT_EQ(own->name, "Paint (Instance)");
    own->SetFloat("_MeshDeformationDensity", 3.0f);
    // The write went to the copy, so the shared material still reads the property as unset.
    EXPECT_FLOAT_EQ(shared->GetFloat("_MeshDeformationDensity"), 0.0f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_TRUE(a->HasOwnMaterial(0));
    EXPECT_FALSE(b->HasOwnMaterial(0));

    // Shared edits still reach renderers without a copy.
    shared->SetColor("_Color", Color::blue());
    EXPECT_EQ(b->ResolvedSurface(0).baseColor, Color::blue());
    // The copy was made while the colour was white, and later edits to its source don't reach it.
    EXPECT_EQ(a->ResolvedSurface(0).baseColor, Color::white());
}

TEST_F(RendererTest, MaterialsCopiesEverySlotAndAssignmentResets) {
    MeshRenderer* r = MakeRenderer(3);
    // Each slot is copied separately, so slots that held one shared pointer end up with materials
    // of their own.
    auto mats = r->materials();
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_NE(mats[0], mats[1]);
    for (auto& m : mats) EXPECT_NE(m, shared);
    // This call replaces slot 0 only, so that slot loses its private copy and slot 1 keeps the one
    // it has.
    r->SetSharedMaterial(shared);
    EXPECT_FALSE(r->HasOwnMaterial(0));
    EXPECT_TRUE(r->HasOwnMaterial(1));
}

// Handing a renderer back its own copies (edit, then assign) keeps them its
// own; a slot given something else is shared again. Copying on every round
// trip grew the names and the heap each frame a light faded.
TEST_F(RendererTest, AssigningBackOwnCopiesKeepsThem) {
    MeshRenderer* r = MakeRenderer(3);
    // These pointers are the reference for the loop: each round must get the same three back.
    auto mats = r->materials();
    for (int round = 0; round < 3; ++round) {
        auto again = r->materials();
        // The rounds write 0, 0.1 and 0.2 in turn, so 0.2 is what must remain in both the material
        // and the resolved surface.
        again[0]->SetFloat("_Metallic", 0.1f * (float)round);
        r->SetMaterials(again);
    }
    auto now = r->materials();
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i], mats[i]);
        // A copy made from a copy would get a longer name, so the unchanged name shows that no
        // round made one.
        EXPECT_EQ(now[i]->name, "Paint (Instance)");
    }
    EXPECT_FLOAT_EQ(now[0]->GetFloat("_Metallic"), 0.2f);
    EXPECT_FLOAT_EQ(r->ResolvedSurface(0).metallic, 0.2f);

    // Ownership is decided slot by slot: slot 0 gets its own copy back, while slots 1 and 2 get
    // materials that the renderer didn't make.
    now[1] = shared;
    now[2] = std::make_shared<Material>("Lit", "Other");
    r->SetMaterials(now);
    EXPECT_TRUE(r->HasOwnMaterial(0));
    EXPECT_FALSE(r->HasOwnMaterial(1));
    EXPECT_FALSE(r->HasOwnMaterial(2));
    r->SetMaterials({});
    r->SetMaterials({mats[0]});
    EXPECT_FALSE(r->HasOwnMaterial(0));  // assigned after a gap: no longer known as its own
}

TEST_F(RendererTest, PropertyBlocksPerSlotOverRendererWide) {
    MeshRenderer* r = MakeRenderer(2);
    MaterialPropertyBlock all, slot1;
    all.SetColor("_Color", Color::red());
    all.SetFloat("_Metallic", 0.25f);
    slot1.SetColor("_Color", Color::green());
    // The renderer-wide block sets colour and metallic, the slot block only the colour. Slot 0
    // therefore shows red, and slot 1 shows green from its own block with the 0.25 from the wider
    // one.
    r->SetPropertyBlock(all);
    r->SetPropertyBlock(slot1, 1);
    EXPECT_TRUE(r->HasPropertyBlock());
    EXPECT_EQ(r->ResolvedSurface(0).baseColor, Color::red());
    EXPECT_EQ(r->ResolvedSurface(1).baseColor, Color::green());
    EXPECT_FLOAT_EQ(r->ResolvedSurface(1).metallic, 0.25f);  // renderer-wide values still apply
    EXPECT_EQ(shared->color(), Color::white());              // blocks never touch the material

    MaterialPropertyBlock read;
    r->GetPropertyBlock(read, 1);
    EXPECT_EQ(read.GetColor("_Color"), Color::green());
    // No block exists for slot 7. The object passed in still holds green from the read before, so
    // it must be emptied and not left as it was.
    r->GetPropertyBlock(read, 7);
    EXPECT_TRUE(read.isEmpty());
    // Setting an empty block removes the one before it. The renderer-wide block and the slot block
    // are stored apart, so both need clearing; after that the effective block is null, which
    // callers must allow for.
    r->SetPropertyBlock(MaterialPropertyBlock());
    r->SetPropertyBlock(MaterialPropertyBlock(), 1);
    EXPECT_FALSE(r->HasPropertyBlock());
    EXPECT_EQ(r->EffectiveBlock(0), nullptr);
}

TEST_F(RendererTest, MergedSlotBlocksFollowEveryLaterBlock) {
    MeshRenderer* r = MakeRenderer(2);
    MaterialPropertyBlock all, slot1;
    all.SetFloat("_Metallic", 0.25f);
    slot1.SetColor("_Color", Color::green());
    r->SetPropertyBlock(all);
    r->SetPropertyBlock(slot1, 1);
    // The same address on the second call shows that the merge is reused. It is compared before
    // any block changes and not used afterwards.
    const MaterialPropertyBlock* merged = r->EffectiveBlock(1);
    EXPECT_EQ(r->EffectiveBlock(1), merged) << "merged once while the blocks stand";
    struct Step {
        const char* what;
        std::function<void()> change;
        float metallic;
        Color color;
    };
    // The steps run in order on the same blocks, so each expected value builds on the steps
    // before. Metallic goes from 0.25 to 0.75, stays there when only the caller's block is edited
    // to 0.1, because the renderer took a copy when it was set, and ends at 0.5.
    const Step steps[] = {
        {"whole block changed", [&] { all.SetFloat("_Metallic", 0.75f); r->SetPropertyBlock(all); }, 0.75f,
         Color::green()},
        {"slot block changed", [&] { slot1.SetColor("_Color", Color::blue()); r->SetPropertyBlock(slot1, 1); }, 0.75f,
         Color::blue()},
        {"the caller's block edited after it was set", [&] { all.SetFloat("_Metallic", 0.1f); }, 0.75f,
         Color::blue()},
        {"slot block overrides the whole block",
         [&] {
             // Until now the slot block had no metallic and the renderer-wide 0.75 showed through;
             // once it has one, its 0.5 wins.
             slot1.SetFloat("_Metallic", 0.5f);
             r->SetPropertyBlock(slot1, 1);
         },
         0.5f, Color::blue()},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_FLOAT_EQ(r->ResolvedSurface(1).metallic, s.metallic) << s.what;
        EXPECT_EQ(r->ResolvedSurface(1).baseColor, s.color) << s.what;
    }
}

// The draw keeps each slot's resolved surface and the renderer's filter
// between frames: every way the game changes what a renderer shows must reach
// the next draw.
TEST_F(RendererTest, KeptSurfacesAndMeshFollowEveryChange) {
    // The steps capture this pointer by reference, because the last one destroys the renderer and
    // assigns a new one. A captured copy would leave the reads below on the destroyed object.
    MeshRenderer* r = MakeRenderer(2);
    // Kept so that the filter added in place of the destroyed one can be given the same mesh.
    const MeshPtr first = r->DrawnMeshRef();
    ASSERT_TRUE(first);
    // Read once, so every step below changes something already kept.
    EXPECT_EQ(r->ResolvedSurface(1).baseColor, Color::white());
    auto other = std::make_shared<Material>("Lit", "Other");
    other->SetMainColor(Color::yellow());
    auto box = Mesh::CreateBox(Vector3(2, 1, 4));
    MaterialPropertyBlock all, slot1;
    // The fields after the change are what slot 1 must show: emits stands for an emission other
    // than black, and boxMesh picks which of the two meshes is drawn.
    struct Step {
        const char* what;
        std::function<void()> change;
        Color color;
        float metallic;
        bool emits;
        bool transparent;
        bool boxMesh;
    };
    // Each row starts from what the rows above left behind, so adding or moving one means working
    // out the later ones again. The metallic of 0.3, for instance, stands until the copied values
    // bring it back to 0. That same copy leaves the queue at 3000, so the surface stays
    // transparent until the material is assigned over. That assignment keeps the pointer and
    // replaces the contents, so comparing pointers alone would miss it.
    const Step steps[] = {
        {"the shared material's colour", [&] { shared->SetColor("_Color", Color::red()); }, Color::red(), 0, false,
         false, false},
        {"a float on the material", [&] { shared->SetFloat("_Metallic", 0.3f); }, Color::red(), 0.3f, false, false,
         false},
        {"a keyword on the material",
         [&] {
             // Both writes are needed: without the keyword the colour is ignored, and without the
             // colour the emission stays black.
             shared->SetColor("_EmissionColor", Color(1, 0, 0));
             shared->EnableKeyword("_EMISSION");
         },
         Color::red(), 0.3f, true, false, false},
        {"the material's queue", [&] { shared->SetRenderQueue(3000); }, Color::red(), 0.3f, true, true,
         false},
        {"values copied from another material", [&] { shared->CopyPropertiesFromMaterial(*other); }, Color::yellow(),
         0, false, true, false},
        {"the material assigned over", [&] { *shared = Material("Lit", "Plain"); }, Color::white(), 0, false, false,
         false},
        {"an own copy edited", [&] { r->materials()[1]->SetMainColor(Color::blue()); }, Color::blue(), 0, false,
         false, false},
        {"other materials given", [&] { r->SetSharedMaterials({shared, other}); }, Color::yellow(), 0, false, false,
         false},
        {"a whole block", [&] { all.SetFloat("_Metallic", 0.6f); r->SetPropertyBlock(all); }, Color::yellow(), 0.6f,
         false, false, false},
        {"a slot block", [&] { slot1.SetColor("_Color", Color::green()); r->SetPropertyBlock(slot1, 1); },
         Color::green(), 0.6f, false, false, false},
        {"the blocks cleared",
         [&] {
             // With both blocks gone, the yellow and the metallic of 0 come from the slot's
             // material again.
             r->SetPropertyBlock(MaterialPropertyBlock());
             r->SetPropertyBlock(MaterialPropertyBlock(), 1);
         },
         Color::yellow(), 0, false, false, false},
        {"the filter's mesh", [&] { r->GetComponent<MeshFilter>()->SetMesh(box); }, Color::yellow(), 0, false,
         false, true},
        {"the filter destroyed and another added",
         [&] {
             Destroy(r->GetComponent<MeshFilter>());
             // The frame step lets the destroy take effect before a new filter is added, so the
             // later lookup finds the new one.
             Runtime::Current().StepFrames(1);
             r->gameObject()->AddComponent<MeshFilter>()->SetMesh(first);
         },
         Color::yellow(), 0, false, false, false},
        {"the material edited while the renderer is off",
         [&] {
             r->SetEnabled(false);
             // The edit falls while the renderer is off, so one that kept its old surface across
             // the switch would come back yellow.
             other->SetMainColor(Color(0, 1, 1));
             r->SetEnabled(true);
         },
         Color(0, 1, 1), 0, false, false, false},
        {"the renderer destroyed and another made in its place",
         [&] {
             Destroy(r->gameObject());
             Runtime::Current().StepFrames(1);
             // The new renderer may land at the old one's address, so anything kept by address
             // would show through here. Green comes from the slot block; the metallic is 0 because
             // neither that block nor the shared material sets another.
             r = MakeRenderer(2);
             r->SetPropertyBlock(slot1, 1);
         },
         Color::green(), 0, false, false, false},
    };
    for (const Step& s : steps) {
        s.change();
        // Twice: the second read is the kept one.
        for (int read = 0; read < 2; ++read) {
            const SurfaceValues& v = r->ResolvedSurface(1);
            EXPECT_EQ(v.baseColor, s.color) << s.what;
            EXPECT_FLOAT_EQ(v.metallic, s.metallic) << s.what;
            EXPECT_EQ(v.emission != Color::black(), s.emits) << s.what;
            EXPECT_EQ(v.transparent, s.transparent) << s.what;
            EXPECT_EQ(r->DrawnMeshRef(), s.boxMesh ? box : first) << s.what;
            EXPECT_EQ(r->DrawnMesh(), r->DrawnMeshRef()) << s.what;
        }
    }
    Destroy(r->GetComponent<MeshFilter>());
    Runtime::Current().StepFrames(1);
    EXPECT_EQ(r->DrawnMeshRef(), nullptr) << "no filter left";
    // A slot without a material resolves to default values instead of failing.
    EXPECT_EQ(r->ResolvedSurface(5).baseColor, Color::white()) << "a slot past the materials";
}

TEST_F(RendererTest, WorldBoundsFollowTheTransform) {
    MeshRenderer* r = MakeRenderer(1);
    r->transform()->SetPosition({10, 0, 0});
    // The primitive cube measures one unit a side, so the scale is also the expected world size.
    r->transform()->SetLocalScale({2, 4, 6});
    Bounds b = r->bounds();
    ExpectNear(b.center, {10, 0, 0});
    ExpectNear(b.size(), {2, 4, 6});
}

}  // namespace
