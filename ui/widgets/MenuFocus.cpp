/*
 * Turns arrow-key and d-pad presses into a change of the UI's selected widget and draws four thin
 * bars around it. Update first decides who owns the keys: a locked cursor or a text field being
 * typed in clears the focus, an active MenuNavigator lends its own focus for framing, and
 * otherwise Move picks a target and Submit presses it. Move and PlaceFrame both filter through
 * Reachable, so a hidden or covered widget is neither chosen nor framed. The focus lives in
 * focused_ but counts only while the UI's own selection agrees with it.
 */
#include "ui/widgets/MenuFocus.h"

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Runtime.h"
#include "ui/menu/MainMenu.h"
#include "ui/widgets/Palette.h"
#include "ui/widgets/UiKit.h"

using engine::Vector2;

namespace {

Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A button or toggle a click at its centre would reach: shown, usable, on top.
bool Reachable(engine::Selectable* s, engine::Rect* rect) {
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    if (!dynamic_cast<engine::Button*>(s) && !dynamic_cast<engine::Toggle*>(s)) return false;
    if (engine::UI::GroupAlpha(s) <= 0.01f) return false;
    const engine::Rect r = engine::UI::GetScreenRect(s);
    if (r.width <= 1 || r.height <= 1) return false;
    const Vector2 c = Centre(r);
    if (c.x < 0 || c.y < 0 || c.x > (float)engine::Screen::width || c.y > (float)engine::Screen::height) return false;
    // A widget covered at its centre makes the hit test return something else, so controls beneath
    // an open dialog drop out of the search.
    if (engine::UI::HitTest(c) != s) return false;
    *rect = r;
    return true;
}

}  // namespace

void MenuFocus::Awake() {
    // Its own overlay canvas in screen pixels, over every menu.
    auto* canvasGo = uikit::Canvas("MenuFocusFrame", 200, transform());
    auto* canvas = canvasGo->GetComponent<engine::Canvas>();
    // Constant pixel size at scale 1 makes canvas units equal screen pixels, so PlaceFrame can use
    // screen rects without converting them.
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1.0f;
    frame_ = canvasGo;
    for (auto& edge : edges_) {
        // Anchored to the canvas corner at {0, 0}, so positions count from the screen origin. The
        // 1 by 1 size only holds until PlaceFrame sets the real one.
        auto* img = uikit::Panel("Edge", canvasGo->transform(), {0, 0}, {0, 0}, {1, 1}, palette::kPrimary);
        // As a raycast target a bar could take clicks meant for a neighbouring widget and also
        // answer the hit test in Reachable.
        img->raycastTarget = false;
        edge = img->GetComponent<engine::RectTransform>();
    }
    canvasGo->SetActive(false);
}

engine::Selectable* MenuFocus::Focused() const {
    engine::Selectable* s = focused_.get();
    // When something else becomes selected, this gives null even though focused_ still points at
    // the old widget.
    return s && engine::UI::selected() == s ? s : nullptr;
}

int MenuFocus::Nearest(Vector2 from, Vector2 direction, const std::vector<Vector2>& centres) {
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
        const Vector2 d{centres[i].x - from.x, centres[i].y - from.y};
        const float along = d.x * direction.x + d.y * direction.y;
        // With a unit direction, the dot product is the distance ahead and the cross product the
        // distance sideways, both in pixels.
        const float side = std::abs(d.x * direction.y - d.y * direction.x);
        // 1.732 is the tangent of 60 degrees. The 0.5 minimum also rules out the starting widget
        // itself, which is in the list at offset zero.
        if (along <= 0.5f || side > along * 1.7320508f) continue;  // ahead, within 60 degrees
        // Sideways distance costs double: a widget 100 ahead and 40 aside scores 180 and loses to
        // one 150 straight ahead. On a tie the earlier entry stays.
        const float score = along + 2.0f * side;
        if (best < 0 || score < bestScore) {
            best = (int)i;
            bestScore = score;
        }
    }
    return best;
}

