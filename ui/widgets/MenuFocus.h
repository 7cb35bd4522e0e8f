#pragma once
// Keyboard and gamepad focus for every open menu: the arrows or the d-pad move
// the focus to the nearest usable button in that direction, Enter or the pad's
// A presses it, and a 2 px orange frame marks it. Off while the cursor is
// locked (walking, driving), so the HUD is never navigated. A menu column
// with its own navigator keeps its keys and only gets the frame.
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class MenuFocus : public engine::MonoBehaviour {
public:
    static constexpr float kFrame = 2.0f;  // screen pixels

    void Awake() override;
    void Update() override;

    // The widget the keys moved to, while it stays selected.
    engine::Selectable* Focused() const;
    // Moves the focus one step; false when nothing lies that way.
    bool Move(engine::Vector2 direction);
    bool Submit();

    // The nearest candidate from `from` along `direction` (unit), or -1: ahead
    // of it within 60 degrees, distance weighted against the sideways offset.
    static int Nearest(engine::Vector2 from, engine::Vector2 direction, const std::vector<engine::Vector2>& centres);

private:
    void PlaceFrame(engine::Selectable* s);
    engine::Ref<engine::Selectable> focused_;
    engine::Ref<engine::GameObject> frame_;
    engine::Ref<engine::RectTransform> edges_[4];
};
