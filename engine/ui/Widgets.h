#pragma once
// Interactive widgets: Button, Toggle, ToggleGroup, Slider, ScrollRect,
// Dropdown, InputField, and PointerEvents for custom pointer handling.
// Each lives on a UI object (with a RectTransform) under a Canvas; panels own
// them as child objects. The pointer reaches them through UI (UI.h): hits are
// found on Graphics and routed to the nearest widget above the hit.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Screen pixels, origin bottom-left, y up.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;        // since the last pointer event
    Vector2 pressPosition;
    Vector2 scrollDelta;  // wheel steps (y > 0: away from the user)
    int button = 0;       // 0 left (or touch), 1 right, 2 middle
};

enum PointerEventMask : unsigned {
    kPointerEnterExit = 1,
    kPointerDownUp = 2,
    kPointerClick = 4,
    kPointerDrag = 8,
    kPointerScroll = 16,
};

// Base of components that take pointer events.
class UIBehaviour : public Behaviour {
public:
    // Which events this component takes (PointerEventMask bits).
    virtual unsigned HandledEvents() const { return 0; }
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
    // Keyboard focus given or taken by the event system.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

// Pointer notices as channels, for objects that are not widgets (hover
// effects, hold-to-press mobile buttons).
class PointerEvents : public UIBehaviour {
public:
    Action<> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    unsigned HandledEvents() const override { return kPointerEnterExit | kPointerDownUp | kPointerClick; }
    void OnPointerEnter(const PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(const PointerEventData&) override { onPointerExit.Invoke(); }
    void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEventData&) override { onPointerClick.Invoke(); }
};

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UIBehaviour {
public:
    bool interactable = true;
    ColorBlock colors;  // tint the drawer applies to targetGraphic by state
    Ref<Graphic> targetGraphic;

    // Own flag, enabled, active, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    unsigned HandledEvents() const override { return kPointerEnterExit | kPointerDownUp | kPointerClick; }
    void OnPointerEnter(const PointerEventData&) override { pointerInside_ = true; }
    void OnPointerExit(const PointerEventData&) override { pointerInside_ = false; }
    void OnPointerDown(const PointerEventData&) override { pointerDown_ = true; }
    void OnPointerUp(const PointerEventData&) override { pointerDown_ = false; }
    void OnDisable() override { pointerInside_ = pointerDown_ = false; }

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

class Button : public Selectable {
public:
    Action<> onClick;
    // Raises onClick when interactable; false otherwise.
    bool Press();
    void OnPointerClick(const PointerEventData&) override { Press(); }
};

class ToggleGroup;

class Toggle : public Selectable {
public:
    Action<bool> onValueChanged;
    Ref<Graphic> graphic;  // the check mark, shown while on

    bool isOn() const { return isOn_; }
    // Changes the state and raises onValueChanged when it changed. Turning on
    // a toggle of a group turns the group's others off.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }
    // What a click does: flips the state (a group without allowSwitchOff keeps its one toggle on).
    bool Press();

    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnOthersOff(Toggle* on, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  // values snap to whole numbers
    SliderDirection direction = SliderDirection::LeftToRight;
    Action<float> onValueChanged;
    // Optional visuals the model keeps in step: the fill's anchorMax (or
    // anchorMin) along the direction follows the value, as does the handle's anchors.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    // Clamped to min..max (and rounded with wholeNumbers); raises onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    unsigned HandledEvents() const override { return Selectable::HandledEvents() | kPointerDrag; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(const Vector2& screen);
    void UpdateVisuals();
    float value_ = 0.0f;
};

class ScrollRect : public UIBehaviour {
public:
    Ref<RectTransform> content;   // moved by the scroll position
    Ref<RectTransform> viewport;  // the visible window (this object when unset)
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 20.0f;  // canvas units per wheel step
    Action<Vector2> onValueChanged;

    // 0..1 each: x 0 = left edge shown, 1 = right edge; y 1 = top shown, 0 = bottom.
    Vector2 normalizedPosition() const { return normalized_; }
    void SetNormalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const { return normalized_.x; }
    float verticalNormalizedPosition() const { return normalized_.y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalized_.y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalized_.x, y}); }
    void StopMovement() {}

    unsigned HandledEvents() const override { return kPointerDrag | kPointerScroll | kPointerDownUp; }
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

    // Layout pass: places the content for the current position (canvas units;
    // `canvasScale`: screen pixels per canvas unit).
    void ApplyPosition(const Vector2& viewSize, const Vector2& contentSize, float canvasScale);

private:
    Vector2 normalized_{0.0f, 1.0f};
    Vector2 hidden_{0.0f, 0.0f};  // content size beyond the viewport, canvas units
    float scale_ = 1.0f;
};

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    std::vector<OptionData> options;
    Action<int> onValueChanged;
    Ref<Text> captionText;    // shows the chosen option's text
    Ref<Image> captionImage;  // shows the chosen option's image

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& opts);
    void ClearOptions();
    void RefreshShownValue();

    // The open list (the drawer shows the options while expanded and calls Select).
    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();
    void Select(int index);  // picks an option and closes the list

    void OnPointerClick(const PointerEventData&) override;

private:
    void Set(int index, bool notify);
    int value_ = 0;
    bool expanded_ = false;
};

enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,  // digits, a leading minus
    DecimalNumber,  // digits, one point, a leading minus
    Alphanumeric,   // ASCII letters and digits
    Name,           // letters, spaces, apostrophes
    EmailAddress,
    Password,       // any text, shown as asterisks
    Pin,            // digits, shown as asterisks
};

class InputField : public Selectable {
public:
    int characterLimit = 0;  // characters (code points); 0: no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Ref<Text> textComponent;  // shows the text (masked for Password and Pin)
    Ref<Text> placeholder;    // shown while the text is empty
    Action<std::string> onValueChanged;
    Action<std::string> onEndEdit;  // focus lost or submitted
    Action<std::string> onSubmit;   // Enter pressed

    const std::string& text() const { return text_; }
    // Replaces the text (limited and filtered by the content type); raises
    // onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Loses focus; raises onEndEdit when it was focused.
    void DeactivateInputField();
    // Typing while focused: each accepted character raises onValueChanged.
    // Returns how many characters were accepted.
    int AppendText(const std::string& utf8);
    void Backspace();
    void Submit();  // Enter: onSubmit, then onEndEdit, focus lost

    void OnPointerClick(const PointerEventData&) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnDisable() override;

    // Whether `c` (a code point) may go at byte offset `pos` of `text` for the content type.
    static bool Accepts(ContentType type, const std::string& text, char32_t c);

private:
    std::string Filter(const std::string& value) const;
    void UpdateVisuals();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
