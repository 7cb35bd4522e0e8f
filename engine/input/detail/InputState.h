#pragma once
// Device state shared by the direct reads and the action maps (input internals).
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputActions.h"

namespace engine::input_detail {

constexpr int kKeys = (int)Key::Count;
constexpr int kPadButtons = (int)GamepadButton::Count;
constexpr int kWheelAxes = (int)WheelAxis::Count;
constexpr int kWheelButtons = (int)WheelButton::Count;
enum WheelControl { kWheelAxis0 = 100 };  // buttons 0.., axes kWheelAxis0 + axis

// Control indices beyond the button ranges.
enum MouseControl { kMousePosition = 10, kMouseDelta = 11, kMouseScroll = 12 };
enum PadControl { kLeftStick = 100, kRightStick = 101, kDpad = 102, kStickSub = 110 };  // + stick * 10 + sub
enum StickSub { kSubX, kSubY, kSubUp, kSubDown, kSubLeft, kSubRight };
enum TouchControl { kTouchPress = 0, kTouchPosition = 1, kTouchDelta = 2 };

struct Edges {
    bool held = false, down = false, up = false;
    void Set(bool on) {
        if (on == held) return;
        held = on;
        (on ? down : up) = true;
    }
    void Clear() { down = up = false; }
};

struct State {
    std::array<Edges, kKeys> keys{};
    std::string text;
    std::array<Edges, 5> mouseButtons{};
    Vector2 mousePos{0, 0}, mouseDelta{0, 0}, scroll{0, 0};
    bool mousePresent = false;
    bool padConnected = false;
    std::string padName;
    std::array<Edges, kPadButtons> pad{};
    float triggers[2] = {0, 0};
    Vector2 sticks[2] = {{0, 0}, {0, 0}};
    bool wheelConnected = false;
    std::string wheelName;
    std::array<float, kWheelAxes> wheelAxes{};
    std::array<Edges, kWheelButtons> wheel{};
    std::vector<Touch> touches;
    Vector3 accel{0, 0, 0};
    std::vector<InputAction*> enabledActions;
    std::shared_ptr<RebindingOperation> rebind;
    std::set<std::string, std::less<>> warnedAxes;
};

State& S();
// Current value of a control (buttons in x).
Vector2 Read(const InputControlId& id);
std::string PathOf(const InputControlId& id);
// Tells the rebinding operation and the enabled actions that a control changed.
void Changed(const InputControlId& id);
void EnsureModule();

}  // namespace engine::input_detail
