#pragma once
// Small stateless operations on numbers, layer masks, scene objects,
// transforms, vectors and arrays.
#include <cstdint>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class MathExtentions {
public:
    MathExtentions() = delete;
    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int ToInt(float v);
    // Into [min, max] by steps of (max - min + 1); needs max >= min.
    static int Repeat(int value, int min, int max);
    // Into [min, max) by steps of (max - min); needs max != min.
    static float Repeat(float value, float min, float max);
    static float Abs(float v);
    static int Abs(int v);
    static float Clamp(float v);
    // min when v < min, else max when v > max, else v (so min > max gives max for large v).
    static float Clamp(float v, float min, float max);
    static float AbsClamp(float v);
    static float AbsClamp(float v, float min, float max);
    // [-1, 1] -> 0..255 (0 -> 128).
    static std::uint8_t ToByte01(float v);
    static float ToFloat01(std::uint8_t b);
};

class MaskExtentions {
public:
    MaskExtentions() = delete;
    static bool LayerInMask(int mask, int layer);
};

class OtherExtentions {
public:
    OtherExtentions() = delete;
    // Shows or hides the object that carries the component.
    static void SetActive(engine::Component* component, bool value);
    static void SetLayerRecursively(engine::GameObject* obj, int layer);
};

class TransformExtensions {
public:
    TransformExtensions() = delete;
    static void SetGlobalX(engine::Transform* t, float value);
    static void SetGlobalY(engine::Transform* t, float value);
    static void SetGlobalZ(engine::Transform* t, float value);
    static void SetLocalX(engine::Transform* t, float value);
    static void SetLocalY(engine::Transform* t, float value);
    static void SetLocalZ(engine::Transform* t, float value);
    static void SetAnchoredX(engine::RectTransform* t, float value);
    static void SetAnchoredY(engine::RectTransform* t, float value);
    // The z of the 3D anchored position (the local z).
    static void SetAnchoredZ(engine::RectTransform* t, float value);
    // True when parent is t's parent or a further ancestor (t itself is not).
    static bool CheckParent(const engine::Transform* t, const engine::Transform* parent);
    // The T on the highest ancestor that has one (t itself is not examined).
    template <class T>
    static T* GetTopmostParentComponent(const engine::Transform* t) {
        T* found = nullptr;
        for (const engine::Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
            if (T* c = p->gameObject()->GetComponent<T>()) found = c;
        return found;
    }
};

class VectorExtentions {
public:
    VectorExtentions() = delete;
    static engine::Vector3 ZeroHeight(const engine::Vector3& v);
    // time * speed must not be 0.
    static engine::Vector3 SuperSmoothLerp(const engine::Vector3& currentPos, const engine::Vector3& targetOldPos,
                                           const engine::Vector3& targetCurrentPos, float time, float speed);
};

class ArrayExtentions {
public:
    ArrayExtentions() = delete;
    // A new array: the elements of `array`, then `item`; `array` is untouched.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, const T& item) {
        std::vector<T> out;
        out.reserve(array.size() + 1);
        out.insert(out.end(), array.begin(), array.end());
        out.push_back(item);
        return out;
    }
};

class ComponentUtilities {
public:
    ComponentUtilities() = delete;
    // The T on `destination` (added when missing) with the source's settings.
    // Each type that is copied this way lists what it copies in CopyFrom(const T&).
    template <class T>
    static T* CopyComponent(const T& source, engine::GameObject* destination) {
        if (!destination) return nullptr;
        T* copy = destination->GetComponent<T>();
        if (!copy) copy = destination->AddComponent<T>();
        if (copy != &source) copy->CopyFrom(source);
        return copy;
    }
};
