#include "engine/backend/desktop/InputBridge.h"

#include <algorithm>
#include <unordered_map>

#include "engine/backend/Clipboard.h"
#include "engine/backend/UiScale.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/WheelLayout.h"
#include "engine/ui/UI.h"

namespace engine::desktop {

namespace {

// Works from physical key positions, so the result does not change with the keyboard layout. The
// four range mappings need Key to list its letters, digits 1 to 9, function keys and numpad 1 to 9
// in the same unbroken order as SDL: SDL_SCANCODE_C is A + 2 and becomes Key::A + 2. SDL places 0
// after 9 in both digit rows, which is why the zeros have cases of their own. Keys without a
// mapping give Key::None, which HandleEvent drops.
Key KeyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return (Key)((int)Key::A + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return (Key)((int)Key::Digit1 + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return (Key)((int)Key::F1 + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return (Key)((int)Key::Numpad1 + (s - SDL_SCANCODE_KP_1));
    switch (s) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_KP_0: return Key::Numpad0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_GRAVE: return Key::Backquote;
        case SDL_SCANCODE_KP_ENTER: return Key::NumpadEnter;
        case SDL_SCANCODE_KP_PLUS: return Key::NumpadPlus;
        case SDL_SCANCODE_KP_MINUS: return Key::NumpadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::NumpadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return Key::NumpadDivide;
        case SDL_SCANCODE_KP_PERIOD: return Key::NumpadPeriod;
        default: return Key::None;
    }
}

// Names the face buttons by position, so SDL's A is South. On false `out` is left untouched, so a
// caller must test the result before reading it.
bool GamepadButtonFrom(Uint8 b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Select; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStickPress; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStickPress; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
        default: return false;
    }
}

// The negative side of a Sint16 has one step more than the positive side, so each is divided by
// its own limit: -32768 gives -1, 32767 gives exactly 1, and 0 stays 0.
float Axis(Sint16 v) { return v < 0 ? v / 32768.0f : v / 32767.0f; }

}  // namespace

// Holds the SDL handles and the last state sent to SDL, so that calls are made only on a change.
// The starting values match SDL's own defaults of a free, visible cursor.
struct InputBridge::Impl {
    SDL_Window* window = nullptr;
    bool textInput = false;
    CursorLockMode appliedLock = CursorLockMode::None;
    bool appliedVisible = true;
    // Open controllers by joystick instance id; the first one is "the" gamepad.
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
    // Instance id of the pad whose events reach Input, or -1 for none. SDL gives real devices ids
    // from 0 up, so -1 matches no event.
    SDL_JoystickID primary = -1;
    // A joystick that is no game controller is taken as the steering wheel (the first one).
    SDL_Joystick* wheel = nullptr;
    SDL_JoystickID wheelId = -1;
    // SDL reports one axis per event but Input takes a whole stick, so the other axis is
    // remembered here; index 0 is left, 1 is right.
    Vector2 sticks[2];
    // Last button state derived from each trigger, left then right, so that a press or release is
    // sent once rather than on every axis report.
    bool triggerDown[2] = {false, false};

    // Mouse events come in window units, which differ from drawable pixels on a high-DPI display.
    // Both sizes are read anew for each call, so a resize or a move to another monitor needs no
    // handling here.
    Vector2 ToScreen(float x, float y) const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return WindowToScreenPoint(x, y, ww, wh, dw, dh);
    }

    // Takes a device index, which is valid only at the moment of the call, and files the pad under
    // its lasting instance id. Only the first pad is announced to Input; later ones are opened
    // silently so that ClosePad can promote one.
    void OpenPad(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // A pad present at start can arrive twice, from Init's loop and from its added event. SDL
        // counts opens of the same controller, so this close gives back the extra one and leaves
        // the stored handle usable.
        if (pads.count(id)) {
            SDL_GameControllerClose(pad);
            return;
        }
        pads[id] = pad;
        if (primary < 0) {
            primary = id;
            const char* name = SDL_GameControllerName(pad);
            Input::InjectGamepadConnected(true, name ? name : "Gamepad");
            Debug::Log(std::string("Gamepad connected: ") + (name ? name : "Gamepad"));
        }
    }

    // Takes an instance id, as SDL's removed events carry, not a device index. Losing a pad other
    // than the primary changes nothing for Input.
    void ClosePad(SDL_JoystickID id) {
        auto it = pads.find(id);
        if (it == pads.end()) return;
        SDL_GameControllerClose(it->second);
        pads.erase(it);
        if (id != primary) return;
        primary = -1;
        Input::InjectGamepadConnected(false);
        // Cleared so that the next pad's first single-axis report is not combined with the lost
        // pad's last position.
        sticks[0] = sticks[1] = Vector2();
        // Another pad takes over when one is left.
        if (!pads.empty()) {
            // The map is unordered, so which of the remaining pads takes over is not defined. The
            // disconnect has already been sent, so Input sees one pad leave and another arrive.
            primary = pads.begin()->first;
            const char* name = SDL_GameControllerName(pads.begin()->second);
            Input::InjectGamepadConnected(true, name ? name : "Gamepad");
        }
    }

