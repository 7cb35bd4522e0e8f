#pragma once
// Hit tests of the UI under a screen point.
#include <optional>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/ui/UI.h"

class RaycastUtilities {
public:
    struct PointerEventData {
        engine::Vector2 position;  // screen pixels
    };
    static PointerEventData ScreenPosToPointerData(const engine::Vector2& screenPos) { return {screenPos}; }
    // Every UI hit at the record's position, or none when nothing is hit.
    static std::optional<std::vector<engine::UIRaycastHit>> UIRaycast(const PointerEventData& data);
    // True when some hit lies on the "UI" layer.
    static bool PositionIsOverUI(const engine::Vector2& screenPos);
    // True when the pointer is over a UI element other than the one with instance id `id`.
    static bool PointerIsOverUI(const PointerEventData& data, int id);
};
