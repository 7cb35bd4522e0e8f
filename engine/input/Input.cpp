/*
 * Holds the current state of the input devices and tells input actions when a control changes. The
 * Inject functions write into one shared State and, for anything that has a control id, call
 * Changed, which offers the change to a running rebind and then to the enabled actions. Polling
 * functions such as GetKey read the same State directly. A control id converts to and from a text
 * path through PathOf and ParseControlPath. InputModule::EndFrame closes the frame by clearing
 * edges, text, deltas and finished touches, so these last for one frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/input/detail/InputState.h"

namespace engine {
namespace input_detail {

// Built on the first call and shared by all functions here. ResetForTests assigns a new value to
// this same object, so references to it stay valid.
State& S() {
    static State s;
    return s;
}

// Injectors call this before they touch the state: without the module in the runtime no EndFrame
// would run, and key edges, text and deltas would pile up. Module creates it again if a runtime
// reset has dropped it.
void EnsureModule() { Runtime::Current().Module<InputModule>(); }

namespace {
struct KeyNameEntry {
    Key key;
    const char* name;
};
// Searched from the top in both directions, so a key needs a single row and a name must be unique
// even when letter case is ignored. These names are also the part after "<Keyboard>/" in control
// paths.
const KeyNameEntry kKeyNames[] = {
    {Key::A, "a"}, {Key::B, "b"}, {Key::C, "c"}, {Key::D, "d"}, {Key::E, "e"}, {Key::F, "f"}, {Key::G, "g"},
    {Key::H, "h"}, {Key::I, "i"}, {Key::J, "j"}, {Key::K, "k"}, {Key::L, "l"}, {Key::M, "m"}, {Key::N, "n"},
    {Key::O, "o"}, {Key::P, "p"}, {Key::Q, "q"}, {Key::R, "r"}, {Key::S, "s"}, {Key::T, "t"}, {Key::U, "u"},
    {Key::V, "v"}, {Key::W, "w"}, {Key::X, "x"}, {Key::Y, "y"}, {Key::Z, "z"},
    {Key::Digit0, "0"}, {Key::Digit1, "1"}, {Key::Digit2, "2"}, {Key::Digit3, "3"}, {Key::Digit4, "4"},
    {Key::Digit5, "5"}, {Key::Digit6, "6"}, {Key::Digit7, "7"}, {Key::Digit8, "8"}, {Key::Digit9, "9"},
    {Key::F1, "f1"}, {Key::F2, "f2"}, {Key::F3, "f3"}, {Key::F4, "f4"}, {Key::F5, "f5"}, {Key::F6, "f6"},
    {Key::F7, "f7"}, {Key::F8, "f8"}, {Key::F9, "f9"}, {Key::F10, "f10"}, {Key::F11, "f11"}, {Key::F12, "f12"},
    {Key::Space, "space"}, {Key::Enter, "enter"}, {Key::Escape, "escape"}, {Key::Tab, "tab"},
    {Key::Backspace, "backspace"}, {Key::Delete, "delete"}, {Key::Insert, "insert"}, {Key::Home, "home"},
    {Key::End, "end"}, {Key::PageUp, "pageUp"}, {Key::PageDown, "pageDown"},
    {Key::UpArrow, "upArrow"}, {Key::DownArrow, "downArrow"}, {Key::LeftArrow, "leftArrow"},
    {Key::RightArrow, "rightArrow"}, {Key::LeftShift, "leftShift"}, {Key::RightShift, "rightShift"},
    {Key::LeftCtrl, "leftCtrl"}, {Key::RightCtrl, "rightCtrl"}, {Key::LeftAlt, "leftAlt"}, {Key::RightAlt, "rightAlt"},
    {Key::Minus, "minus"}, {Key::Equals, "equals"}, {Key::LeftBracket, "leftBracket"},
    {Key::RightBracket, "rightBracket"}, {Key::Semicolon, "semicolon"}, {Key::Quote, "quote"},
    {Key::Comma, "comma"}, {Key::Period, "period"}, {Key::Slash, "slash"}, {Key::Backslash, "backslash"},
    {Key::Backquote, "backquote"}, {Key::Numpad0, "numpad0"}, {Key::Numpad1, "numpad1"}, {Key::Numpad2, "numpad2"},
    {Key::Numpad3, "numpad3"}, {Key::Numpad4, "numpad4"}, {Key::Numpad5, "numpad5"}, {Key::Numpad6, "numpad6"},
    {Key::Numpad7, "numpad7"}, {Key::Numpad8, "numpad8"}, {Key::Numpad9, "numpad9"},
    {Key::NumpadEnter, "numpadEnter"}, {Key::NumpadPlus, "numpadPlus"}, {Key::NumpadMinus, "numpadMinus"},
    {Key::NumpadMultiply, "numpadMultiply"}, {Key::NumpadDivide, "numpadDivide"}, {Key::NumpadPeriod, "numpadPeriod"},
};
const char* kMouseNames[] = {"leftButton", "rightButton", "middleButton", "forwardButton", "backButton"};
// The position in this array is the GamepadButton number, used by both PathOf and
// ParseControlPath. Reordering one without the other would make paths name the wrong button.
const char* kPadNames[] = {"buttonSouth",    "buttonEast",      "buttonWest",     "buttonNorth",
                           "leftShoulder",   "rightShoulder",   "leftTrigger",    "rightTrigger",
                           "start",          "select",          "leftStickPress", "rightStickPress",
                           "dpad/up",        "dpad/down",       "dpad/left",      "dpad/right"};
// The position here is the sub value that ParseControlPath stores and Read switches on, so the
// order has to match the kSub constants.
const char* kSubNames[] = {"x", "y", "up", "down", "left", "right"};
const char* kWheelAxisNames[] = {"steer", "throttle", "brake", "clutch"};
const char* kWheelButtonNames[] = {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftPaddle", "rightPaddle",
                                   "start",       "select",     "dpad/up",    "dpad/down",   "dpad/left",  "dpad/right",
                                   "l2",          "r2",         "l3",         "r3",          "plus",       "minus",
                                   "horn",        "gear1",      "gear2",      "gear3",       "gear4",      "gear5",
                                   "gear6",       "gearR"};
// These catch a name that is added or dropped, but not two names swapped: the order still has to
// be kept in step with the enums by hand.
static_assert(std::size(kWheelAxisNames) == (size_t)WheelAxis::Count);
static_assert(std::size(kWheelButtonNames) == (size_t)WheelButton::Count);

bool IEquals(std::string_view a, std::string_view b) {
    // The cast matters because std::tolower is undefined for a negative char. The size test first
    // keeps std::equal from running past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}
}  // namespace

// Gives the present value of any control as a vector. Single-valued controls use x and leave y at
// 0, so callers can treat buttons, triggers and sticks alike. An index that the mouse, gamepad,
// wheel or touchscreen does not know reads as zero; a keyboard index goes straight into the key
// array and must be a real key.
Vector2 Read(const InputControlId& id) {
    auto& s = S();
    using D = InputControlId::Device;
    switch (id.device) {
        case D::Keyboard: return Vector2(s.keys[id.index].held ? 1.0f : 0.0f, 0);
        case D::Mouse:
            if (id.index >= 0 && id.index < 5) return Vector2(s.mouseButtons[id.index].held ? 1.0f : 0.0f, 0);
            if (id.index == kMousePosition) return s.mousePos;
            if (id.index == kMouseDelta) return s.mouseDelta;
            if (id.index == kMouseScroll) return s.scroll;
            return {};
        case D::Gamepad: {
            // The triggers are also numbered as buttons, so they have to be caught before the
            // general button test. A trigger pulled to 0.3 then reads 0.3 here, where the held
            // flag would give 0.
            if (id.index == (int)GamepadButton::LeftTrigger) return Vector2(s.triggers[0], 0);
            if (id.index == (int)GamepadButton::RightTrigger) return Vector2(s.triggers[1], 0);
            if (id.index >= 0 && id.index < kPadButtons) return Vector2(s.pad[id.index].held ? 1.0f : 0.0f, 0);
            if (id.index == kLeftStick) return s.sticks[0];
            if (id.index == kRightStick) return s.sticks[1];
            if (id.index == kDpad) {
                auto h = [&](GamepadButton b) { return s.pad[(int)b].held ? 1.0f : 0.0f; };
                // Opposite directions cancel: left and right together give x = 0. A diagonal gives
                // (1, 1) and is not normalised.
                Vector2 v(h(GamepadButton::DpadRight) - h(GamepadButton::DpadLeft),
                          h(GamepadButton::DpadUp) - h(GamepadButton::DpadDown));
                return v;
            }
            if (id.index >= kStickSub && id.index < kStickSub + 20) {
                // Each stick owns a block of ten indices. Offset 13 gives stick 1, sub 3, which is
                // "rightStick/down" in paths.
                int stick = (id.index - kStickSub) / 10, sub = (id.index - kStickSub) % 10;
                Vector2 v = s.sticks[stick];
                switch (sub) {
                    case kSubX: return Vector2(v.x, 0);
                    case kSubY: return Vector2(v.y, 0);
                    // The four directions are one-sided: a stick at y = -0.7 reads 0.7 for down
                    // and 0 for up.
                    case kSubUp: return Vector2(std::max(0.0f, v.y), 0);
                    case kSubDown: return Vector2(std::max(0.0f, -v.y), 0);
                    case kSubLeft: return Vector2(std::max(0.0f, -v.x), 0);
                    case kSubRight: return Vector2(std::max(0.0f, v.x), 0);
                }
            }
            return {};
        }
        case D::Wheel:
            if (id.index >= 0 && id.index < kWheelButtons) return Vector2(s.wheel[id.index].held ? 1.0f : 0.0f, 0);
            if (id.index >= kWheelAxis0 && id.index < kWheelAxis0 + kWheelAxes)
                return Vector2(s.wheelAxes[id.index - kWheelAxis0], 0);
            return {};
        case D::Touchscreen: {
            // The front of the list is the primary touch. When it ends it stays in the list until
            // EndFrame, which is why press looks at the phase and not just at whether a touch
            // exists.
            const Touch* t = s.touches.empty() ? nullptr : &s.touches.front();
            if (id.index == kTouchPress)
                return Vector2(t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled ? 1.0f : 0.0f, 0);
            if (id.index == kTouchPosition) return t ? t->position : Vector2();
            if (id.index == kTouchDelta) return t ? t->deltaPosition : Vector2();
            return {};
        }
        // Only x and y fit in the result; Input::acceleration returns all three components.
        case D::Accelerometer: return Vector2(s.accel.x, s.accel.y);
        case D::None: break;
    }
    return {};
}

// The reverse of ParseControlPath, in one fixed spelling per control. Several branches treat their
// last case as a catch-all, such as scroll for the mouse, so it should be given ids that really
// name a control.
std::string PathOf(const InputControlId& id) {
    using D = InputControlId::Device;
    switch (id.device) {
        case D::Keyboard: return "<Keyboard>/" + std::string(Input::KeyName((Key)id.index));
        case D::Mouse:
            if (id.index >= 0 && id.index < 5) return std::string("<Mouse>/") + kMouseNames[id.index];
            if (id.index == kMousePosition) return "<Mouse>/position";
            if (id.index == kMouseDelta) return "<Mouse>/delta";
            return "<Mouse>/scroll";
        case D::Gamepad:
            if (id.index >= 0 && id.index < kPadButtons) return std::string("<Gamepad>/") + kPadNames[id.index];
            if (id.index == kLeftStick) return "<Gamepad>/leftStick";
            if (id.index == kRightStick) return "<Gamepad>/rightStick";
            if (id.index == kDpad) return "<Gamepad>/dpad";
            {
                // Reached by any gamepad index not matched above, so it relies on the index lying
                // in the stick blocks with a sub of 0 to 5, as ParseControlPath builds them.
                int stick = (id.index - kStickSub) / 10, sub = (id.index - kStickSub) % 10;
                return std::string("<Gamepad>/") + (stick ? "rightStick/" : "leftStick/") + kSubNames[sub];
            }
        case D::Touchscreen:
            return id.index == kTouchPress      ? "<Touchscreen>/primaryTouch/press"
                   : id.index == kTouchPosition ? "<Touchscreen>/primaryTouch/position"
                                                : "<Touchscreen>/primaryTouch/delta";
        case D::Accelerometer: return "<Accelerometer>/acceleration";
        case D::Wheel:
            if (id.index >= 0 && id.index < kWheelButtons) return std::string("<LogitechG29>/") + kWheelButtonNames[id.index];
            if (id.index >= kWheelAxis0 && id.index < kWheelAxis0 + kWheelAxes)
                return std::string("<LogitechG29>/") + kWheelAxisNames[id.index - kWheelAxis0];
            return {};
        case D::None: break;
    }
    return {};
}

// Announces that a control has a new value. The state must be written before this call, because
// both the rebind and the actions look at the present value and not at one passed in.
void Changed(const InputControlId& id) {
    auto& s = S();
    std::string path = PathOf(id);
    if (auto op = s.rebind) {
        Vector2 v = Read(id);
        // Buttons are already a single number in x; other controls are measured by length, so a
        // stick at (0.6, 0.8) is offered as 1.
        float mag = id.buttonLike() ? v.x : v.magnitude();
        // A change the rebind accepts stops here, so the press that picks a new binding does not
        // also trigger an action.
        if (op->Offer(id, path, mag)) return;
    }
    auto actions = s.enabledActions;  // callbacks may enable or disable actions
    for (InputAction* a : actions) {
        // Checked against the live list before the pointer is used: an action that an earlier
        // callback disabled is skipped. One enabled during the loop is not in the copy and first
        // hears of the next change.
        if (std::find(s.enabledActions.begin(), s.enabledActions.end(), a) == s.enabledActions.end()) continue;
        if (a->Uses(id)) a->ControlChanged(id, path);
    }
}

}  // namespace input_detail

using namespace input_detail;

// Turns a path like "<Gamepad>/leftStick/x" into a control id, ignoring letter case. Anything it
// does not recognise comes back as a default-constructed id, with no error logged.
InputControlId ParseControlPath(std::string_view path) {
    using D = InputControlId::Device;
    InputControlId id;
    auto close = path.find('>');
    // The length test guards the read of path[close + 1]. "<Mouse>" has 7 characters with '>' at
    // 6, and 8 > 7 rejects it; "<Mouse>/" passes but its empty control name matches nothing.
    if (path.size() < 3 || path[0] != '<' || close == std::string_view::npos || close + 2 > path.size() ||
        path[close + 1] != '/')
        return id;
    std::string_view device = path.substr(1, close - 1), control = path.substr(close + 2);
    if (IEquals(device, "Keyboard")) {
        Key k = Input::KeyFromName(control);
        if (k != Key::None) id = {D::Keyboard, (int)k};
    } else if (IEquals(device, "Mouse")) {
        for (int i = 0; i < 5; ++i)
            if (IEquals(control, kMouseNames[i])) id = {D::Mouse, i};
        if (IEquals(control, "position")) id = {D::Mouse, kMousePosition};
        if (IEquals(control, "delta")) id = {D::Mouse, kMouseDelta};
        if (IEquals(control, "scroll")) id = {D::Mouse, kMouseScroll};
    } else if (IEquals(device, "Gamepad")) {
        for (int i = 0; i < kPadButtons; ++i)
            if (IEquals(control, kPadNames[i])) id = {D::Gamepad, i};
        if (IEquals(control, "leftStick")) id = {D::Gamepad, kLeftStick};
        if (IEquals(control, "rightStick")) id = {D::Gamepad, kRightStick};
        if (IEquals(control, "dpad")) id = {D::Gamepad, kDpad};
        // The index is built the way Read takes it apart: "rightStick/left" becomes kStickSub + 10
        // + 4. The size test leaves a bare "leftStick/" unmatched.
        for (int stick = 0; stick < 2; ++stick) {
            std::string_view prefix = stick ? "rightStick/" : "leftStick/";
            if (control.size() > prefix.size() && IEquals(control.substr(0, prefix.size()), prefix))
                for (int sub = 0; sub < 6; ++sub)
                    if (IEquals(control.substr(prefix.size()), kSubNames[sub])) id = {D::Gamepad, kStickSub + stick * 10 + sub};
        }
    } else if (IEquals(device, "Touchscreen")) {
        // The short names are accepted as well, but PathOf writes the long form, so a path that
        // goes through both functions may come back spelled differently.
        if (IEquals(control, "primaryTouch/press") || IEquals(control, "press")) id = {D::Touchscreen, kTouchPress};
        if (IEquals(control, "primaryTouch/position") || IEquals(control, "position"))
            id = {D::Touchscreen, kTouchPosition};
        if (IEquals(control, "primaryTouch/delta") || IEquals(control, "delta")) id = {D::Touchscreen, kTouchDelta};
    } else if (IEquals(device, "LogitechG29")) {
        for (int i = 0; i < kWheelButtons; ++i)
            if (IEquals(control, kWheelButtonNames[i])) id = {D::Wheel, i};
        for (int i = 0; i < kWheelAxes; ++i)
            if (IEquals(control, kWheelAxisNames[i])) id = {D::Wheel, kWheelAxis0 + i};
    } else if (IEquals(device, "Accelerometer")) {
        // The index carries no meaning for this device: Read and PathOf look only at the device.
        if (IEquals(control, "acceleration")) id = {D::Accelerometer, 0};
    }
    return id;
}

// Tells Changed whether x alone is the strength of the control. The whole stick, the whole dpad
// and the x and y parts of a stick are left out, since they can be negative or have two axes; the
// one-sided stick directions count as buttons.
bool InputControlId::buttonLike() const {
    switch (device) {
        case Device::Keyboard: return true;
        case Device::Mouse: return index >= 0 && index < 5;
        case Device::Gamepad:
            return (index >= 0 && index < kPadButtons) ||
                   (index >= kStickSub && index < kStickSub + 20 && (index - kStickSub) % 10 >= kSubUp);
        case Device::Touchscreen: return index == kTouchPress;
        case Device::Wheel: return index >= 0 && index < kWheelButtons;
        default: return false;
    }
}

// ---- names ----------------------------------------------------------------------------

std::string_view Input::KeyName(Key k) {
    // A key without a row yields "none", which has no row either, so KeyFromName turns it back
    // into Key::None.
    for (auto& e : kKeyNames)
        if (e.key == k) return e.name;
    return "none";
}

Key Input::KeyFromName(std::string_view name) {
    for (auto& e : kKeyNames)
        if (IEquals(name, e.name)) return e.key;
    return Key::None;
}

// ---- reads ----------------------------------------------------------------------------

namespace {
// Callers may cast any number to these enums, so reads and injections test it before indexing. Key
// number 0 is refused, while mouse and gamepad buttons count from 0.
bool ValidKey(Key k) { return (int)k > 0 && (int)k < kKeys; }
bool ValidButton(int b) { return b >= 0 && b < 5; }
bool ValidPad(GamepadButton b) { return (int)b >= 0 && (int)b < kPadButtons; }
}  // namespace

// The held flag stays until the key is released, while the down and up flags below are cleared by
// InputModule::EndFrame.
bool Input::GetKey(Key k) { return ValidKey(k) && S().keys[(int)k].held; }
bool Input::GetKeyDown(Key k) { return ValidKey(k) && S().keys[(int)k].down; }
bool Input::GetKeyUp(Key k) { return ValidKey(k) && S().keys[(int)k].up; }
// Covers keys and mouse buttons only; gamepad and wheel buttons do not count.
bool Input::anyKey() {
    auto& s = S();
    return std::any_of(s.keys.begin(), s.keys.end(), [](const Edges& e) { return e.held; }) ||
           std::any_of(s.mouseButtons.begin(), s.mouseButtons.end(), [](const Edges& e) { return e.held; });
}
bool Input::anyKeyDown() {
    auto& s = S();
    return std::any_of(s.keys.begin(), s.keys.end(), [](const Edges& e) { return e.down; }) ||
           std::any_of(s.mouseButtons.begin(), s.mouseButtons.end(), [](const Edges& e) { return e.down; });
}
// This refers to the live buffer, which EndFrame empties, so copy it to keep the text past the
// frame.
const std::string& Input::inputString() { return S().text; }

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseButtons[b].held; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseButtons[b].down; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseButtons[b].up; }
Vector2 Input::mousePosition() { return S().mousePos; }
Vector2 Input::mouseDelta() { return S().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }

bool Input::gamepadConnected() { return S().padConnected; }
std::string Input::gamepadName() { return S().padName; }
bool Input::GetGamepadButton(GamepadButton b) { return ValidPad(b) && S().pad[(int)b].held; }
bool Input::GetGamepadButtonDown(GamepadButton b) { return ValidPad(b) && S().pad[(int)b].down; }
bool Input::GetGamepadButtonUp(GamepadButton b) { return ValidPad(b) && S().pad[(int)b].up; }
float Input::GetGamepadTrigger(bool right) { return S().triggers[right ? 1 : 0]; }
Vector2 Input::GetGamepadStick(GamepadStick st) { return S().sticks[st == GamepadStick::Right ? 1 : 0]; }
bool Input::wheelConnected() { return S().wheelConnected; }
std::string Input::wheelName() { return S().wheelName; }
float Input::GetWheelAxis(WheelAxis a) { return (int)a >= 0 && (int)a < kWheelAxes ? S().wheelAxes[(int)a] : 0.0f; }
bool Input::GetWheelButton(WheelButton b) { return (int)b >= 0 && (int)b < kWheelButtons && S().wheel[(int)b].held; }

int Input::touchCount() { return (int)S().touches.size(); }
Touch Input::GetTouch(int i) {
    // An index out of range gives a default Touch, so a caller holding an old touchCount does not
    // read past the list.
    auto& t = S().touches;
    return (i >= 0 && i < (int)t.size()) ? t[i] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::touchSupported() { return false; }
Vector3 Input::acceleration() { return S().accel; }

// Reads a named axis from keys, stick or mouse. Unlike control paths, these names must match
// exactly, including case.
float Input::GetAxis(std::string_view name) {
    auto& s = S();
    auto key = [&](Key k) { return s.keys[(int)k].held ? 1.0f : 0.0f; };
    // The stronger source wins and a tie goes to the keys. With no key held a stick at -0.4 gives
    // -0.4; with D held as well the result is 1. A and D together cancel to 0, which lets the
    // stick through.
    auto pick = [](float keys, float stick) { return std::fabs(stick) > std::fabs(keys) ? stick : keys; };
    if (name == "Horizontal")
        return pick(Mathf::Clamp(key(Key::D) + key(Key::RightArrow), 0.0f, 1.0f) - Mathf::Clamp(key(Key::A) + key(Key::LeftArrow), 0.0f, 1.0f),
                    s.sticks[0].x);
    if (name == "Vertical")
        return pick(Mathf::Clamp(key(Key::W) + key(Key::UpArrow), 0.0f, 1.0f) - Mathf::Clamp(key(Key::S) + key(Key::DownArrow), 0.0f, 1.0f),
                    s.sticks[0].y);
    // Mouse axes are scaled down to a tenth: a frame's movement of 25 reads as 2.5.
    if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
    // Each unknown name is logged once, since axes tend to be polled every frame. ResetForTests
    // replaces the set, so the name can be logged again afterwards.
    if (!s.warnedAxes.contains(name)) {
        s.warnedAxes.emplace(name);
        Debug::LogError("Input: axis \"" + std::string(name) + "\" is not set up");
    }
    return 0.0f;
}

// ---- injection --------------------------------------------------------------------------

void Input::InjectKey(Key k, bool down) {
    if (!ValidKey(k)) return;
    EnsureModule();
    auto& e = S().keys[(int)k];
    // A repeated report of the same state stops here, so holding a key down gives no further down
    // edges and no further calls to actions.
    if (e.held == down) return;
    e.Set(down);
    Changed({InputControlId::Device::Keyboard, (int)k});
}

void Input::InjectText(const std::string& utf8) {
    EnsureModule();
    // Text adds up over the frame in order of arrival. It has no control id, so no action is
    // notified.
    S().text += utf8;
}

void Input::InjectMouseMove(const Vector2& p) {
    EnsureModule();
    auto& s = S();
    // Movement adds up within a frame: x going 10, 13, 18 leaves a delta of 8. It has to be worked
    // out before mousePos is overwritten. Until the mouse is marked present there is no earlier
    // position to measure from, so no delta is added.
    if (s.mousePresent) s.mouseDelta = Vector2(s.mouseDelta.x + p.x - s.mousePos.x, s.mouseDelta.y + p.y - s.mousePos.y);
    s.mousePos = p;
    s.mousePresent = true;
    Changed({InputControlId::Device::Mouse, kMousePosition});
    Changed({InputControlId::Device::Mouse, kMouseDelta});
}

void Input::InjectMouseDelta(const Vector2& d) {
    EnsureModule();
    auto& s = S();
    // Relative movement adds to the delta and leaves mousePos where it was, so only the delta is
    // announced.
    s.mouseDelta = Vector2(s.mouseDelta.x + d.x, s.mouseDelta.y + d.y);
    s.mousePresent = true;
    Changed({InputControlId::Device::Mouse, kMouseDelta});
}

void Input::InjectMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    EnsureModule();
    auto& e = S().mouseButtons[b];
    if (e.held == down) return;
    S().mousePresent = true;
    e.Set(down);
    Changed({InputControlId::Device::Mouse, b});
}

void Input::InjectMouseScroll(const Vector2& steps) {
    EnsureModule();
    auto& s = S();
    // Steps from several events in one frame are summed; EndFrame sets the total back to zero.
    s.scroll = Vector2(s.scroll.x + steps.x, s.scroll.y + steps.y);
    Changed({InputControlId::Device::Mouse, kMouseScroll});
}

void Input::InjectGamepadConnected(bool connected, const std::string& name) {
    EnsureModule();
    auto& s = S();
    s.padConnected = connected;
    s.padName = connected ? name : std::string();
    // The release goes through the normal injectors, so the up edges are set and the actions are
    // told, as if the player had let go.
    if (!connected) {
        // A pad that goes away releases everything it held.
        for (int i = 0; i < kPadButtons; ++i) InjectGamepadButton((GamepadButton)i, false);
        // Still needed after the button loop: a trigger resting at 0.3 is below the held
        // threshold, so its button call returned early and left the value in place.
        InjectGamepadTrigger(false, 0);
        InjectGamepadTrigger(true, 0);
        InjectGamepadStick(GamepadStick::Left, {0, 0});
        InjectGamepadStick(GamepadStick::Right, {0, 0});
    }
}

void Input::InjectWheelConnected(bool connected, const std::string& name) {
    EnsureModule();
    auto& s = S();
    s.wheelConnected = connected;
    s.wheelName = connected ? name : std::string();
    if (!connected) {
        // A wheel that goes away centres and lets go of everything.
        for (int i = 0; i < kWheelButtons; ++i) InjectWheelButton((WheelButton)i, false);
        for (int i = 0; i < kWheelAxes; ++i) InjectWheelAxis((WheelAxis)i, 0.0f);
    }
}

void Input::InjectWheelAxis(WheelAxis a, float value) {
    if ((int)a < 0 || (int)a >= kWheelAxes) return;
    EnsureModule();
    auto& s = S();
    // Steering runs from -1 to 1, the other axes from 0 to 1. Clamping before the comparison means
    // that throttle values of 1.2 and then 1.5 both become 1, and only the first is announced.
    value = a == WheelAxis::Steer ? Mathf::Clamp(value, -1.0f, 1.0f) : Mathf::Clamp01(value);
    if (s.wheelAxes[(int)a] == value) return;
    s.wheelAxes[(int)a] = value;
    Changed({InputControlId::Device::Wheel, kWheelAxis0 + (int)a});
}

void Input::InjectWheelButton(WheelButton b, bool down) {
    if ((int)b < 0 || (int)b >= kWheelButtons) return;
    EnsureModule();
    auto& e = S().wheel[(int)b];
    if (e.held == down) return;
    e.Set(down);
    Changed({InputControlId::Device::Wheel, (int)b});
}

void Input::InjectGamepadButton(GamepadButton b, bool down) {
    if (!ValidPad(b)) return;
    EnsureModule();
    auto& s = S();
    auto& e = s.pad[(int)b];
    if (e.held == down) return;
    e.Set(down);
    // Read takes triggers from this array and not from the held flag, so a digital press has to
    // move the value too, and before Changed runs.
    if (b == GamepadButton::LeftTrigger) s.triggers[0] = down ? 1.0f : 0.0f;
    if (b == GamepadButton::RightTrigger) s.triggers[1] = down ? 1.0f : 0.0f;
    Changed({InputControlId::Device::Gamepad, (int)b});
    // The dpad as a whole is a control of its own and changes along with any of its four buttons.
    // The comparison relies on those four being the last GamepadButton values.
    if (b >= GamepadButton::DpadUp) Changed({InputControlId::Device::Gamepad, kDpad});
}

void Input::InjectGamepadTrigger(bool right, float value) {
    EnsureModule();
    auto& s = S();
    value = Mathf::Clamp01(value);
    const int i = right ? 1 : 0;
    const auto b = right ? GamepadButton::RightTrigger : GamepadButton::LeftTrigger;
    if (s.triggers[i] == value) return;
    s.triggers[i] = value;
    // The analog value also drives the button, which counts as held from 0.5 up: going from 0.3 to
    // 0.6 presses it. The change is announced below the threshold as well, because Read reports
    // the analog value.
    s.pad[(int)b].Set(value >= 0.5f);
    Changed({InputControlId::Device::Gamepad, (int)b});
}

void Input::InjectGamepadStick(GamepadStick st, const Vector2& v) {
    EnsureModule();
    auto& s = S();
    const int i = st == GamepadStick::Right ? 1 : 0;
    // Each axis is clamped on its own, so a corner such as (1, 1) keeps its length of about 1.41.
    // No dead zone is applied here.
    Vector2 c(Mathf::Clamp(v.x, -1.0f, 1.0f), Mathf::Clamp(v.y, -1.0f, 1.0f));
    if (s.sticks[i].x == c.x && s.sticks[i].y == c.y) return;
    s.sticks[i] = c;
    Changed({InputControlId::Device::Gamepad, i ? kRightStick : kLeftStick});
}

void Input::InjectTouch(int fingerId, TouchPhase phase, const Vector2& p) {
    EnsureModule();
    auto& ts = S().touches;
    auto it = std::find_if(ts.begin(), ts.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == ts.end()) {
        // A finger not in the list can only enter with Began; a late move or end for a finger
        // already removed is dropped.
        if (phase != TouchPhase::Began) return;
        ts.push_back(Touch{fingerId, p, Vector2(0, 0), TouchPhase::Began, 1});
    } else {
        // Like the mouse, the delta sums all moves of the frame, and it must be taken before the
        // position is replaced.
        it->deltaPosition = Vector2(it->deltaPosition.x + p.x - it->position.x, it->deltaPosition.y + p.y - it->position.y);
        it->position = p;
        // A touch that began this frame keeps Began until the frame ends, unless it ends.
        if (!(it->phase == TouchPhase::Began && (phase == TouchPhase::Moved || phase == TouchPhase::Stationary)))
            it->phase = phase;
    }
    // Only the front touch drives the touchscreen controls. Other fingers are visible through
    // touches and GetTouch but reach no action.
    const bool primary = !ts.empty() && ts.front().fingerId == fingerId;
    if (primary) {
        Changed({InputControlId::Device::Touchscreen, kTouchPress});
        Changed({InputControlId::Device::Touchscreen, kTouchPosition});
    }
}

void Input::InjectAcceleration(const Vector3& g) {
    EnsureModule();
    S().accel = g;
    Changed({InputControlId::Device::Accelerometer, 0});
}

void Input::ResetForTests() {
    auto& s = S();
    // Must come before the state is replaced, which would drop the pointer to the running rebind
    // without cancelling it.
    if (s.rebind) s.rebind->Cancel();
    s = State{};
    Cursor::ResetForTests();
}

// ---- module ----------------------------------------------------------------------------

void InputModule::Update() {
    // Gives a running rebind its turn once per frame. Holding a copy of the pointer lets Tick
    // clear or replace S().rebind meanwhile.
    if (auto op = S().rebind) op->Tick();
}

// Ends the input frame. Values are cleared first and announced last, so actions that react to the
// announcements read the settled state.
void InputModule::EndFrame() {
    auto& s = S();
    for (auto& e : s.keys) e.Clear();
    for (auto& e : s.mouseButtons) e.Clear();
    for (auto& e : s.pad) e.Clear();
    for (auto& e : s.wheel) e.Clear();
    s.text.clear();
    // Remembered before the reset, so that a fall to zero is announced only when there was
    // something to fall from.
    bool deltaMoved = s.mouseDelta.x != 0 || s.mouseDelta.y != 0;
    bool scrolled = s.scroll.x != 0 || s.scroll.y != 0;
    s.mouseDelta = Vector2(0, 0);
    s.scroll = Vector2(0, 0);
    // Has to be read before the erase below, after which the front may be another finger.
    bool primaryEnded = !s.touches.empty() &&
                        (s.touches.front().phase == TouchPhase::Ended || s.touches.front().phase == TouchPhase::Canceled);
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        // Began and Moved therefore show for one frame; a finger that stays down without new
        // events reads as Stationary with no movement.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0, 0);
    }
    // Iterates over a copy so that an action changing the enabled list does not disturb the loop.
    // The actions finish their frame before the changes below reach them.
    auto actions = s.enabledActions;
    for (InputAction* a : actions) a->EndFrame();
    // Deltas and scroll fall back to zero: actions bound to them see the change.
    if (deltaMoved) Changed({InputControlId::Device::Mouse, kMouseDelta});
    if (scrolled) Changed({InputControlId::Device::Mouse, kMouseScroll});
    // The ended touch is gone by now, so press reads 0 if no finger is left, or 1 if a second
    // finger still down has moved to the front.
    if (primaryEnded) Changed({InputControlId::Device::Touchscreen, kTouchPress});
}

}  // namespace engine
