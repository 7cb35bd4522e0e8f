#pragma once
// Post-processing volumes: a profile of effects (bloom, colour adjustments)
// blended by weight. The desktop renderer applies post exposure and a cheap
// bloom; the values are kept headless for the game to read and set.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    bool active = true;
};

class Bloom : public VolumeComponent {
public:
    float intensity = 0.0f;
    float threshold = 0.9f;
    float scatter = 0.7f;
    Color tint = Color::white();
};

class ColorAdjustments : public VolumeComponent {
public:
    float postExposure = 0.0f;  // stops
    float contrast = 0.0f;      // -100..100
    float saturation = 0.0f;    // -100..100
    float hueShift = 0.0f;
    Color colorFilter = Color::white();
};

class VolumeProfile {
public:
    std::vector<std::shared_ptr<VolumeComponent>> components;

    template <class T>
    std::shared_ptr<T> Add() {
        auto c = std::make_shared<T>();
        components.push_back(c);
        return c;
    }
    template <class T>
    bool TryGet(std::shared_ptr<T>& out) const {
        for (auto& c : components)
            if (auto p = std::dynamic_pointer_cast<T>(c)) {
                out = p;
                return true;
            }
        return false;
    }
    template <class T>
    bool Has() const {
        std::shared_ptr<T> tmp;
        return TryGet(tmp);
    }
};

class Volume : public Behaviour {
public:
    bool isGlobal = true;
    float weight = 1.0f;
    float priority = 0.0f;
    std::shared_ptr<VolumeProfile> profile = std::make_shared<VolumeProfile>();
};

// The blend of every enabled global volume (by priority), as the renderer uses it.
struct PostProcessValues {
    float bloomIntensity = 0.0f;
    float bloomThreshold = 0.9f;
    float postExposure = 0.0f;
    float contrast = 0.0f;
    float saturation = 0.0f;
    Color colorFilter = Color::white();
    static PostProcessValues Gather();
};

}  // namespace engine
