/*
 * Draws a radial menu from a slot record and turns pointer movement into a chosen index. Init
 * stores the record and UpdateMenu lays out one button and pivot per slot. From then on each
 * Update turns the pointer into a sector, moves the highlight, and handles a press through
 * CheckClose. CurMenuIndex is the sector under the pointer and OldMenuIndex the one last
 * highlighted, with -1 for none. A record that cannot be shown sets broken_, and the next Update
 * closes the menu.
 */
#include "ui/panels/CircleMenu.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using engine::Debug;
using engine::Vector2;
using engine::Vector3;

// Needs id to be set first: an id of "x" reads the keys circleMenu_x and circleMenu_xDesc.
void CircleMenuData::Localize() {
    title = engine::Localization::Get("circleMenu_" + id);
    desc = engine::Localization::Get("circleMenu_" + id + "Desc");
}

std::string CircleMenuData::GetCopyData() const {
    return "circleMenu_" + id + "\ncircleMenu_" + id + "Desc";
}

// Measures clockwise from the direction of `from`, in degrees. With the defaults, a point straight
// right of the centre gives 90 - 0 = 90, and one straight left gives 90 - 180 = -90, which wraps
// to 270.
float CircleMenu::AngleAt(const Vector2& p, const Vector2& from, const Vector2& center) {
    const Vector2 a = from - center, b = p - center;
    float deg = (std::atan2(a.y, a.x) - std::atan2(b.y, b.x)) * 57.29578f;
    if (deg < 0.0f) deg += 360.0f;
    return deg;
}

int CircleMenu::IndexAt(const Vector2& p, int count, const Vector2& from, const Vector2& center) {
    // The dead zone is a square in screen fractions, so on a wide screen it covers more pixels
    // across than up.
    if (p.x > 0.45f && p.x < 0.55f && p.y > 0.45f && p.y < 0.55f) return -1;
    if (count <= 0) return -1;
    // With 4 sectors each spans 90 degrees, so an angle of 135 gives 135 / 90 = 1.5, truncated to
    // sector 1.
    int index = static_cast<int>(AngleAt(p, from, center) / (360.0f / static_cast<float>(count)));
    // An angle of exactly 360 after rounding belongs to the first sector.
    return index >= count ? 0 : index;
}

void CircleMenu::Init(const std::any& data) {
    Open();
    // The data must hold exactly a CircleMenuSlots pointer. The menu keeps that pointer without
    // copying the record, so the record must stay alive while the menu is open.
    const auto* slots = std::any_cast<CircleMenuSlots*>(&data);
    // Cleared before the new layout, so the first pointer update neither restores a sector of the
    // previous record nor skips the highlight.
    CurMenuIndex = -1;
    OldMenuIndex = -1;
    if (!slots || !*slots) {
        // Closed on the next frame, once the UI manager has finished opening it.
        Debug::LogError("CircleMenu.Init: the data is not a slot record");
        menu = nullptr;
        broken_ = true;
        return;
    }
    menu = *slots;
    UpdateMenu();
    Open();
}

bool CircleMenu::SlotLocked(int index) const {
    return menu && index >= 0 && index < static_cast<int>(menu->slots.size()) && menu->slots[index].isLock;
}

void CircleMenu::UpdateMenu() {
    broken_ = false;
    const int n = menu ? static_cast<int>(menu->slots.size()) : 0;
    // A sector needs both a button and a pivot, so the shorter list sets the capacity.
    const int capacity = static_cast<int>(std::min(buttonImages.size(), pivots.size()));
    if (n == 0 || n > capacity) {
        // Refuse rather than index past the slots or the scene's buttons.
        Debug::LogError("CircleMenu: " + std::to_string(n) + " slots for " + std::to_string(capacity) +
                        " sector buttons; the menu is not shown");
        broken_ = true;
        buttonCount = 0;
        return;
    }
    buttonCount = n;
    if (descText) descText->text.clear();
    if (titleText) titleText->text.clear();
    const float step = 360.0f / static_cast<float>(n);
    // Runs over all the buttons, not just the first n, so that sectors left from a larger record
    // are hidden.
    for (int i = 0; i < static_cast<int>(buttonImages.size()); ++i) {
        engine::Image* button = buttonImages[i].get();
        engine::Transform* pivot = i < static_cast<int>(pivots.size()) ? pivots[i].get() : nullptr;
        if (button) button->gameObject()->SetActive(false);
        if (pivot) pivot->gameObject()->SetActive(false);
        if (i >= n || !button || !pivot) continue;
        const bool locked = menu->slots[i].isLock;
        button->gameObject()->SetActive(true);
        pivot->gameObject()->SetActive(true);
        // Sectors advance clockwise, hence the negative angle, which matches the direction AngleAt
        // measures in.
        button->transform()->SetLocalEulerAngles(Vector3(0, 0, -step * i));
        // The 0.01 leaves a gap between neighbours: with 4 slots a button fills 0.24 of the circle
        // instead of 0.25.
        button->fillAmount = 1.0f / n - 0.01f;
        button->color = locked ? lockColor : defColor;
        button->transform()->SetLocalScale(Vector3::one());
        // The pivot points at the middle of the sector: for slot 1 of 4 that is -90 - 45 = -135
        // degrees.
        const float middle = -step * i - step / 2.0f;
        pivot->SetLocalEulerAngles(Vector3(0, 0, middle));
        if (pivot->childCount() > 0) {
            engine::Transform* child = pivot->GetChild(0);
            // Cancels the pivot's turn so that the icon and its label stay upright.
            child->SetRotation(engine::Quaternion::identity());
            // The drawer does not turn rects, so the icon is placed on its sector directly.
            if (auto* rect = child->gameObject()->GetComponent<engine::RectTransform>()) {
                const float rad = -middle * engine::Mathf::Deg2Rad;
                // Sine goes to x and cosine to y because the angle runs clockwise from the top. At
                // 135 degrees and radius 300 the icon lands near (212, -212), at the lower right.
                rect->anchoredPosition = Vector2(std::sin(rad) * iconRadius, std::cos(rad) * iconRadius);
            }
            if (auto* icon = child->gameObject()->GetComponent<engine::Image>()) {
                const auto& data = menu->slots[i].data;
                if (data && data->icon) icon->sprite = data->icon;
                icon->color = locked ? lockColor : engine::Color::white();
                if (!icon->sprite) icon->color.a = 0.0f;  // no artwork: the slot's name stands alone
            }
            if (auto* label = child->gameObject()->GetComponentInChildren<engine::Text>()) {
                const auto& data = menu->slots[i].data;
                label->text = data ? data->title : std::string();
                label->color = locked ? textLockColor : textDefColor;
            }
        }
        pivot->SetLocalScale(Vector3::one());
    }
}

