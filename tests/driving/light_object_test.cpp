/*
 * Checks that a switchable lamp keeps its state, glass material, light object and animator flags
 * in step. The fixture builds a lamp with chosen options, runs one frame and hands back the pieces
 * a test compares. A hard lamp swaps its glass and light at once, while a soft lamp fades its
 * emission over later steps, so the soft tests alternate Switch calls with Steps. Kill overrides
 * both kinds with the broken material until RestoreObject is called.
 */
#include "DrivingFixture.h"
#include "driving/damage/LightObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"

namespace driving_test {
using VQ::LightObject;

class LightObjectTest : public DrivingTest {
protected:
    // Handles to one built lamp. The three materials are distinct objects, so a test tells which
    // one sits in the slot by comparing pointers, not colours.
    struct Lamp {
        LightObject* lamp = nullptr;
        GameObject* light = nullptr;
        Animator* animator = nullptr;
        Renderer* renderer = nullptr;
        MaterialPtr glass, lit, broken;
    };
    // A lamp of two slots (body, glass) with a light and an animator; started by one frame.
    Lamp Make(bool soft, bool enableOnStart, bool softMaterial = true) {
        Lamp l;
        GameObject* go = CreateMeshObject("Lamp", PrimitiveMesh(PrimitiveType::Cube), Color(1, 1, 1));
        // The object stays inactive while its fields are filled in, so the lamp starts up with its
        // final settings when it is activated below.
        go->SetActive(false);
        l.renderer = go->GetComponent<Renderer>();
        l.glass = std::make_shared<Material>();
        l.lit = std::make_shared<Material>();
        l.broken = std::make_shared<Material>();
        l.renderer->SetSharedMaterials({std::make_shared<Material>(), l.glass});
        l.animator = go->AddComponent<Animator>();
        l.animator->AddParameter(LightObject::kLightIsOnParam, AnimatorControllerParameterType::Bool);
        l.animator->AddParameter(LightObject::kIsBrokenParam, AnimatorControllerParameterType::Bool);
        l.light = CreateGameObject("LampLight", go->transform());
        l.lamp = go->AddComponent<LightObject>();
        // Slot 1 is the glass in the material list set above, and Slot() reads the same index; the
        // three must change together.
        l.lamp->GlassMaterialIndex = 1;
        l.lamp->BrokenGlassMaterial = l.broken;
        l.lamp->OnLightMaterial = l.lit;
        l.lamp->IsSoftSwitch = soft;
        l.lamp->EnableOnStart = enableOnStart;
        l.lamp->LightGO = l.light;
        go->SetActive(true);
        // Without this call a soft lamp has no MaterialForSoftSwitch, which is the state the test
        // of the missing material needs.
        if (softMaterial) l.lamp->TryInitSoftSwitch();
        Steps(1);
        return l;
    }
    static MaterialPtr Slot(const Lamp& l) { return l.renderer->sharedMaterials()[1]; }
    // All four channels carry the intensity, alpha included: On(2) is (2, 2, 2, 2), whereas Off()
    // has alpha 1.
    static Color On(float i) { return Color(i, i, i, i); }
    static const Color& Off() {
        static const Color c(0, 0, 0, 1);
        return c;
    }
};

TEST_F(LightObjectTest, StartsInItsStartStateWithoutAFade) {
    struct Case {
        bool soft, enable;
    };
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        Lamp l = Make(c.soft, c.enable);
        SCOPED_TRACE(::testing::Message() << "soft " << c.soft << " enable " << c.enable);
        EXPECT_EQ(l.lamp->LightIsOn(), c.enable);
        EXPECT_EQ(l.light->activeSelf(), c.enable);
        EXPECT_FALSE(l.lamp->FadeRunning());
        EXPECT_EQ(l.animator->GetBool(LightObject::kLightIsOnParam), c.enable);
        if (c.soft) {
            EXPECT_EQ(Slot(l), l.lit);  // the soft lamp keeps its lit material and fades the emission
            EXPECT_EQ(l.lamp->EmissionColor(), c.enable ? On(2) : Off());
        } else {
            EXPECT_EQ(Slot(l), c.enable ? l.lit : l.glass);
        }
    }
}

