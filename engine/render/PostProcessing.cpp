/*
 * Blends the active global volumes into one set of values, starting from the struct's defaults.
 * Volumes are collected, sorted by priority and applied in turn, so a later one at weight 1
 * replaces what came before.
 */
#include "engine/render/PostProcessing.h"

#include <algorithm>

#include "engine/core/ComponentIndex.h"

namespace engine {

PostProcessValues PostProcessValues::Gather() {
    PostProcessValues out;
    std::vector<Volume*> volumes;
    for (Volume* v : ComponentIndex::Of(Runtime::Current()).Find<Volume>())
        if (v->isActiveAndEnabled() && v->isGlobal && v->profile && v->weight > 0.0f) volumes.push_back(v);
    // Equal priorities keep the order Find gave them, because the sort is stable.
    std::stable_sort(volumes.begin(), volumes.end(), [](Volume* a, Volume* b) { return a->priority < b->priority; });
    // Each volume moves the values towards its own by its weight, lowest priority first.
    for (Volume* v : volumes) {
        float w = Mathf::Clamp01(v->weight);
        std::shared_ptr<Bloom> bloom;
        if (v->profile->TryGet(bloom) && bloom->active) {
            // The pull starts from the running result: intensity 1 then 3, both at weight 0.5,
            // gives 0.5 and then 1.75.
            out.bloomIntensity = Mathf::LerpUnclamped(out.bloomIntensity, bloom->intensity, w);
            out.bloomThreshold = Mathf::LerpUnclamped(out.bloomThreshold, bloom->threshold, w);
        }
        std::shared_ptr<ColorAdjustments> ca;
        if (v->profile->TryGet(ca) && ca->active) {
            out.postExposure = Mathf::LerpUnclamped(out.postExposure, ca->postExposure, w);
            out.contrast = Mathf::LerpUnclamped(out.contrast, ca->contrast, w);
            out.saturation = Mathf::LerpUnclamped(out.saturation, ca->saturation, w);
            out.colorFilter = Color::Lerp(out.colorFilter, ca->colorFilter, w);
        }
    }
    return out;
}

}  // namespace engine
