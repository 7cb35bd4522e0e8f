#pragma once
// 2D layout data of a UI object, next to its Transform (whose parent/children
// form the UI tree and whose localScale x/y scales the widget about its pivot).
//
// Units: canvas units (reference pixels; one unit is `scaleFactor` screen
// pixels). Axes: x to the right, y up, as on screen (origin bottom-left).
// The rect inside the parent's rect:
//   anchor box   = parent rect spots at anchorMin .. anchorMax (fractions 0..1)
//   size         = anchor box size + sizeDelta
//   pivot point  = anchor box point at `pivot` (fractions) + anchoredPosition
//   rect         = the box of `size` placed so that its `pivot` fraction is on the pivot point
// With anchorMin == anchorMax (fixed-size widget) sizeDelta is simply the size.
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};        // fractions of the parent rect
    Vector2 anchorMax{0.5f, 0.5f};        // fractions of the parent rect
    Vector2 anchoredPosition{0.0f, 0.0f};  // canvas units, pivot from the anchor box point
    Vector2 sizeDelta{100.0f, 100.0f};     // canvas units, added to the anchor box size
    Vector2 pivot{0.5f, 0.5f};            // fractions of the own rect

    // Size in canvas units after the last layout pass (sizeDelta plus the
    // anchor box; equals sizeDelta for fixed-size widgets before any pass).
    Vector2 rectSize() const { return lastSize_; }

    // Helpers for the common set-ups.
    void SetSize(const Vector2& size) { sizeDelta = size; lastSize_ = size; }
    // Fills the parent rect (anchors 0..1, no offsets).
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    float anchoredX() const { return anchoredPosition.x; }
    float anchoredY() const { return anchoredPosition.y; }

    // Layout pass only.
    void SetLayoutSize(const Vector2& size) { lastSize_ = size; }

private:
    Vector2 lastSize_{100.0f, 100.0f};
};

}  // namespace engine
