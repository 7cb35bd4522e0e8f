/*
 * Does its arithmetic, layer and transform edits on the arguments alone and keeps no state between
 * calls. The range helpers mostly rest on the three-argument Clamp. The axis setters read the
 * whole position, replace one coordinate and write the vector back, so the other two keep their
 * values.
 */
#include "base/helpers/Extensions.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

int MathExtentions::ToInt(float v) { return engine::Mathf::RoundToInt(v); }

// Widened to long long because max - min + 1 can overflow an int. A remainder takes the sign of
// its dividend, so a negative one is lifted by one range: Repeat(-1, 0, 4) has range 5, r = -1,
// and gives 4.
int MathExtentions::Repeat(int value, int min, int max) {
    const long long range = (long long)max - min + 1;
    if (range <= 0) return value;
    long long r = ((long long)value - min) % range;
    if (r < 0) r += range;
    return (int)(r + min);
}

// floor counts the whole ranges to take off, also below min: Repeat(-30, 0, 360) floors to -1 and
// gives 330. With min > max the range is negative and the comparisons flip.
float MathExtentions::Repeat(float value, float min, float max) {
    const float range = max - min;
    if (range == 0.0f) return value;
    float r = value - std::floor((value - min) / range) * range;
    // Rounding can land exactly on the open end (or just below the start).
    if (range > 0 ? r >= max : r <= max) r -= range;
    if (range > 0 ? r < min : r > min) r += range;
    return r;
}

float MathExtentions::Abs(float v) { return std::fabs(v); }
int MathExtentions::Abs(int v) { return v < 0 ? -v : v; }
float MathExtentions::Clamp(float v) { return Clamp(v, 0.0f, 1.0f); }
float MathExtentions::Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
// fmin drops a NaN, so NaN gives 1 here, while Clamp passes it through.
float MathExtentions::AbsClamp(float v) { return std::fmin(std::fabs(v), 1.0f); }
float MathExtentions::AbsClamp(float v, float min, float max) { return Clamp(std::fabs(v), min, max); }

std::uint8_t MathExtentions::ToByte01(float v) {
    // An input of 1 reaches 256, one more than a byte holds, hence the cap at 255.
    const int b = (int)(Clamp(v, -1.0f, 1.0f) * 128.0f + 128.0f);
    return (std::uint8_t)(b > 255 ? 255 : b);
}

// Exact at 0 (-1) and 128 (0), but 255 gives 127/128, so 1 does not survive the round trip.
float MathExtentions::ToFloat01(std::uint8_t b) { return ((int)b - 128) * (1.0f / 128.0f); }

bool MaskExtentions::LayerInMask(int mask, int layer) {
    // Checked first because shifting by a negative count or by 32 and more is undefined.
    if (layer < 0 || layer > 31) return false;
    return ((unsigned)mask & (1u << layer)) != 0;
}

void OtherExtentions::SetActive(engine::Component* component, bool value) {
    if (!component) {
        engine::Debug::LogError("SetActive called without a component");
        return;
    }
    component->gameObject()->SetActive(value);
}

// A null object is ignored without a log entry, unlike in SetActive.
void OtherExtentions::SetLayerRecursively(engine::GameObject* obj, int layer) {
    if (!obj) return;
    obj->layer = layer;
    for (engine::Transform* child : obj->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

namespace {
// One coordinate of a transform's world or local position.
void SetGlobalAxis(engine::Transform* t, int axis, float value) {
    auto p = t->position();
    p[axis] = value;
    t->SetPosition(p);
}
void SetLocalAxis(engine::Transform* t, int axis, float value) {
    auto p = t->localPosition();
    p[axis] = value;
    t->SetLocalPosition(p);
}
}  // namespace

void TransformExtensions::SetGlobalX(engine::Transform* t, float value) { SetGlobalAxis(t, 0, value); }
void TransformExtensions::SetGlobalY(engine::Transform* t, float value) { SetGlobalAxis(t, 1, value); }
void TransformExtensions::SetGlobalZ(engine::Transform* t, float value) { SetGlobalAxis(t, 2, value); }
void TransformExtensions::SetLocalX(engine::Transform* t, float value) { SetLocalAxis(t, 0, value); }
void TransformExtensions::SetLocalY(engine::Transform* t, float value) { SetLocalAxis(t, 1, value); }
void TransformExtensions::SetLocalZ(engine::Transform* t, float value) { SetLocalAxis(t, 2, value); }

void TransformExtensions::SetAnchoredX(engine::RectTransform* t, float value) {
    auto p = t->anchoredPosition;
    p.x = value;
    t->anchoredPosition = p;
}
void TransformExtensions::SetAnchoredY(engine::RectTransform* t, float value) {
    auto p = t->anchoredPosition;
    p.y = value;
    t->anchoredPosition = p;
}
void TransformExtensions::SetAnchoredZ(engine::RectTransform* t, float value) {
    auto p = t->transform()->localPosition();
    p.z = value;
    t->transform()->SetLocalPosition(p);
}

bool TransformExtensions::CheckParent(const engine::Transform* t, const engine::Transform* parent) {
    // Strict ancestors only: a transform is not its own parent.
    return t && parent && t != parent && t->IsChildOf(parent);
}

engine::Vector3 VectorExtentions::ZeroHeight(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

engine::Vector3 VectorExtentions::SuperSmoothLerp(const engine::Vector3& currentPos, const engine::Vector3& targetOldPos,
                                                  const engine::Vector3& targetCurrentPos, float time, float speed) {
    // The lag behind a target moving at constant velocity: its velocity divided by speed.
    const glm::vec3 f = (glm::vec3(targetCurrentPos) - glm::vec3(targetOldPos)) / (time * speed);
    // The initial offset from that lag decays by this factor. From 0, with the target going 0 to 1
    // and time and speed 1, f is 1 and the result about 0.37.
    const float e = std::exp(-speed * time);
    return glm::vec3(targetCurrentPos) - f + e * (glm::vec3(currentPos) - glm::vec3(targetOldPos) + f);
}
