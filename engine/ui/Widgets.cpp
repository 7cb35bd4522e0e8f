/*
 * Holds the state of the standard widgets and turns pointer and text events into value changes.
 * Value setters come in notifying and silent forms that share one path, which stores the value and
 * updates the linked graphics before listeners run, so a listener sees the new state. Handlers for
 * player input check IsInteractable or focus, while the plain setters work on a disabled widget
 * too. Selectable's checks and the geometry come from UI.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf.h"
#include "engine/ui/UI.h"

namespace engine {

// ---- Selectable ----------------------------------------------------------------------

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && UI::GroupsAllowInteraction(this);
}

// The order of the tests is the priority: a widget that is pressed, selected and hovered at once
// reports Pressed.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (UI::selected() == this) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

// ---- Toggle ----------------------------------------------------------------------

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

// isOn_ is stored before anything else runs, so a listener setting the same value again stops at
// the first test. With A on, turning B on switches A off and fires A's event first, then B's.
void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    if (Graphic* g = graphic.get()) g->SetEnabled(value);
    if (value)
        if (ToggleGroup* grp = group_.get()) grp->TurnOthersOff(this, notify);
    if (notify) onValueChanged.Invoke(value);
}

// Leaves the old group before joining the new one. A toggle that joins while on wins over those
// already there, and they go off without events.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        if (isOn_) g->TurnOthersOff(this, false);
    }
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    ToggleGroup* g = group_.get();
    // The click counts as taken, hence true, but the group's last lit toggle stays on and no event
    // fires.
    if (isOn_ && g && !g->allowSwitchOff) return true;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out entries whose toggle no longer exists.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::TurnOthersOff(Toggle* on, bool notify) {
    // Iterates over a copy because listeners run inside the loop and may register or unregister
    // toggles, which would invalidate iterators into toggles_.
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get(); t && t != on && t->isOn()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

// Goes by isOn alone, in registration order; a toggle on an inactive object still counts.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

// Bypasses Press, so allowSwitchOff does not hold any toggle on.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
}

// ---- Slider ----------------------------------------------------------------------

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(minValue, maxValue, n)); }

void Slider::Set(float v, bool notify) {
    // The ends are sorted because minValue may be above maxValue, and the clamp needs them in
    // order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, so a new range or direction shows after setting the same
    // value again.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

// Moves only the anchors along the slide axis. At n = 0.3, LeftToRight fills 0 to 0.3 with the
// handle at 0.3; RightToLeft fills 0.7 to 1 with the handle at 0.7.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin[axis] = reverse ? 1.0f - n : 0.0f;
        f->anchorMax[axis] = reverse ? 1.0f : n;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin[axis] = h->anchorMax[axis] = reverse ? 1.0f - n : n;
    }
}

// Pointer and rect are both in screen pixels. With r.x = 100 and width 200, a pointer at 150 gives
// 0.25, or 0.75 for RightToLeft. An empty rect gives 0 and avoids the division.
void Slider::SetFromPointer(const Vector2& p) {
    Rect r = UI::GetScreenRect(this);
    float n;
    switch (direction) {
        case SliderDirection::LeftToRight: n = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
        case SliderDirection::RightToLeft: n = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0; break;
        case SliderDirection::BottomToTop: n = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
        default: n = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(Mathf::Clamp01(n));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

// ---- ScrollRect ----------------------------------------------------------------------

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
    Vector2 n(Mathf::Clamp01(p.x), Mathf::Clamp01(p.y));
    // Compared after clamping, so dragging on past an end fires no more events.
    if (n.x == normalized_.x && n.y == normalized_.y) return;
    normalized_ = n;
    onValueChanged.Invoke(n);
}

// Turns the stored fraction into a content offset; SetNormalizedPosition itself moves nothing. It
// also keeps the scale and overflow that OnDrag and OnScroll divide by, so those do nothing until
// this has run. Vertically 1 is the top: content 500 high in a view of 200 hides 300, so 1 gives y
// = 0 and 0.25 gives y = 225.
void ScrollRect::ApplyPosition(const Vector2& viewSize, const Vector2& contentSize, float canvasScale) {
    scale_ = canvasScale > 0 ? canvasScale : 1.0f;
    hidden_ = Vector2(std::max(0.0f, contentSize.x - viewSize.x), std::max(0.0f, contentSize.y - viewSize.y));
    RectTransform* c = content.get();
    if (!c) return;
    if (horizontal) c->anchoredPosition.x = -hidden_.x * normalized_.x;
    if (vertical) c->anchoredPosition.y = hidden_.y * (1.0f - normalized_.y);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Vector2 n = normalized_;
    // Pixels become canvas units, then a fraction of the overflow. Dragging up 60 pixels at scale
    // 2 with 300 hidden lowers n.y by 30 / 300 = 0.1, which lifts the content 30 units, along with
    // the pointer.
    if (horizontal && hidden_.x > 0) n.x -= e.delta.x / scale_ / hidden_.x;
    if (vertical && hidden_.y > 0) n.y -= e.delta.y / scale_ / hidden_.y;
    SetNormalizedPosition(n);
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    Vector2 n = normalized_;
    float step = e.scrollDelta.y * scrollSensitivity;
    // A vertical view keeps the wheel even when nothing is hidden; only a purely horizontal one
    // turns it into sideways movement.
    if (vertical) {
        if (hidden_.y > 0) n.y += step / hidden_.y;
    } else if (horizontal && hidden_.x > 0) {
        n.x -= step / hidden_.x;
    }
    SetNormalizedPosition(n);
}

// ---- Dropdown ----------------------------------------------------------------------

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
    // An empty list is handled apart, since its upper bound would be -1 and std::clamp requires
    // low not above high.
    index = options.empty() ? 0 : std::clamp(index, 0, (int)options.size() - 1);
    bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(index);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& opts) {
    options.insert(options.end(), opts.begin(), opts.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly, so no event fires; the next AddOptions then shows the first entry.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = (value_ >= 0 && value_ < (int)options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : std::string();
    if (Image* i = captionImage.get()) {
        i->sprite = o ? o->image : nullptr;
        i->SetEnabled(i->sprite != nullptr);
    }
}

void Dropdown::Show() {
    if (IsInteractable()) expanded_ = true;
}
void Dropdown::Hide() { expanded_ = false; }

void Dropdown::Select(int index) {
    // Closes first, so the list goes away even when the choice is refused, and is already closed
    // when listeners run.
    Hide();
    if (IsInteractable()) SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    expanded_ ? Hide() : Show();
}

// ---- InputField ----------------------------------------------------------------------

namespace {
// Reads UTF-8 into code points, so limits and masks count characters and not bytes. C3 A9 gives 3,
// then (3 << 6) | 0x29 = 0xE9. A sequence cut off by the end of the string is dropped.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        char32_t cp;
        int n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
        else { ++i; continue; }  // stray byte: dropped
        if (i + n > s.size()) break;
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = (unsigned char)s[i + k];
            if ((cc >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // After a bad continuation byte only the lead is skipped, so the byte that broke the
        // sequence is read again as a start.
        i += ok ? n : 1;
        if (ok) out.push_back(cp);
    }
    return out;
}
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) out += (char)cp;
    else if (cp < 0x800) { out += (char)(0xC0 | (cp >> 6)); out += (char)(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) { out += (char)(0xE0 | (cp >> 12)); out += (char)(0x80 | ((cp >> 6) & 0x3F)); out += (char)(0x80 | (cp & 0x3F)); }
    else { out += (char)(0xF0 | (cp >> 18)); out += (char)(0x80 | ((cp >> 12) & 0x3F)); out += (char)(0x80 | ((cp >> 6) & 0x3F)); out += (char)(0x80 | (cp & 0x3F)); }
    return out;
}
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A broad test: from 0xC0 up everything but the multiplication and division signs passes, whatever
// the script.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
}  // namespace

// `text` is what has been accepted so far. A minus fits only at the start, and a decimal takes one
// separator of either kind: after "1.5" a comma is refused.
bool InputField::Accepts(ContentType type, const std::string& text, char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never go in
    switch (type) {
        case ContentType::IntegerNumber: return IsDigit(c) || (c == '-' && text.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && text.empty()) ||
                   ((c == '.' || c == ',') && text.find('.') == std::string::npos && text.find(',') == std::string::npos);
        case ContentType::Pin: return IsDigit(c);
        case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name: return IsLetter(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) || std::u32string_view(U"@.!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
        default: return true;
    }
}

// Tests each character against the kept output, not the raw input: as an IntegerNumber, "a-5b"
// becomes "-5", since the minus still comes first once the a is dropped.
std::string InputField::Filter(const std::string& value) const {
    std::string out;
    size_t count = 0;
    for (char32_t c : Decode(value)) {
        if (characterLimit > 0 && (int)count >= characterLimit) break;
        if (!Accepts(contentType, out, c)) continue;
        out += Encode(c);
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& value) {
    std::string v = Filter(value);
    // Compared after filtering, so input that differs only in refused characters fires no event.
    if (v == text_) return;
    text_ = std::move(v);
    UpdateVisuals();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter(value);
    UpdateVisuals();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again cannot fire
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

int InputField::AppendText(const std::string& utf8) {
    if (!focused_ || readOnly) return 0;
    int accepted = 0;
    for (char32_t c : Decode(utf8)) {
        // Counted afresh for each character because a listener may have replaced text_ during the
        // loop.
        if (characterLimit > 0 && (int)Decode(text_).size() >= characterLimit) break;
        if (!Accepts(contentType, text_, c)) continue;
        text_ += Encode(c);
        ++accepted;
        UpdateVisuals();
        onValueChanged.Invoke(text_);
    }
    return accepted;
}

void InputField::Backspace() {
    if (!focused_ || readOnly || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character goes whole:
    // for C3 A9 both bytes are erased.
    size_t i = text_.size() - 1;
    while (i > 0 && ((unsigned char)text_[i] & 0xC0) == 0x80) --i;
    text_.erase(i);
    UpdateVisuals();
    onValueChanged.Invoke(text_);
}

void InputField::Submit() {
    if (!focused_) return;
    // onSubmit comes before onEndEdit, while the field still has focus; if its listener ends the
    // focus, the call below does nothing.
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

// Masked types show one star per character while text_ keeps the real value.
void InputField::UpdateVisuals() {
    if (Text* t = textComponent.get()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            t->text = std::string(Decode(text_).size(), '*');
        else
            t->text = text_;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