bool MenuFocus::Move(Vector2 direction) {
    std::vector<engine::Selectable*> candidates;
    std::vector<Vector2> centres;
    for (engine::Selectable* s : engine::ComponentIndex::Of(engine::Runtime::Current()).Find<engine::Selectable>()) {
        engine::Rect r;
        if (!Reachable(s, &r)) continue;
        candidates.push_back(s);
        centres.push_back(Centre(r));
    }
    if (candidates.empty()) return false;
    engine::Selectable* current = Focused();
    engine::Rect currentRect;
    int pick = -1;
    // A focus that has been hidden or covered since the last press counts as none, and the choice
    // starts again from the top-left. Screen y grows upward, so the highest centre wins; centres
    // within 1 px of each other count as one row, where the smaller x wins.
    if (current && Reachable(current, &currentRect)) {
        pick = Nearest(Centre(currentRect), direction, centres);
        // Nothing lies that way, so the focus stays where it is instead of wrapping round.
        if (pick < 0) return false;
    } else {
        // The first key lands on the top-left control.
        for (size_t i = 0; i < centres.size(); ++i)
            if (pick < 0 || centres[i].y > centres[(size_t)pick].y + 1 ||
                (std::abs(centres[i].y - centres[(size_t)pick].y) <= 1 && centres[i].x < centres[(size_t)pick].x))
                pick = (int)i;
    }
    focused_ = candidates[(size_t)pick];
    // Both steps are needed: Focused() returns the widget only when focused_ and the UI's
    // selection match.
    engine::UI::SetSelected(focused_.get());
    return true;
}

bool MenuFocus::Submit() {
    engine::Selectable* s = Focused();
    // With no focus s is null, both casts give null and the result is false.
    if (auto* b = dynamic_cast<engine::Button*>(s)) return b->Press();
    if (auto* t = dynamic_cast<engine::Toggle*>(s)) return t->Press();
    return false;
}

void MenuFocus::PlaceFrame(engine::Selectable* s) {
    engine::Rect r;
    // Checked again on every call, so the frame disappears once its widget is disabled or covered.
    const bool on = s && Reachable(s, &r);
    if (frame_) frame_->SetActive(on);
    if (!on) return;
    const float k = kFrame;
    // Top, bottom, left, right, all outside the widget. The first two run k past each side to fill
    // the corners: for a 200 by 40 widget at (100, 50) and k = 2 the top bar is 204 by 2 at (98,
    // 90).
    const engine::Rect parts[4] = {{r.x - k, r.y + r.height, r.width + 2 * k, k},
                                   {r.x - k, r.y - k, r.width + 2 * k, k},
                                   {r.x - k, r.y, k, r.height},
                                   {r.x + r.width, r.y, k, r.height}};
    for (int i = 0; i < 4; ++i)
        if (engine::RectTransform* rt = edges_[i].get()) {
            rt->anchoredPosition = Centre(parts[i]);
            rt->SetSize({parts[i].width, parts[i].height});
        }
}

void MenuFocus::Update() {
    using engine::Input;
    using engine::Key;
    using engine::GamepadButton;
    // Only menus that free the cursor; typing keeps its arrows and Enter.
    const bool typing = dynamic_cast<engine::InputField*>(engine::UI::selected()) != nullptr;
    if (engine::Cursor::lockState == engine::CursorLockMode::Locked || typing) {
        focused_ = nullptr;
        PlaceFrame(nullptr);
        return;
    }
    // A column that walks its own buttons keeps its keys; the frame still marks its focus.
    for (MenuNavigator* column : engine::ComponentIndex::Of(engine::Runtime::Current()).Find<MenuNavigator>()) {
        if (!column->isActiveAndEnabled()) continue;
        bool blocked = false;
        // One active blocker is enough to pass this column over.
        for (const auto& b : column->blockers) blocked |= b && b->activeInHierarchy();
        if (blocked) continue;
        focused_ = column->Focused();
        PlaceFrame(Focused());
        // Returning here keeps the arrows and Enter from being handled a second time by the code
        // below.
        return;
    }
    const struct {
        Key key;
        GamepadButton pad;
        Vector2 dir;
    } moves[] = {{Key::UpArrow, GamepadButton::DpadUp, {0, 1}},
                 {Key::DownArrow, GamepadButton::DpadDown, {0, -1}},
                 {Key::LeftArrow, GamepadButton::DpadLeft, {-1, 0}},
                 {Key::RightArrow, GamepadButton::DpadRight, {1, 0}}};
    for (const auto& m : moves)
        if (Input::GetKeyDown(m.key) || Input::GetGamepadButtonDown(m.pad)) Move(m.dir);
    // Read after the moves, so a press in the same frame as an arrow goes to the newly focused
    // widget.
    if (Focused() && (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::NumpadEnter) ||
                      Input::GetGamepadButtonDown(GamepadButton::South)))
        Submit();
    // Done last, so the frame reflects this frame's move and whatever Submit changed.
    PlaceFrame(Focused());
}