    // SDL announces game controllers as joysticks too, so they are turned away here and left to
    // OpenPad. While one wheel is open further joysticks are ignored.
    void OpenWheel(int deviceIndex) {
        if (wheel || SDL_IsGameController(deviceIndex)) return;
        SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
        if (!j) return;
        wheel = j;
        wheelId = SDL_JoystickInstanceID(j);
        const char* name = SDL_JoystickName(j);
        Input::InjectWheelConnected(true, name ? name : "Wheel");
        Debug::Log(std::string("Wheel connected: ") + (name ? name : "Wheel"));
        // Pedals at rest read full scale: start from what the device says, not from zero.
        for (int a = 0; a < SDL_JoystickNumAxes(j); ++a) FeedWheelAxis(a, SDL_JoystickGetAxis(j, a));
    }

    // Removal events come for every joystick, gamepads included, so the id must match the open
    // wheel.
    void CloseWheel(SDL_JoystickID id) {
        if (!wheel || id != wheelId) return;
        SDL_JoystickClose(wheel);
        wheel = nullptr;
        wheelId = -1;
        Input::InjectWheelConnected(false);
    }

    // Axes the wheel layout does not map are dropped. It is shared by the first reading in
    // OpenWheel and by later motion events, so both are scaled alike.
    static void FeedWheelAxis(int axis, int raw) {
        engine::WheelAxis a;
        if (wheel_layout::AxisOf(axis, a)) Input::InjectWheelAxis(a, wheel_layout::AxisValue(a, raw));
    }