void CircleMenu::Update() {
    if (!IsShown()) return;
    if (broken_) {
        Close();
        return;
    }
    // The pointer is refreshed before the press is read, so a press acts on the sector under it in
    // this frame.
    UpdateMousePosition();
    const bool press = engine::Input::GetMouseButtonDown(0) ||
                       engine::Input::GetGamepadButtonDown(engine::GamepadButton::South);
    if (press) CheckClose();
}

void CircleMenu::UpdateMousePosition() {
    const Vector2 stick = engine::Input::GetGamepadStick(engine::GamepadStick::Right);
    // A pushed stick takes precedence over the mouse. The fixed 0.3 from the centre lies outside
    // the dead zone in every direction, so a pushed stick always picks a sector.
    if (stick.magnitude() > 0.5f) {
        // The right stick points from the centre; its direction picks the sector.
        UpdatePointer(centerCircle + stick.normalized() * 0.3f);
        return;
    }
    mousePosition = engine::Input::mousePosition();
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    UpdatePointer(Vector2(mousePosition.x / w, mousePosition.y / h));
}

void CircleMenu::UpdatePointer(const Vector2& fractions) {
    if (broken_ || buttonCount <= 0) return;
    toVector2M = fractions;
    angle = AngleAt(toVector2M, fromVector2M, centerCircle);
    const int index = IndexAt(toVector2M, buttonCount, fromVector2M, centerCircle);
    CurMenuIndex = index;
    // Colours, scales and texts change only when the pointer enters another sector.
    if (index == OldMenuIndex) return;
    if (OldMenuIndex != -1) Restore(OldMenuIndex);
    OldMenuIndex = index;
    if (index == -1) {
        if (titleText) titleText->text.clear();
        if (descText) descText->text.clear();
        return;
    }
    Highlight(index);
}

void CircleMenu::Restore(int index) {
    if (index < 0 || index >= static_cast<int>(buttonImages.size())) return;
    if (engine::Image* b = buttonImages[index].get()) {
        b->color = SlotLocked(index) ? lockColor : defColor;
        b->transform()->SetLocalScale(Vector3::one());
    }
    if (index < static_cast<int>(pivots.size()) && pivots[index]) pivots[index]->SetLocalScale(Vector3::one());
}

// Expects an index below buttonCount. UpdateMenu has checked that count against the buttons,
// pivots and slots, so the lists are indexed directly. A locked sector keeps its lock colour and
// normal size but still shows its title and description.
void CircleMenu::Highlight(int index) {
    const bool locked = SlotLocked(index);
    if (engine::Image* b = buttonImages[index].get()) {
        b->transform()->SetAsLastSibling();
        b->color = locked ? lockColor : selectedColor;
        b->transform()->SetLocalScale(Vector3::one() * (locked ? 1.0f : 1.1f));
    }
    if (pivots[index]) {
        // Its name above the raised sector, not under it.
        pivots[index]->SetAsLastSibling();
        pivots[index]->SetLocalScale(Vector3::one() * (locked ? 1.0f : 1.1f));
    }
    const auto& data = menu->slots[index].data;
    if (titleText) {
        titleText->text = data ? data->title : std::string();
        titleText->color = locked ? textLockColor : textDefColor;
    }
    if (descText) {
        descText->text = data ? data->desc : std::string();
        descText->color = locked ? textLockColor : textDefColor;
    }
}

bool CircleMenu::MouseInMiddle() const {
    return toVector2M.x > 0.45f && toVector2M.x < 0.55f && toVector2M.y > 0.45f && toVector2M.y < 0.55f;
}

void CircleMenu::CheckClose() {
    // A press in the dead zone leaves the menu open.
    if (CurMenuIndex == -1 || !menu) return;
    // The choice and the record are copied to locals because Close sends an event whose handlers
    // may open a menu again. The callback runs last, so a panel it opens is not hidden by this
    // close.
    const int chosen = CurMenuIndex;
    CircleMenuSlots* record = menu;
    Close();
    if (chosen >= static_cast<int>(record->slots.size()) || record->slots[chosen].isLock) return;
    if (record->selectIndex.IsSet()) record->selectIndex.Invoke(chosen);
}

void CircleMenu::Close() {
    BaseUIPanel::Close();
    RaiseToGame();
}
