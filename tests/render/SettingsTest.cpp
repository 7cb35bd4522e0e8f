/*
 * Checks the values that drawing derives from global settings: fog, sky and ambient colour,
 * quality, post-processing and light falloff. The settings are static, so a test writes them,
 * reads the derived value and leaves the fixture to restore the defaults. Volumes and lights are
 * components instead, collected by static calls that skip the disabled or inactive ones.
 */
#include "RenderTestSupport.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"

using namespace engine;

namespace {

using SettingsTest = RenderFixture;

TEST_F(SettingsTest, FogFactorByMode) {
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(100), 1.0f);  // fog off
    RenderSettings::fog = true;
    struct Case {
        FogMode mode;
        float distance, expected;
    };
    // Linear fog runs from 10 to 110, so distance 60 gives (110 - 60) / 100 = 0.5 and 500 is held
    // at 0. Density 0.02 times distance 50 is 1, and since 1 squared is still 1, both exponential
    // modes give exp(-1).
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 110;
    RenderSettings::fogDensity = 0.02f;
    const Case cases[] = {
        {FogMode::Linear, 0, 1}, {FogMode::Linear, 60, 0.5f}, {FogMode::Linear, 500, 0},
        {FogMode::Exponential, 50, std::exp(-1.0f)}, {FogMode::ExponentialSquared, 50, std::exp(-1.0f)},
    };
    for (const Case& c : cases) {
        RenderSettings::fogMode = c.mode;
        EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.expected, 1e-4f) << (int)c.mode << " at " << c.distance;
    }
}

TEST_F(SettingsTest, SkyExposureScalesTheSkyColour) {
    RenderSettings::skyColor = Color(0.4f, 0.6f, 0.8f);
    EXPECT_EQ(RenderSettings::EffectiveSkyColor(), Color(0.4f, 0.6f, 0.8f));
    auto sky = std::make_shared<Material>("Skybox");
    // Exposure multiplies each channel: 0.4 becomes 0.2 and 0.8 becomes 0.4. The settings hold
    // this same material, so later writes to it count without assigning it again.
    sky->SetFloat("_Exposure", 0.5f);
    RenderSettings::skybox = sky;
    Color c = RenderSettings::EffectiveSkyColor();
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.b, 0.4f);
    sky->SetFloat("_Exposure", 0.0f);  // the sunset animation ends at zero: a black sky
    EXPECT_FLOAT_EQ(RenderSettings::EffectiveSkyColor().g, 0.0f);
}

TEST_F(SettingsTest, AmbientFollowsTheSkyWhenAsked) {
    RenderSettings::ambientLight = Color(0.2f, 0.4f, 0.6f);
    RenderSettings::ambientIntensity = 0.5f;
    auto sky = std::make_shared<Material>("Skybox");
    RenderSettings::skybox = sky;
    // Red starts at 0.2 * 0.5 = 0.1. When the ambient follows the sky, a factor rises from 0.3 at
    // exposure 0 to 1 at exposure 1 and stays there. Exposure 0.5 gives 0.65, hence 0.065.
    struct Case {
        bool follows;
        float exposure;
        float red;  // expected ambient red
    } cases[] = {
        {false, 0.0f, 0.1f},   // a fixed ambient ignores the sky
        {true, 1.0f, 0.1f},    // full day
        {true, 2.0f, 0.1f},    // brighter than day does not brighten it
        {true, 0.0f, 0.03f},   // black sky: the night fraction (0.3)
        {true, 0.5f, 0.065f},  // halfway through the sunset
    };
    for (const auto& c : cases) {
        RenderSettings::ambientFollowsSky = c.follows;
        sky->SetFloat("_Exposure", c.exposure);
        EXPECT_NEAR(RenderSettings::EffectiveAmbient().r, c.red, 1e-5f) << c.follows << " " << c.exposure;
    }
    // The last case left following switched on, so it is the missing sky that gives the plain 0.4
    // * 0.5 = 0.2.
    RenderSettings::skybox = nullptr;  // no sky material: the plain ambient
    EXPECT_NEAR(RenderSettings::EffectiveAmbient().g, 0.2f, 1e-5f);
}

