#pragma once
// A keyframed float curve. Keys are kept sorted by time; between keys the
// value follows a smooth step (flat tangents), outside them it holds the
// first or last value. Keys can be read and replaced as a whole.
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys) {
        keys_ = std::move(keys);
        Sort();
    }
    int length() const { return (int)keys_.size(); }

    float Evaluate(float t) const {
        if (keys_.empty()) return 0.0f;
        if (t <= keys_.front().time) return keys_.front().value;
        if (t >= keys_.back().time) return keys_.back().value;
        auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                                   [](float x, const Keyframe& k) { return x < k.time; });
        auto lo = hi - 1;
        float span = hi->time - lo->time;
        if (span <= 0.0f) return hi->value;
        float u = (t - lo->time) / span;
        u = u * u * (3.0f - 2.0f * u);
        return lo->value + (hi->value - lo->value) * u;
    }

private:
    void Sort() {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
    std::vector<Keyframe> keys_;
};

}  // namespace engine
