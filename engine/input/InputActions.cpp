/*
 * Turns raw control changes into named actions, grouped in maps and assets, with Started,
 * Performed and Canceled callbacks, and lets bindings be replaced at run time. Bindings hold paths
 * that Reparse resolves to control ids; when ControlChanged is called, the action re-reads its
 * bindings through Evaluate, compares the result with its stored state and fires the callbacks
 * that follow. The shared state from S() holds raw pointers to the enabled actions and the one
 * rebinding in progress, so actions remove themselves from it when disabled or destroyed.
 * Rebinding and JSON loading both end in ApplyBindingOverride, which leaves the original path in
 * place. PlayerInput sits on top, activating one map of an asset at a time and forwarding its
 * callbacks.
 */
#include "engine/input/InputActions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/detail/InputState.h"

namespace engine {

using namespace input_detail;

namespace {

// ASCII-style case folding through tolower. The casts to unsigned char matter because tolower is
// undefined for negative char values, which UTF-8 bytes can be. Callers that need whole-name
// equality compare the sizes first.
bool IStartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

// Whether a change of `changed` can alter the value read through `bound`.
bool Affects(const InputControlId& changed, const InputControlId& bound) {
    // The same control always matches. The remaining cases are for gamepads, where one physical
    // control can be bound under several ids.
    if (changed == bound) return true;
    if (changed.device != InputControlId::Device::Gamepad || bound.device != changed.device) return false;
    // A stick changes as a whole, but a binding may name just a part of it. Part ids start at
    // kStickSub with a block of ten per stick, so kStickSub + 3 divides to 0 (left) and kStickSub
    // + 12 to 1 (right).
    if ((changed.index == kLeftStick || changed.index == kRightStick) && bound.index >= kStickSub)
        return (bound.index - kStickSub) / 10 == (changed.index == kRightStick ? 1 : 0);
    // The d-pad changes one button at a time, while a binding may read it whole. The range test
    // relies on DpadUp to DpadRight staying adjacent in GamepadButton, with those two as first and
    // last.
    if (bound.index == kDpad) return changed.index >= (int)GamepadButton::DpadUp && changed.index <= (int)GamepadButton::DpadRight;
    return false;
}

std::string Words(std::string_view name) {
    // "leftShift" -> "Left Shift", "e" -> "E"
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // A space goes before a capital or before the first digit of a run, so "button12" becomes
        // "Button 12" and not "Button 1 2".
        if (i == 0)
            out += (char)std::toupper((unsigned char)c);
        else if (std::isupper((unsigned char)c) || (std::isdigit((unsigned char)c) && !std::isdigit((unsigned char)name[i - 1]))) {
            out += ' ';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// Drops everything up to the first slash, the device part, and joins the rest with spaces:
// "<Gamepad>/dpad/up" gives "Dpad Up". A path without a slash is shown whole.
std::string DisplayOf(const std::string& path) {
    auto slash = path.find("/");
    std::string_view control = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    std::string out;
    size_t start = 0;
    while (start <= control.size()) {
        size_t next = control.find('/', start);
        std::string_view part = control.substr(start, next == std::string_view::npos ? control.npos : next - start);
        if (!out.empty()) out += ' ';
        out += Words(part);
        if (next == std::string_view::npos) break;
        start = next + 1;
    }
    return out;
}

}  // namespace

// ---- InputAction ----------------------------------------------------------------------

InputAction::InputAction(InputActionMap* map, std::string name, InputActionType type)
    : map_(map), name_(std::move(name)), type_(type) {}

// The shared state keeps raw pointers to actions, so both the enabled list and a running rebind of
// this action must let go before the memory is freed.
InputAction::~InputAction() {
    auto& s = S();
    std::erase(s.enabledActions, this);
    if (s.rebind && s.rebind->action() == this) s.rebind->Cancel();
}

bool InputAction::enabled() const { return enabled_; }

// Must run after each change of a binding's path or override, since Evaluate and Uses look at the
// parsed control and not at the text. Composite headers get an empty control because only their
// parts read devices. An unknown path is logged and the binding stays in the list but is skipped
// when reading, which keeps the indices of the others unchanged.
void InputAction::Reparse(InputBinding& b) {
    b.control = b.isComposite ? InputControlId{} : ParseControlPath(b.effectivePath());
    if (!b.isComposite && !b.effectivePath().empty() && !b.control.valid())
        Debug::LogWarning("Input: action \"" + name_ + "\" has an unknown control path \"" + b.effectivePath() + "\"");
}

InputAction& InputAction::AddBinding(std::string path) {
    InputBinding b;
    b.path = std::move(path);
    Reparse(b);
    bindings_.push_back(std::move(b));
    return *this;
}

// Adds only the header entry. Its parts are recognised by position, as the unbroken run of part
// entries right after it, so add them through With before adding another binding to this action. A
// header at index 0 with four parts occupies indices 0 to 4.
InputAction::CompositeSyntax InputAction::AddCompositeBinding(std::string kind) {
    InputBinding b;
    b.name = std::move(kind);
    b.isComposite = true;
    bindings_.push_back(std::move(b));
    return CompositeSyntax(this);
}

// Appends to the end of the action's list, so the part belongs to the last composite added.
// Evaluate compares part names exactly: "up", "down", "left", "right", "negative" and "positive",
// in lower case.
InputAction::CompositeSyntax& InputAction::CompositeSyntax::With(std::string part, std::string path) {
    InputBinding b;
    b.name = std::move(part);
    b.path = std::move(path);
    b.isPartOfComposite = true;
    action_->Reparse(b);
    action_->bindings_.push_back(std::move(b));
    return *this;
}

void InputAction::ApplyBindingOverride(int i, std::string path) {
    // Out-of-range indices are ignored, and so are composite headers, which have no control of
    // their own; override their parts instead.
    if (i < 0 || i >= (int)bindings_.size() || bindings_[i].isComposite) return;
    bindings_[i].overridePath = std::move(path);
    Reparse(bindings_[i]);
}

void InputAction::RemoveBindingOverride(int i) {
    if (i < 0 || i >= (int)bindings_.size()) return;
    bindings_[i].overridePath.clear();
    Reparse(bindings_[i]);
}

void InputAction::RemoveAllBindingOverrides() {
    for (int i = 0; i < (int)bindings_.size(); ++i) RemoveBindingOverride(i);
}

std::string InputAction::GetBindingDisplayString(int i) const {
    if (i < 0 || i >= (int)bindings_.size()) return {};
    const InputBinding& b = bindings_[i];
    if (!b.isComposite) return DisplayOf(b.effectivePath());
    std::string out;
    // A composite is shown as its parts in the order they were added, such as "W/S/A/D".
    for (int k = i + 1; k < (int)bindings_.size() && bindings_[k].isPartOfComposite; ++k) {
        if (!out.empty()) out += '/';
        out += DisplayOf(bindings_[k].effectivePath());
    }
    return out;
}

// Compares effective paths without regard to case and returns the first match or -1. A binding
// with an override is therefore found under its new path, not its original one.
int InputAction::GetBindingIndex(std::string_view path) const {
    for (int i = 0; i < (int)bindings_.size(); ++i) {
        const std::string& p = bindings_[i].effectivePath();
        if (p.size() == path.size() && IStartsWith(p, path)) return i;
    }
    return -1;
}

bool InputAction::Uses(const InputControlId& id) const {
    for (const auto& b : bindings_)
        if (b.control.valid() && Affects(id, b.control)) return true;
    return false;
}

// Only Vector2 actions use the length. The other types carry their value in x, and taking its
// absolute value lets an axis at -0.7 count as strongly as one at 0.7.
float InputAction::Magnitude(const Vector2& v) const {
    return type_ == InputActionType::Vector2 ? v.magnitude() : std::fabs(v.x);
}

// Reads the bindings afresh and returns the strongest value; they are not added together, so a
// stick and keys held at once cannot exceed either alone. The comparison is strict, so on a tie
// the earlier binding wins, and with nothing actuated the result is zero.
Vector2 InputAction::Evaluate() const {
    Vector2 best(0, 0);
    float bestMag = 0;
    auto consider = [&](Vector2 v) {
        float m = Magnitude(v);
        if (m > bestMag) {
            bestMag = m;
            best = v;
        }
    };
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        // Parts are read by the composite header before them; taking them here as well would count
        // them as separate bindings.
        if (b.isPartOfComposite) continue;
        if (!b.isComposite) {
            if (!b.control.valid()) continue;
            Vector2 v = Read(b.control);
            // Actions that are not Vector2 need one number. Buttons and controls without a y value
            // keep their signed x, while a two-dimensional value collapses to its length: a stick
            // at (0.6, 0.8) gives 1.
            if (type_ != InputActionType::Vector2) v = Vector2(b.control.buttonLike() || v.y == 0 ? v.x : v.magnitude(), 0);
            consider(v);
            continue;
        }
        // Composite: sum its parts.
        float up = 0, down = 0, left = 0, right = 0, neg = 0, pos = 0;
        for (size_t k = i + 1; k < bindings_.size() && bindings_[k].isPartOfComposite; ++k) {
            const InputBinding& p = bindings_[k];
            if (!p.control.valid()) continue;
            float v = Read(p.control).x;
            // Several parts may share a name. Taking the largest means that W and the up arrow
            // held together still give 1, not 2.
            if (p.name == "up") up = std::max(up, v);
            else if (p.name == "down") down = std::max(down, v);
            else if (p.name == "left") left = std::max(left, v);
            else if (p.name == "right") right = std::max(right, v);
            else if (p.name == "negative") neg = std::max(neg, v);
            else if (p.name == "positive") pos = std::max(pos, v);
        }
        // The two one-dimensional kinds subtract, so holding both ends gives 0. Any other kind
        // name is treated as a two-dimensional composite.
        if (b.name == "1DAxis" || b.name == "Axis") {
            consider(Vector2(pos - neg, 0));
        } else {
            Vector2 v(right - left, up - down);
            float m = v.magnitude();
            // Keeps diagonals no longer than straight directions: up and right at 1 give (1, 1),
            // of length 1.41, which becomes about (0.71, 0.71). The strongest part sets the
            // length, so an analog part at 0.5 alone yields 0.5. The threshold avoids dividing by
            // zero when opposite parts cancel.
            if (m > 1e-6f) v = Vector2(v.x / m, v.y / m) * std::min(1.0f, std::max(std::max(up, down), std::max(left, right)));
            if (type_ == InputActionType::Vector2)
                consider(v);
            else
                consider(Vector2(v.magnitude(), 0));
        }
    }
    return best;
}

template <>
float InputAction::ReadValue<float>() const {
    Vector2 v = Evaluate();
    return type_ == InputActionType::Vector2 ? v.magnitude() : v.x;
}
template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    Vector2 v = Evaluate();
    return type_ == InputActionType::Vector2 ? v : Vector2(v.x, 0);
}
template <>
bool InputAction::ReadValue<bool>() const {
    return IsPressed();
}

// Uses the same 0.5 threshold as the Button branch of ControlChanged, so polling and callbacks
// agree on what counts as pressed. It reads the devices directly and does not check whether the
// action is enabled.
bool InputAction::IsPressed() const { return Magnitude(Evaluate()) >= 0.5f; }

void InputAction::Fire(InputActionPhase phase, std::string_view path) {
    // The phase is stored before the listeners run, so one that queries the action sees the phase
    // it is being told about.
    phase_ = phase;
    CallbackContext ctx;
    ctx.action = this;
    ctx.phase = phase;
    ctx.controlPath = std::string(path);
    ctx.time = Time::realtimeSinceStartup;
    Callback* ch = phase == InputActionPhase::Started ? &started : phase == InputActionPhase::Performed ? &performed : &canceled;
    ch->Invoke(ctx);
}

// Works from the combined value of the bindings, not from the control that changed, whose id is
// unused; the path is only passed on to listeners.
void InputAction::ControlChanged(const InputControlId&, std::string_view path) {
    if (!enabled_) return;
    Vector2 v = Evaluate();
    float m = Magnitude(v);
    if (type_ == InputActionType::Button) {
        bool pressed = m >= 0.5f;
        // Acts only when the combined state flips. If two bound keys are held, the second press
        // and the first release change nothing here.
        if (pressed == active_) return;
        active_ = pressed;
        if (pressed) {
            pressedThisFrame_ = performedThisFrame_ = true;
            Fire(InputActionPhase::Started, path);
            // A Started listener may disable the action, which clears both flags and fires
            // Canceled; without this second test Performed would follow that cancel.
            if (enabled_ && active_) Fire(InputActionPhase::Performed, path);
        } else {
            releasedThisFrame_ = true;
            Fire(InputActionPhase::Canceled, path);
            // A listener may have disabled the action during Canceled, and its Disabled phase must
            // not be overwritten with Waiting.
            if (enabled_) phase_ = InputActionPhase::Waiting;
        }
        return;
    }
    bool nonZero = m > 1e-6f;
    if (!nonZero && !active_) return;
    // An unchanged value is not reported again, for example when a weaker binding moves while a
    // stronger one still decides the result.
    if (nonZero && active_ && v.x == last_.x && v.y == last_.y) return;
    last_ = v;
    if (nonZero) {
        bool first = !active_;
        active_ = true;
        performedThisFrame_ = true;
        // Leaving zero fires Started and then Performed within the same call; later changes fire
        // Performed alone until the value returns to zero.
        if (first) {
            pressedThisFrame_ = m >= 0.5f;
            Fire(InputActionPhase::Started, path);
        }
        if (enabled_ && active_) Fire(InputActionPhase::Performed, path);
    } else {
        active_ = false;
        releasedThisFrame_ = true;
        Fire(InputActionPhase::Canceled, path);
        if (enabled_) phase_ = InputActionPhase::Waiting;
    }
}

// Clears only the per-frame flags. The active state, last value and phase carry over, so a held
// action does not start again on the next frame.
void InputAction::EndFrame() { pressedThisFrame_ = releasedThisFrame_ = performedThisFrame_ = false; }

void InputAction::SetEnabled(bool on, bool notify) {
    auto& s = S();
    if (on == enabled_) return;
    if (on) {
        enabled_ = true;
        // Starts from rest and fires nothing by itself, even if a bound control is already held;
        // callbacks begin with the next call to ControlChanged.
        active_ = false;
        last_ = Vector2(0, 0);
        phase_ = InputActionPhase::Waiting;
        s.enabledActions.push_back(this);
        EnsureModule();
        return;
    }
    std::erase(s.enabledActions, this);
    if (active_) {
        // Cleared before firing, so a listener that disables the action again does not cause a
        // second Canceled. The enabled flag stays set until the callback has returned, which makes
        // an Enable call from inside it do nothing.
        active_ = false;
        if (notify) Fire(InputActionPhase::Canceled, {});
    }
    enabled_ = false;
    phase_ = InputActionPhase::Disabled;
}

void InputAction::Enable() { SetEnabled(true); }
void InputAction::Disable() { SetEnabled(false); }

// Only prepares the operation; nothing is listened for until Start. It must be owned by a
// shared_ptr because Start, Cancel and Complete call shared_from_this.
std::shared_ptr<RebindingOperation> InputAction::PerformInteractiveRebinding(int bindingIndex) {
    auto op = std::make_shared<RebindingOperation>();
    op->action_ = this;
    op->bindingIndex_ = bindingIndex;
    return op;
}

// Takes the text between the angle brackets, so "<Gamepad>/start" gives "Gamepad". A path of
// another form gives an empty string, as does the empty path sent when an action is canceled by
// being disabled.
std::string InputAction::CallbackContext::deviceName() const {
    auto close = controlPath.find('>');
    if (controlPath.size() < 2 || controlPath[0] != '<' || close == std::string::npos) return {};
    return controlPath.substr(1, close - 1);
}

std::string InputAction::CallbackContext::deviceDisplayName() const {
    std::string d = deviceName();
    if (d == "Gamepad" && !S().padName.empty()) return S().padName;
    return d;
}

// ---- RebindingOperation ----------------------------------------------------------------

RebindingOperation& RebindingOperation::WithCancelingThrough(std::string path) {
    cancelPath_ = std::move(path);
    return *this;
}
RebindingOperation& RebindingOperation::WithControlsExcluding(std::string prefix) {
    excluded_.push_back(std::move(prefix));
    return *this;
}
RebindingOperation& RebindingOperation::OnMatchWaitForAnother(float seconds) {
    matchWait_ = seconds;
    return *this;
}
RebindingOperation& RebindingOperation::OnComplete(std::function<void(RebindingOperation&)> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
RebindingOperation& RebindingOperation::OnCancel(std::function<void(RebindingOperation&)> fn) {
    onCancel_ = std::move(fn);
    return *this;
}

RebindingOperation& RebindingOperation::Start() {
    auto& s = S();
    // Only one rebinding runs at a time; a different one still in progress is canceled first, and
    // its cancel handler runs before this one is checked.
    if (s.rebind && s.rebind.get() != this) s.rebind->Cancel();
    if (!action_ || bindingIndex_ < 0 || bindingIndex_ >= (int)action_->bindings().size() ||
        action_->bindings()[bindingIndex_].isComposite) {
        Debug::LogError("Input: cannot rebind binding " + std::to_string(bindingIndex_) + " of \"" +
                        (action_ ? action_->name() : std::string("?")) + "\"");
        // A refused start is reported through the cancel handler too, so a caller waiting for an
        // outcome gets one. Composite headers are refused because they have no control to replace.
        canceled_ = true;
        if (onCancel_) onCancel_(*this);
        return *this;
    }
    started_ = true;
    completed_ = canceled_ = pending_ = false;
    // The shared state now keeps the operation alive, so the caller may drop its own pointer while
    // waiting for input.
    s.rebind = shared_from_this();
    EnsureModule();
    return *this;
}

void RebindingOperation::Cancel() {
    auto& s = S();
    if (!started_ || completed_ || canceled_) return;
    canceled_ = true;
    // Clearing the shared slot may release the last other reference; this one keeps the object
    // alive through the handler. The slot is emptied first so that the handler can start a new
    // rebinding.
    auto keep = shared_from_this();
    if (s.rebind.get() == this) s.rebind.reset();
    if (onCancel_) onCancel_(*this);
}

// Returns true when the operation took the control, as a candidate, as the final choice or as the
// cancel control, and false when it ignored it.
bool RebindingOperation::Offer(const InputControlId& id, std::string_view path, float magnitude) {
    if (!started_ || completed_ || canceled_) return false;
    const InputBinding& b = action_->bindings()[bindingIndex_];
    // Composite parts and Button actions accept only button-like controls, so a stick moved by
    // accident cannot be bound to them. Other bindings accept either sort.
    const bool wantsButton = b.isPartOfComposite || action_->type() == InputActionType::Button;
    if (wantsButton ? !id.buttonLike() : false) return false;
    if (magnitude < 0.5f) return false;  // releases and small movements do not count
    // Checked before the exclusions, so a cancel control still works when its device is excluded.
    // It must pass the tests above as well.
    if (!cancelPath_.empty()) {
        InputControlId cancel = ParseControlPath(cancelPath_);
        if (cancel == id) {
            Cancel();
            return true;
        }
    }
    for (const auto& ex : excluded_)
        if (IStartsWith(path, ex)) return false;
    if (matchWait_ > 0.0f) {
        // While waiting, a stronger candidate replaces a weaker one: a stick first seen at 0.6
        // loses to another control at 0.9. The clock starts at the first match and is not
        // restarted, so the wait has a fixed end.
        if (!pending_ || magnitude > pendingMagnitude_) {
            if (!pending_) pendingSince_ = Time::realtimeSinceStartup;
            pending_ = true;
            pendingMagnitude_ = magnitude;
            selected_ = std::string(path);
        }
        return true;
    }
    selected_ = std::string(path);
    Complete();
    return true;
}

// Ends the waiting period set by OnMatchWaitForAnother. It uses real time since startup and needs
// repeated calls, because Offer never completes an operation that has a wait.
void RebindingOperation::Tick() {
    if (pending_ && !completed_ && !canceled_ && Time::realtimeSinceStartup - pendingSince_ >= matchWait_) Complete();
}

void RebindingOperation::Complete() {
    pending_ = false;
    completed_ = true;
    auto keep = shared_from_this();
    S().rebind.reset();
    // The override is in place before the handler runs, so the handler can already show or save
    // the new binding. The shared slot is empty by then, so it can also start the next rebinding.
    action_->ApplyBindingOverride(bindingIndex_, selected_);
    if (onComplete_) onComplete_(*this);
}

// ---- InputActionMap ------------------------------------------------------------------

InputActionMap::InputActionMap(std::string name) : name_(std::move(name)) {}

// Going away quietly: no cancel notices to listeners that may be gone too.
InputActionMap::~InputActionMap() {
    for (auto& a : actions_) a->SetEnabled(false, false);
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string binding) {
    // Actions are held by pointer, so references returned earlier stay valid when the vector
    // grows.
    actions_.push_back(std::make_unique<InputAction>(this, std::move(name), type));
    InputAction& a = *actions_.back();
    if (!binding.empty()) a.AddBinding(std::move(binding));
    // An action added to an enabled map goes live at once, without another call to Enable.
    if (enabled_) a.Enable();
    return a;
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (auto& a : actions_)
        if (a->name().size() == name.size() && IStartsWith(a->name(), name)) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    enabled_ = true;
    for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    enabled_ = false;
    for (auto& a : actions_) a->Disable();
}

namespace {
// Writes only overridden bindings, each identified by "map/action" and its index. The index is a
// position in the binding list, so saved data fits only while bindings are added in the same
// order.
void SaveOverrides(const InputActionMap& map, Json& list) {
    for (auto& a : map.actions())
        for (int i = 0; i < (int)a->bindings().size(); ++i)
            if (a->bindings()[i].hasOverride())
                list.push_back(Json{{"action", map.name() + "/" + a->name()}, {"index", i}, {"path", a->bindings()[i].overridePath}});
}

// Applies the entries of `doc` that name actions found by `find`.
template <class Find>
bool LoadOverrides(std::string_view json, Find find) {
    // Only a document without a "bindings" array fails as a whole. Bad or unknown entries are
    // logged and skipped, and the result is still true. Overrides already set on bindings that the
    // document does not mention are kept; call RemoveAllBindingOverrides first for an exact
    // restore.
    std::string error;
    auto doc = ParseJson(json, &error);
    if (!doc || !doc->is_object() || !doc->contains("bindings") || !(*doc)["bindings"].is_array()) {
        Debug::LogError("Input: binding overrides are malformed" + (error.empty() ? std::string() : ": " + error));
        return false;
    }
    for (const auto& e : (*doc)["bindings"]) {
        if (!e.is_object() || !e.contains("action") || !e["action"].is_string() || !e.contains("path") ||
            !e["path"].is_string()) {
            Debug::LogWarning("Input: a binding override entry is malformed and was skipped");
            continue;
        }
        std::string name = e["action"].get<std::string>();
        // A missing or non-integer index means the first binding.
        int index = e.contains("index") && e["index"].is_number_integer() ? e["index"].get<int>() : 0;
        InputAction* a = find(name);
        if (!a || index < 0 || index >= (int)a->bindings().size()) {
            Debug::LogWarning("Input: binding override for unknown \"" + name + "\" #" + std::to_string(index) + " skipped");
            continue;
        }
        a->ApplyBindingOverride(index, e["path"].get<std::string>());
    }
    return true;
}
}  // namespace

std::string InputActionMap::SaveBindingOverridesAsJson() const {
    Json list = Json::array();
    SaveOverrides(*this, list);
    return Json{{"bindings", list}}.dump();
}

bool InputActionMap::LoadBindingOverridesFromJson(std::string_view json) {
    return LoadOverrides(json, [this](const std::string& full) -> InputAction* {
        auto slash = full.find('/');
        // A bare name is looked up in this map. With a map prefix, the prefix must equal this
        // map's name including case, though the action name after it ignores case; entries for
        // other maps are skipped with a warning.
        if (slash == std::string::npos) return FindAction(full);
        if (full.substr(0, slash) != name_) return nullptr;
        return FindAction(std::string_view(full).substr(slash + 1));
    });
}

void InputActionMap::RemoveAllBindingOverrides() {
    for (auto& a : actions_) a->RemoveAllBindingOverrides();
}

// ---- InputActionAsset -------------------------------------------------------------------

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (auto& m : maps_)
        if (m->name().size() == name.size() && IStartsWith(m->name(), name)) return m.get();
    return nullptr;
}

// "map/action" searches just that map. A bare action name returns the first match in the order the
// maps were added, so use the full form when two maps share an action name.
InputAction* InputActionAsset::FindAction(std::string_view nameOrPath) const {
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash));
        return m ? m->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    for (auto& m : maps_)
        if (InputAction* a = m->FindAction(nameOrPath)) return a;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}
