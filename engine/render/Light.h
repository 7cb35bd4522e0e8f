#pragma once
// Lights the renderer uses: directional (the sun), point and spot.
#include "engine/core/Object.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;

    // Lights that currently light the scene (enabled, active), in creation order.
    static std::vector<Light*> ActiveLights();
    // Attenuation at a world point in [0, 1] (1 for directional lights).
    float AttenuationAt(const Vector3& worldPoint) const;
};

}  // namespace engine
