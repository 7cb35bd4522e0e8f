// A lamp's light mirrored into its glass.
#include <gtest/gtest.h>

#include "cars/car/Car_Light.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "support/ProcessState.h"

namespace {
using namespace engine;

TEST(CarLight, TheGlassGlowsWithTheLightAndAFlickerWithinAFrameChangesNothing) {
    carlot::test::ResetProcessState();
    GameObject* lamp = CreateMeshObject("Lamp", Mesh::CreateBox({0.3f, 0.1f, 0.05f}), Color(1, 1, 1));
    // The light goes on the lamp's own object, next to the renderer whose first material takes the
    // glow.
    auto* light = lamp->AddComponent<Light>();
    light->color = Color(1, 0.5f, 0.25f, 1);
    light->SetEnabled(false);
    auto* mirror = lamp->AddComponent<Car_Light>();
    mirror->renderer = lamp->GetComponent<Renderer>();
    mirror->multiplier = 2;
    auto glow = [&] { return mirror->renderer->sharedMaterials()[0]->GetColor("_EmissiveColor"); };
    Runtime::Current().StepFrames(1);
    light->SetEnabled(true);
    Runtime::Current().StepFrames(1);
    // The light colour times the multiplier of 2, alpha included: 1, 0.5, 0.25, 1 becomes 2, 1,
    // 0.5, 2.
    EXPECT_EQ(glow(), Color(2, 1, 0.5f, 2));
    light->SetEnabled(false);
    Runtime::Current().StepFrames(1);
    // Dark is opaque black: alpha goes back to 1 and is not multiplied.
    EXPECT_EQ(glow(), Color(0, 0, 0, 1));
    light->SetEnabled(true);
    // No frame runs between the two switches, so the glass is compared only after both.
    light->SetEnabled(false);
    Runtime::Current().StepFrames(1);
    EXPECT_EQ(glow(), Color(0, 0, 0, 1)) << "on and off again before the frame: as it was";
    carlot::test::ResetProcessState();
}

}  // namespace
