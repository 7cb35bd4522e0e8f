/*
 * Lists the active lights and works out how strongly one reaches a point, from distance first and
 * then, for spots, from the cone.
 */
#include "engine/render/Light.h"

#include <cmath>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Object.h"

namespace engine {

std::vector<Light*> Light::ActiveLights() {
    std::vector<Light*> out;
    for (Light* l : ComponentIndex::Of(Runtime::Current()).Find<Light>())
        if (l->isActiveAndEnabled()) out.push_back(l);
    return out;
}

float Light::AttenuationAt(const Vector3& worldPoint) const {
    if (type == LightType::Directional) return 1.0f;
    Vector3 pos = transform()->position();
    glm::vec3 toPoint = glm::vec3(worldPoint) - glm::vec3(pos);
    float d = glm::length(toPoint);
    if (range <= 0.0f || d >= range) return 0.0f;
    // Smooth falloff reaching zero at the range.
    float x = d / range;
    // At half the range x is 0.5: 0.75 squared is 0.5625, divided by 7.25 gives about 0.078.
    float att = (1.0f - x * x);
    att = att * att / (1.0f + 25.0f * x * x);
    if (type == LightType::Spot && d > 0.0f) {
        float cosAngle = glm::dot(toPoint / d, glm::vec3(transform()->forward()));
        float outer = std::cos(spotAngle * 0.5f * Mathf::Deg2Rad);
        float innerCos = std::cos(spotAngle * 0.5f * 0.8f * Mathf::Deg2Rad);
        // Full strength inside 80% of the half angle, fading to zero at the edge: a 30 degree spot
        // fades between 12 and 15 degrees off axis.
        float t = Mathf::Clamp01((cosAngle - outer) / std::max(1e-4f, innerCos - outer));
        att *= t;
    }
    return att;
}

}  // namespace engine