TEST_F(LightObjectTest, SoftSwitchingBackAndForthRestartsFromTheNewDirectionsStart) {
    Lamp l = Make(true, false);
    l.lamp->Switch(true, false);
    // A fade on begins with black colour channels but alpha already at its end value of 2. The
    // second argument of Switch is false here, which lets the fade run.
    EXPECT_EQ(l.lamp->EmissionColor(), Color(0, 0, 0, 2));
    EXPECT_TRUE(l.lamp->FadeRunning());
    EXPECT_FALSE(l.light->activeSelf());  // shown at the end of the fade
    Steps(2);
    const Color mid = l.lamp->EmissionColor();
    EXPECT_GT(mid.r, 0.0f);
    EXPECT_LT(mid.r, 2.0f);

    l.lamp->Switch(false, false);
    // The fade off starts from its own fixed colour, not from the value in mid, so turning round
    // halfway makes the emission jump.
    EXPECT_EQ(l.lamp->EmissionColor(), Color(1, 1, 1, 1));
    EXPECT_FALSE(l.light->activeSelf());
    l.lamp->Switch(true, false);
    EXPECT_EQ(l.lamp->EmissionColor(), Color(0, 0, 0, 2));

    // On at 10/s: a tenth of a second.
    Steps((int)(0.1f / Time::fixedDeltaTime) + 1);
    EXPECT_FALSE(l.lamp->FadeRunning());
    EXPECT_EQ(l.lamp->EmissionColor(), On(2));
    EXPECT_TRUE(l.light->activeSelf());

    // Off at 2/s: still fading after a quarter second, dark after half.
    l.lamp->Switch(false, false);
    // The cast rounds down. With a 0.02 s step, 0.25 s is 12.5 steps: 12 run here and 12 + 1
    // below, together 25 steps or exactly the half second the fade needs.
    Steps((int)(0.25f / Time::fixedDeltaTime));
    EXPECT_TRUE(l.lamp->FadeRunning());
    Steps((int)(0.25f / Time::fixedDeltaTime) + 1);
    EXPECT_FALSE(l.lamp->FadeRunning());
    EXPECT_EQ(l.lamp->EmissionColor(), Off());
}

TEST_F(LightObjectTest, ADeadLampStaysDarkUntilRestored) {
    struct Case {
        bool soft, litBefore;
    };
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        Lamp l = Make(c.soft, c.litBefore);
        SCOPED_TRACE(::testing::Message() << "soft " << c.soft << " lit " << c.litBefore);
        l.lamp->Kill();
        EXPECT_EQ(Slot(l), l.broken);
        EXPECT_FALSE(l.light->activeSelf());
        EXPECT_TRUE(l.animator->GetBool(LightObject::kIsBrokenParam));
        // Neither an explicit switch nor a toggle may bring back the light or the glass. The 30
        // steps after them are longer than a fade on, so one started by mistake would show.
        l.lamp->Switch(true, false);
        l.lamp->Switch();
        Steps(30);
        if (c.soft) {
            EXPECT_EQ(l.lamp->EmissionColor(), Off());  // broken glass never glows
        }
        EXPECT_FALSE(l.light->activeSelf());
        EXPECT_EQ(Slot(l), l.broken);
        // Checked for lamps that were dark before the break; for a lit one the test leaves the
        // state open and below compares the light with whatever LightIsOn reports.
        if (!c.litBefore) {
            EXPECT_FALSE(l.lamp->LightIsOn());
        }

        l.lamp->RestoreObject();
        EXPECT_FALSE(l.animator->GetBool(LightObject::kIsBrokenParam));
        EXPECT_EQ(l.light->activeSelf(), l.lamp->LightIsOn());
        // With true as second argument the change is immediate: the full emission is expected
        // without a step in between.
        l.lamp->Switch(true, true);
        EXPECT_TRUE(l.lamp->LightIsOn());
        EXPECT_TRUE(l.light->activeSelf());
        if (c.soft) {
            EXPECT_EQ(l.lamp->EmissionColor(), On(2));
        } else {
            EXPECT_EQ(Slot(l), l.lit);
        }
    }
}

TEST_F(LightObjectTest, ABreakDuringAFadeOnEndsItDark) {
    Lamp l = Make(true, false);
    l.lamp->Switch(true, false);
    // Two steps leave the fade partway, so Kill has a running fade to end.
    Steps(2);
    l.lamp->Kill();
    EXPECT_FALSE(l.lamp->FadeRunning());
    Steps(20);
    EXPECT_EQ(l.lamp->EmissionColor(), Off());
    EXPECT_FALSE(l.light->activeSelf());
}

TEST_F(LightObjectTest, SoftLampWithoutItsMaterialOnlyChangesTheStateAndAnimator) {
    Lamp l = Make(true, false, /*softMaterial=*/false);
    EXPECT_FALSE(l.lamp->MaterialForSoftSwitch);
    // The light's visibility is recorded, not assumed, because the point is that switching leaves
    // it as it was.
    const bool shown = l.light->activeSelf();
    l.lamp->Switch(true, false);
    EXPECT_TRUE(l.lamp->LightIsOn());
    EXPECT_TRUE(l.animator->GetBool(LightObject::kLightIsOnParam));
    EXPECT_FALSE(l.lamp->FadeRunning());
    Steps(10);
    EXPECT_EQ(l.light->activeSelf(), shown);
    EXPECT_EQ(Slot(l), l.glass);
    EXPECT_EQ(l.lamp->EmissionColor(), Color::black());  // nothing written
    l.lamp->Switch();
    EXPECT_FALSE(l.lamp->LightIsOn());
    EXPECT_FALSE(l.animator->GetBool(LightObject::kLightIsOnParam));
}

TEST_F(LightObjectTest, ToggleFlipsAHardLampAtOnce) {
    Lamp l = Make(false, false);
    // The lamp starts off, so three toggles give on, off, on. No step runs between them, which
    // shows that a hard lamp waits for no frame.
    for (bool expect : {true, false, true}) {
        l.lamp->Switch();
        EXPECT_EQ(l.lamp->LightIsOn(), expect);
        EXPECT_EQ(Slot(l), expect ? l.lit : l.glass);
        EXPECT_EQ(l.light->activeSelf(), expect);
    }
}

}  // namespace driving_test
