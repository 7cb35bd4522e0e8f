#pragma once
// Random picks for the game's static toolbox (engine::Random, in the order stated).
#include <type_traits>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace HVHelper {

// --- random (engine::Random, in the order stated) ---
bool GetBoolByRandom01(float probability);
int GetRandomIntByVector2(const engine::Vector2& range);
float GetRandomFloatByVector2(const engine::Vector2& range);
float GenerateBoundedPrice(float price, float lowerPercentage, float upperPercentage);
engine::Vector2 GenerateBoundedPriceWithBounds(float price, float lowerPercentage, float upperPercentage);
engine::Quaternion RandomQuaternion(const engine::Quaternion& rotation);

// The element at Range(0, count). An empty list gives T{} (nullptr for
// pointers, a colour of all zeros) without drawing, so callers test pointer results.
template <class T>
T GetRandomItemToList(const std::vector<T>& list) {
    if (list.empty()) {
        if constexpr (std::is_same_v<T, engine::Color>) return engine::Color(0, 0, 0, 0);
        return T{};
    }
    return list[engine::Random::Range(0, (int)list.size())];
}
// Removes the element at Range(0, count); an empty list is left alone, without a draw.
template <class T>
void RemoveRandomItemToList(std::vector<T>& list) {
    if (list.empty()) return;
    const int index = engine::Random::Range(0, (int)list.size());
    if (index < 0 || index >= (int)list.size()) return;
    list.erase(list.begin() + index);
}
// Removes every empty entry (null pointers, expired handles), last index first.
template <class T>
void RemoveNullToList(std::vector<T>& list) {
    for (int i = (int)list.size() - 1; i >= 0; --i)
        if (!list[i]) list.erase(list.begin() + i);
}

}  // namespace HVHelper
