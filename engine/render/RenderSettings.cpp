/*
 * Works out the sky, ambient and fog values in force from the scene-wide settings, and keeps the
 * list of pipeline assets behind the quality levels. Choosing a level copies its asset's shadow
 * and antialiasing values into the public settings, where later code may still override them,
 * while the render scale is read from the asset at each query. All of it is static state shared by
 * the process, which the two reset methods put back.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Light.h"
#include "engine/core/ProcessState.h"

namespace engine {

// The material's tint replaces skyColor rather than multiplying it. Exposure scales the colour
// with no upper limit, and alpha comes out as 1 whatever the source held.
Color RenderSettings::EffectiveSkyColor() {
    Color c = skyColor;
    float exposure = 1.0f;
    if (skybox) {
        if (skybox->HasColor(ShaderProperty::Tint)) c = skybox->GetColor(ShaderProperty::Tint);
        if (skybox->HasFloat(ShaderProperty::Exposure)) exposure = skybox->GetFloat(ShaderProperty::Exposure);
    }
    exposure = std::max(0.0f, exposure);
    return {c.r * exposure, c.g * exposure, c.b * exposure, 1.0f};
}

Color RenderSettings::EffectiveAmbient() {
    Color c = ambientLight * ambientIntensity;
    // Exposure is clamped, so a sky brighter than 1 adds no ambient. With a night fraction of 0.3
    // and an exposure of 0.5, the ambient is scaled by 0.65.
    if (ambientFollowsSky && skybox && skybox->HasFloat(ShaderProperty::Exposure)) {
        const float day = Mathf::Clamp01(skybox->GetFloat(ShaderProperty::Exposure));
        const float f = Mathf::Lerp(Mathf::Clamp01(ambientNightFraction), 1.0f, day);
        c = {c.r * f, c.g * f, c.b * f, c.a};
    }
    return c;
}

float RenderSettings::FogFactor(float distance) {
    if (!fog) return 1.0f;
    distance = std::max(0.0f, distance);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // An empty or reversed range would divide by zero or flip the fade, so it becomes a
            // hard edge at the end distance.
            if (span <= 0.0f) return distance >= fogEndDistance ? 0.0f : 1.0f;
            return Mathf::Clamp01((fogEndDistance - distance) / span);
        }
        case FogMode::Exponential: return Mathf::Clamp01(std::exp(-fogDensity * distance));
        case FogMode::ExponentialSquared: {
            // Stays clearer close by than the plain exponential: density 0.01 at 50 gives about
            // 0.78 here against 0.61 there.
            float d = fogDensity * distance;
            return Mathf::Clamp01(std::exp(-d * d));
        }
    }
    return 1.0f;
}

void RenderSettings::ResetForTests() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientLight = {0.212f, 0.227f, 0.259f, 1.0f};
    ambientIntensity = 1.0f;
    ambientFollowsSky = false;
    ambientNightFraction = 0.3f;
    skybox = nullptr;
    skyColor = {0.45f, 0.62f, 0.85f, 1.0f};
    sun = nullptr;
}

// A static inside the function is built on first use, so callers don't depend on the order in
// which globals are initialised.
std::vector<std::shared_ptr<RenderPipelineAsset>>& QualitySettings::Assets() {
    static std::vector<std::shared_ptr<RenderPipelineAsset>> assets;
    return assets;
}

namespace {
void FillDefaultAssets(std::vector<std::shared_ptr<RenderPipelineAsset>>& assets) {
    assets.clear();
    // Low to Ultra: cheaper levels draw fewer pixels and shorter shadows.
    const struct {
        const char* name;
        float scale, shadow;
        bool shadows;
        int msaa;
    } levels[] = {{"Low", 0.75f, 0.0f, false, 1},
                  {"Medium", 1.0f, 30.0f, true, 1},
                  {"High", 1.0f, 50.0f, true, 2},
                  {"Ultra", 1.0f, 80.0f, true, 4}};
    for (auto& l : levels)
        assets.push_back(std::make_shared<RenderPipelineAsset>(
            RenderPipelineAsset{l.name, l.scale, l.shadow, l.shadows, l.msaa}));
}
}  // namespace

// The list is filled on demand. A level name beyond the four built-in ones gets an asset with the
// struct's default values, and an index out of range is clamped to the nearest asset.
std::shared_ptr<RenderPipelineAsset> QualitySettings::GetRenderPipelineAssetAt(int index) {
    auto& a = Assets();
    if (a.empty()) FillDefaultAssets(a);
    while ((int)a.size() < (int)names.size())
        a.push_back(std::make_shared<RenderPipelineAsset>(RenderPipelineAsset{names[a.size()]}));
    index = std::clamp(index, 0, (int)a.size() - 1);
    return a[index];
}

std::shared_ptr<RenderPipelineAsset> QualitySettings::renderPipeline() { return GetRenderPipelineAssetAt(level_); }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    index = std::clamp(index, 0, std::max(0, (int)names.size() - 1));
    level_ = index;
    auto asset = GetRenderPipelineAssetAt(index);
    shadowDistance = asset->shadowDistance;
    shadows = asset->supportsMainLightShadows ? ShadowQuality::All : ShadowQuality::Disable;
    // One sample means no multisampling, which this setting writes as 0.
    antiAliasing = asset->msaaSampleCount > 1 ? asset->msaaSampleCount : 0;
}

float QualitySettings::effectiveRenderScale() { return std::clamp(renderPipeline()->renderScale, 0.1f, 2.0f); }

float QualitySettings::effectiveShadowDistance() {
    // Either the setting or the level's asset can turn shadows off; both must allow them for the
    // distance to count.
    if (shadows == ShadowQuality::Disable || !renderPipeline()->supportsMainLightShadows) return 0.0f;
    return std::max(0.0f, shadowDistance);
}

void QualitySettings::ResetForTests() {
    names = {"Low", "Medium", "High", "Ultra"};
    // Builds new assets, so edits made to the old ones are dropped; a caller still holding an old
    // pointer keeps a detached asset.
    FillDefaultAssets(Assets());
    level_ = 2;
    shadows = ShadowQuality::All;
    shadowDistance = 50.0f;
    shadowResolution = 2;
    globalTextureMipmapLimit = 0;
    vSyncCount = 1;
    antiAliasing = 0;
    lodBias = 1.0f;
}

}  // namespace engine

CARLOT_PROCESS_STATE(engine::RenderSettings, engine::ResetOrder::Engine, &engine::RenderSettings::ResetForTests);

CARLOT_PROCESS_STATE(engine::QualitySettings, engine::ResetOrder::Engine, &engine::QualitySettings::ResetForTests);