    // Compares the state the game asked for with what was last applied. Both SDL modes are set on
    // every lock change, so going from Locked to Confined turns relative mode off as well as the
    // grab on, and None clears both.
    void ApplyCursor() {
        if (Cursor::lockState != appliedLock) {
            appliedLock = Cursor::lockState;
            SDL_SetRelativeMouseMode(appliedLock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
            SDL_SetWindowGrab(window, appliedLock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
        }
        if (Cursor::visible != appliedVisible) {
            appliedVisible = Cursor::visible;
            SDL_ShowCursor(appliedVisible ? SDL_ENABLE : SDL_DISABLE);
        }
    }
};

InputBridge::InputBridge() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as the owning pointer needs for deletion. The SDL
// handles inside are plain pointers and are closed by Shutdown.
InputBridge::~InputBridge() = default;

void InputBridge::Init(SDL_Window* window) {
    impl_->window = window;
    // Everything goes through Input; the UI module reads the pointer and typing from there.
    SDL_StopTextInput();
    // The loop index is a device index; OpenPad skips whatever is no game controller. Wheels are
    // opened from their added event instead.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->OpenPad(i);
    Clipboard::setHandler = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    Clipboard::getHandler = [] {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        // SDL allocates the text it returns, so it is copied into the string first and then freed
        // with SDL's own function.
        SDL_free(t);
        return out;
    };
}

void InputBridge::BeginFrame() { impl_->ApplyCursor(); }

void InputBridge::HandleEvent(const SDL_Event& e) {
    Impl& m = *impl_;
    // An unset callback counts as not captured. The answer is taken once, before the event is
    // handled, and affects only mouse presses and scrolling.
    bool captured = pointerCaptured && pointerCaptured();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is not a new press. Typed characters come separately
            // through SDL_TEXTINPUT, so repeated typing is not lost.
            if (e.key.repeat) break;
            Key k = KeyFromScancode(e.key.keysym.scancode);
            if (k != Key::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
            // In relative mode the cursor position means nothing, so only the movement is passed
            // on. SDL's y grows downwards and is negated: a yrel of 5 is sent as -5.
            if (SDL_GetRelativeMouseMode())
                Input::InjectMouseDelta(Vector2((float)e.motion.xrel, (float)-e.motion.yrel));
            else
                Input::InjectMouseMove(m.ToScreen((float)e.motion.x, (float)e.motion.y));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            int button = 0;
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: button = 0; break;
                case SDL_BUTTON_RIGHT: button = 1; break;
                case SDL_BUTTON_MIDDLE: button = 2; break;
                case SDL_BUTTON_X1: button = 4; break;
                case SDL_BUTTON_X2: button = 3; break;
                default: button = 0; break;
            }
            // A press on an open drop-down list belongs to the list; its release still reaches
            // the engine so nothing stays held.
            if (captured && down) break;
            // The position goes first, so the button change is seen where the click happened even
            // when no motion event came before it.
            Input::InjectMouseMove(m.ToScreen((float)e.button.x, (float)e.button.y));
            Input::InjectMouseButton(button, down);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (captured || e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped ("natural") scrolling SDL reports the opposite sign, and this undoes
            // it: a y of 1 marked flipped is sent as -1.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::InjectMouseScroll(Vector2((float)e.wheel.x * dir, (float)e.wheel.y * dir));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(m.window, &dw, &dh);
            // Finger positions are fractions of the window from its top left, so they scale
            // straight to drawable pixels with y turned upwards. On a 1920 by 1080 drawable,
            // (0.25, 0.25) becomes (480, 810).
            Vector2 p(e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // SDL's finger id is 64 bits wide; keeping the low 31 makes it fit an int and never be
            // negative.
            Input::InjectTouch((int)(e.tfinger.fingerId & 0x7fffffff), phase, p);
            break;
        }
        // For added events `which` is a device index, for removed events an instance id; the
        // gamepad cases below follow the same split.
        case SDL_JOYDEVICEADDED: m.OpenWheel(e.jdevice.which); break;
        case SDL_JOYDEVICEREMOVED: m.CloseWheel(e.jdevice.which); break;
        case SDL_JOYAXISMOTION:
            if (e.jaxis.which == m.wheelId) Impl::FeedWheelAxis(e.jaxis.axis, e.jaxis.value);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            WheelButton b;
            if (e.jbutton.which == m.wheelId && wheel_layout::ButtonOf(e.jbutton.button, b))
                Input::InjectWheelButton(b, e.type == SDL_JOYBUTTONDOWN);
            break;
        }
        case SDL_JOYHATMOTION:
            if (e.jhat.which == m.wheelId && e.jhat.hat == 0) {
                // A hat event carries the whole position, not a change, so all four directions are
                // sent each time and those no longer held are released.
                const auto h = wheel_layout::HatOf(e.jhat.value);
                Input::InjectWheelButton(WheelButton::DpadUp, h.up);
                Input::InjectWheelButton(WheelButton::DpadDown, h.down);
                Input::InjectWheelButton(WheelButton::DpadLeft, h.left);
                Input::InjectWheelButton(WheelButton::DpadRight, h.right);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED: m.OpenPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: m.ClosePad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (e.cbutton.which == m.primary && GamepadButtonFrom(e.cbutton.button, b))
                Input::InjectGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != m.primary) break;
            float v = Axis(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: m.sticks[0].x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: m.sticks[0].y = -v; break;  // SDL's y points down
                case SDL_CONTROLLER_AXIS_RIGHTX: m.sticks[1].x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: m.sticks[1].y = -v; break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                    bool right = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
                    // A trigger rests at 0, and negative readings are cut off. For the button
                    // below, a raw 16384 gives just over 0.5 and counts as down, while 16383 falls
                    // just short.
                    float t = std::max(0.0f, v);
                    Input::InjectGamepadTrigger(right, t);
                    // Triggers also count as buttons past half way.
                    bool down = t > 0.5f;
                    if (down != m.triggerDown[right]) {
                        m.triggerDown[right] = down;
                        Input::InjectGamepadButton(right ? GamepadButton::RightTrigger : GamepadButton::LeftTrigger,
                                                   down);
                    }
                    break;
                }
                default: break;
            }
            // The four stick axes come before the triggers in SDL's numbering, so a trigger report
            // sends no sticks. For a stick report both are sent, the unmoved one with its
            // remembered value.
            if (e.caxis.axis <= SDL_CONTROLLER_AXIS_RIGHTY) {
                Input::InjectGamepadStick(GamepadStick::Left, m.sticks[0]);
                Input::InjectGamepadStick(GamepadStick::Right, m.sticks[1]);
            }
            break;
        }
        default: break;
    }
}

void InputBridge::EndEvents() {
    // Text input (and the on-screen keyboard where there is one) only while a field has focus.
    auto* field = dynamic_cast<InputField*>(UI::selected());
    // The cast gives null when nothing is selected or the selection is no input field, and both
    // mean no typing.
    bool want = field && field->isFocused();
    if (want != impl_->textInput) {
        impl_->textInput = want;
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

void InputBridge::Shutdown() {
    Impl& m = *impl_;
    if (m.textInput) SDL_StopTextInput();
    m.textInput = false;
    for (auto& [id, pad] : m.pads) SDL_GameControllerClose(pad);
    m.pads.clear();
    m.primary = -1;
    if (m.wheel) SDL_JoystickClose(m.wheel);
    m.wheel = nullptr;
    m.wheelId = -1;
    // The window is null when Init never ran, and the mouse mode is then left alone.
    if (m.window) SDL_SetRelativeMouseMode(SDL_FALSE);
    // The handlers call into SDL, so they are removed to keep the clipboard from using it after
    // shutdown.
    Clipboard::setHandler = nullptr;
    Clipboard::getHandler = nullptr;
}

}  // namespace engine::desktop
