#pragma once
// Input devices as the game reads them, and the one injection API through
// which the desktop backend and tests feed them.
//
// Direct reads: keys held / pressed this frame / released this frame, mouse
// position (screen pixels, origin bottom-left, y up), delta and scroll,
// gamepad buttons, triggers and sticks, touches, the accelerometer, typed
// text, and named axes. "This frame" edges are set when an event is injected
// (between frames, before the runtime steps) and cleared at the end of the
// frame by InputModule. Action maps (InputActions.h) are fed by the same events.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"

namespace engine {

enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, Backquote,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    NumpadEnter, NumpadPlus, NumpadMinus, NumpadMultiply, NumpadDivide, NumpadPeriod,
    Count
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2, Forward = 3, Back = 4 };

enum class GamepadButton {
    South, East, West, North,  // A, B, X, Y on the common layout
    LeftShoulder, RightShoulder,
    LeftTrigger, RightTrigger,  // also analog, see InjectGamepadTrigger
    Start, Select,
    LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

enum class GamepadStick { Left, Right };

// A steering wheel with pedals (on Linux a wheel reports as a plain joystick).
enum class WheelAxis {
    Steer,     // -1 full left .. 1 full right
    Throttle,  // 0 released .. 1 floored
    Brake,     // 0..1
    Clutch,    // 0..1
    Count
};
enum class WheelButton {
    South, East, West, North,
    LeftPaddle, RightPaddle,
    Start, Select,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    L2, R2, L3, R3,
    Plus, Minus, Horn,
    Gear1, Gear2, Gear3, Gear4, Gear5, Gear6, GearR,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class CursorLockMode { None, Locked, Confined };

struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;
    static void ResetForTests() {
        lockState = CursorLockMode::None;
        visible = true;
    }
};

class Input {
public:
    // Keyboard.
    static bool GetKey(Key k);      // held
    static bool GetKeyDown(Key k);  // went down this frame
    static bool GetKeyUp(Key k);    // went up this frame
    static bool anyKey();
    static bool anyKeyDown();
    static const std::string& inputString();  // text typed this frame (UTF-8)

    // Mouse. Buttons 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();     // screen pixels, origin bottom-left
    static Vector2 mouseDelta();        // pixels moved this frame
    static Vector2 mouseScrollDelta();  // wheel steps this frame (y > 0: away from the user)
    static bool mousePresent();

    // Gamepad (the first one).
    static bool gamepadConnected();
    static std::string gamepadName();  // product name as the platform reports it
    static bool GetGamepadButton(GamepadButton b);
    static bool GetGamepadButtonDown(GamepadButton b);
    static bool GetGamepadButtonUp(GamepadButton b);
    static float GetGamepadTrigger(bool right);  // 0..1
    static Vector2 GetGamepadStick(GamepadStick s);  // -1..1 each, y up

    // Steering wheel (the first one; binding paths "<LogitechG29>/steer", ...).
    static bool wheelConnected();
    static std::string wheelName();
    static float GetWheelAxis(WheelAxis a);
    static bool GetWheelButton(WheelButton b);

    // Touches and motion.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static Vector3 acceleration();  // in g; (0, -1, 0) lying flat face up... as injected

    // Named axes, raw (no smoothing): "Horizontal" (A/D, arrows, left stick x),
    // "Vertical" (W/S, arrows, left stick y), "Mouse X"/"Mouse Y" (mouse delta
    // x 0.1), "Mouse ScrollWheel" (wheel y x 0.1). Unknown names give 0 (logged once).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    // ---- injection (backends and tests) ----
    static void InjectKey(Key k, bool down);
    static void InjectText(const std::string& utf8);
    static void InjectMouseMove(const Vector2& position);  // absolute; delta accumulates
    static void InjectMouseDelta(const Vector2& delta);    // relative (locked cursor)
    static void InjectMouseButton(int button, bool down);
    static void InjectMouseScroll(const Vector2& steps);
    static void InjectGamepadConnected(bool connected, const std::string& name = "Gamepad");
    static void InjectGamepadButton(GamepadButton b, bool down);
    static void InjectGamepadTrigger(bool right, float value);
    static void InjectGamepadStick(GamepadStick s, const Vector2& value);
    static void InjectWheelConnected(bool connected, const std::string& name = "Wheel");
    static void InjectWheelAxis(WheelAxis a, float value);  // clamped to the axis' range
    static void InjectWheelButton(WheelButton b, bool down);
    // A touch by finger id: Began adds it, Moved/Stationary update it, Ended/Canceled
    // report it for this frame and remove it at the frame's end.
    static void InjectTouch(int fingerId, TouchPhase phase, const Vector2& position);
    static void InjectAcceleration(const Vector3& g);

    // Clears devices, edges, action maps' registry and any rebinding.
    static void ResetForTests();

    // Key names as in binding paths ("e", "space", "leftShift") and back.
    static std::string_view KeyName(Key k);
    static Key KeyFromName(std::string_view name);  // case-insensitive; Key::None if unknown
};

// Clears the frame's edges at the end of each frame (created by the first injection).
class InputModule : public RuntimeModule {
public:
    void Update() override;
    void EndFrame() override;
};

}  // namespace engine
