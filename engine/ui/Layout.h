#pragma once
// Layout groups place their active children (canvas units) in every layout
// pass: children get top-left anchors and their size and position are
// overwritten. LayoutElement tunes one child; ContentSizeFitter resizes the
// group's own rect to its content (scroll view contents).
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the children sit in spare room
};

// Children one after another along one axis (Horizontal: left to right,
// Vertical: top to bottom).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;  // canvas units between children
    // Control: the group sets the child's size on that axis (its preferred
    // size, or all spare room shared out with force-expand); otherwise the
    // child keeps its own size.
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;
    virtual bool vertical() const = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    bool vertical() const override { return true; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100.0f, 100.0f};  // canvas units
    Vector2 spacing{0.0f, 0.0f};       // canvas units
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Cells are filled row by row from the upper left.
};

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;     // the group leaves this child alone
    float preferredWidth = -1.0f;  // canvas units; negative: not set
    float preferredHeight = -1.0f;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