TEST_F(SettingsTest, QualityLevelsCarryScaleAndShadows) {
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(0);
    EXPECT_FLOAT_EQ(QualitySettings::effectiveShadowDistance(), 0.0f);
    QualitySettings::renderPipeline()->renderScale = 0.5f;
    EXPECT_FLOAT_EQ(QualitySettings::effectiveRenderScale(), 0.5f);
    QualitySettings::SetQualityLevel(3);
    EXPECT_FLOAT_EQ(QualitySettings::effectiveRenderScale(), 1.0f);  // each level has its own asset
    QualitySettings::shadowDistance = 20;
    EXPECT_FLOAT_EQ(QualitySettings::effectiveShadowDistance(), 20.0f);
    // Disabling shadows overrides the distance of 20, which is still set.
    QualitySettings::shadows = ShadowQuality::Disable;
    EXPECT_FLOAT_EQ(QualitySettings::effectiveShadowDistance(), 0.0f);
    // A level past the end is held at the highest, 3, and below a render scale of 7 is held at 2.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    QualitySettings::renderPipeline()->renderScale = 7;
    EXPECT_FLOAT_EQ(QualitySettings::effectiveRenderScale(), 2.0f);
}

TEST_F(SettingsTest, VolumesBlendBloomAndExposure) {
    GameObject* go = CreateGameObject("Bloom");
    auto* v = go->AddComponent<Volume>();
    auto bloom = v->profile->Add<Bloom>();
    bloom->intensity = 3;
    auto colour = v->profile->Add<ColorAdjustments>();
    colour->postExposure = -2;
    PostProcessValues p = PostProcessValues::Gather();
    EXPECT_FLOAT_EQ(p.bloomIntensity, 3);
    EXPECT_FLOAT_EQ(p.postExposure, -2);
    // The weight blends from the neutral value towards the volume's own, so 3 at half weight gives
    // 1.5.
    v->weight = 0.5f;
    EXPECT_FLOAT_EQ(PostProcessValues::Gather().bloomIntensity, 1.5f);
    // An inactive effect adds nothing but stays in the profile, so the lookup below still finds
    // it.
    bloom->active = false;
    EXPECT_FLOAT_EQ(PostProcessValues::Gather().bloomIntensity, 0.0f);
    std::shared_ptr<Bloom> found;
    EXPECT_TRUE(v->profile->TryGet(found));
    v->SetEnabled(false);
    EXPECT_FLOAT_EQ(PostProcessValues::Gather().postExposure, 0.0f);
}

TEST_F(SettingsTest, LightAttenuation) {
    GameObject* go = CreateGameObject("Lamp");
    auto* l = go->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 10;
    // Falloff starts at 1 at the lamp, sinks with distance and reaches 0 at the range of 10.
    EXPECT_FLOAT_EQ(l->AttenuationAt({0, 0, 0}), 1.0f);
    EXPECT_GT(l->AttenuationAt({0, 0, 2}), l->AttenuationAt({0, 0, 5}));
    EXPECT_FLOAT_EQ(l->AttenuationAt({0, 0, 10}), 0.0f);
    l->type = LightType::Spot;
    l->spotAngle = 40;
    EXPECT_GT(l->AttenuationAt({0, 0, 3}), 0.0f);   // on the axis (+Z forward)
    EXPECT_FLOAT_EQ(l->AttenuationAt({3, 0, 0}), 0.0f);  // 90 degrees off
    l->type = LightType::Directional;
    // A directional light has no falloff, so the range of 10 set earlier doesn't count.
    EXPECT_FLOAT_EQ(l->AttenuationAt({1000, 0, 0}), 1.0f);
    EXPECT_EQ(Light::ActiveLights().size(), 1u);
    // Switching off the object is enough to drop the light from the list, even though the
    // component itself stays enabled.
    go->SetActive(false);
    EXPECT_TRUE(Light::ActiveLights().empty());
}

}  // namespace