void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    Json list = Json::array();
    for (auto& m : maps_) SaveOverrides(*m, list);
    return Json{{"bindings", list}}.dump();
}

bool InputActionAsset::LoadBindingOverridesFromJson(std::string_view json) {
    return LoadOverrides(json, [this](const std::string& full) { return FindAction(full); });
}

void InputActionAsset::RemoveAllBindingOverrides() {
    for (auto& m : maps_) m->RemoveAllBindingOverrides();
}

// ---- PlayerInput ------------------------------------------------------------------------

void PlayerInput::Hook(InputActionMap* map, bool on) {
    // The three channels of each action get the same forwarder, registered under this component's
    // address, which is how Remove finds it again. Actions added to the map after hooking are not
    // forwarded until it is hooked anew.
    if (!map) return;
    for (auto& a : map->actions()) {
        for (InputAction::Callback* ch : {&a->started, &a->performed, &a->canceled}) {
            if (on)
                ch->Add(this, [this](const InputAction::CallbackContext& c) {
                    lastDevice_ = c.deviceDisplayName();
                    onActionTriggered.Invoke(c);
                });
            else
                ch->Remove(this);
        }
    }
}

void PlayerInput::ActivateInput() {
    if (!actions) return;
    // A map chosen earlier is kept. Otherwise the named default is tried, then the first map in
    // the asset; with no map at all, activation does nothing.
    if (!current_) current_ = defaultActionMap.empty() ? nullptr : actions->FindActionMap(defaultActionMap);
    if (!current_ && !actions->actionMaps().empty()) current_ = actions->actionMaps().front().get();
    if (active_ || !current_) return;
    active_ = true;
    Hook(current_, true);
    current_->Enable();
}

void PlayerInput::DeactivateInput() {
    if (!active_) return;
    active_ = false;
    if (current_) {
        // Disabled before unhooking, so actions still held send their Canceled through
        // onActionTriggered. In the reverse order, listeners would never hear that they ended.
        current_->Disable();
        Hook(current_, false);
    }
}

void PlayerInput::SwitchCurrentActionMap(std::string_view name) {
    InputActionMap* next = actions ? actions->FindActionMap(name) : nullptr;
    if (!next) {
        Debug::LogError("PlayerInput: no action map \"" + std::string(name) + "\"");
        return;
    }
    // The old map is shut down before the new one is set, because DeactivateInput works on
    // current_. If input was inactive, the choice is only remembered for the next ActivateInput.
    bool wasActive = active_;
    DeactivateInput();
    current_ = next;
    if (wasActive) ActivateInput();
}

void PlayerInput::OnDestroy() { DeactivateInput(); }

// Unlike DeactivateInput, this removes the forwarders without disabling the map, so no callbacks
// fire into a component being destroyed. After OnDestroy there is nothing left to unhook.
PlayerInput::~PlayerInput() {
    // Unhook first: the maps may outlive this component.
    if (active_ && current_) Hook(current_, false);
    active_ = false;
}

}  // namespace engine
