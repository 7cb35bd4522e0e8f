#pragma once
// Canvas: the root of a UI tree drawn over the screen. CanvasGroup: fades and
// switches interaction for a whole sub-tree.
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,  // scaleFactor as set
    ScaleWithScreenSize,  // scaleFactor from the screen size and referenceResolution
};

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;
    // Higher draws on top (and is hit first); equal orders draw in creation order.
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // Screen pixels per canvas unit with ConstantPixelSize.
    float scaleFactor = 1.0f;
    // Canvas units the layout is authored for (ScaleWithScreenSize).
    Vector2 referenceResolution{1920.0f, 1080.0f};
    // 0: scale by width, 1: by height, between: logarithmic blend.
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactorFor(const Vector2& screen) const;
    // A Canvas on a child object is not a root: it lays out like any widget.
    bool isRootCanvas() const;

    void Awake() override;  // makes sure the UI module runs
};

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;           // 0..1, multiplies the alpha of everything below
    bool interactable = true;     // false: no widget below takes input
    bool blocksRaycasts = true;   // false: pointer hits pass through everything below
    bool ignoreParentGroups = false;  // groups above this one have no effect below it
};

}  // namespace engine
