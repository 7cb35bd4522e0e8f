#pragma once
// Scene-wide look (fog, ambient, sky, sun) and the quality levels.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {

class Light;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    // When set, the ambient light dims with the sky material's exposure, down
    // to ambientNightFraction of itself under a black sky.
    static inline bool ambientFollowsSky = false;
    static inline float ambientNightFraction = 0.3f;
    // The sky material ("_Tint" colour and "_Exposure" float); null draws skyColor.
    static inline MaterialPtr skybox;
    static inline Color skyColor{0.45f, 0.62f, 0.85f, 1.0f};
    // The directional light that casts the scene's shadows.
    static inline Ref<Light> sun;

    // Sky colour the cameras clear to, with the sky material's tint and exposure applied.
    static Color EffectiveSkyColor();
    // Ambient light the lit shader adds (ambientLight x ambientIntensity, and
    // the sky's exposure when ambientFollowsSky).
    static Color EffectiveAmbient();
    // Fog factor in [0, 1] (1 = no fog) at a view distance.
    static float FogFactor(float distance);

    static void ResetForTests();
};

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

// Per-level render pipeline values.
struct RenderPipelineAsset {
    std::string name;
    float renderScale = 1.0f;
    float shadowDistance = 50.0f;
    bool supportsMainLightShadows = true;
    int msaaSampleCount = 1;
};

struct QualitySettings {
    static inline std::vector<std::string> names{"Low", "Medium", "High", "Ultra"};
    static int GetQualityLevel() { return level_; }
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static inline ShadowQuality shadows = ShadowQuality::All;
    static inline float shadowDistance = 50.0f;
    static inline int shadowResolution = 2;  // 0 low (256) .. 3 very high (2048 texels)
    static inline int globalTextureMipmapLimit = 0;
    static inline int vSyncCount = 1;
    static inline int antiAliasing = 0;
    static inline float lodBias = 1.0f;

    // The pipeline asset of the current level (never null).
    static std::shared_ptr<RenderPipelineAsset> renderPipeline();
    static std::shared_ptr<RenderPipelineAsset> GetRenderPipelineAssetAt(int index);
    // What the renderer uses: the current asset's scale, clamped to 0.1..2.
    static float effectiveRenderScale();
    // Shadow distance in force: 0 when shadows are off for this level or setting.
    static float effectiveShadowDistance();

    static void ResetForTests();

private:
    static inline int level_ = 2;
    static std::vector<std::shared_ptr<RenderPipelineAsset>>& Assets();
};

}  // namespace engine
