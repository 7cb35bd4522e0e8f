#include "engine/input/WheelLayout.h"

#include <algorithm>
#include <iterator>

namespace engine::wheel_layout {

bool AxisOf(int joystickAxis, WheelAxis& out) {
    switch (joystickAxis) {
        case 0: out = WheelAxis::Steer; return true;
        case 1: out = WheelAxis::Clutch; return true;
        case 2: out = WheelAxis::Throttle; return true;
        case 3: out = WheelAxis::Brake; return true;
        default: return false;
    }
}

float AxisValue(WheelAxis axis, int raw) {
    raw = std::clamp(raw, -32768, 32767);
    if (axis == WheelAxis::Steer) return raw < 0 ? raw / 32768.0f : raw / 32767.0f;
    return std::clamp((32767.0f - (float)raw) / 65535.0f, 0.0f, 1.0f);
}

bool ButtonOf(int joystickButton, WheelButton& out) {
    // Cross, square, circle, triangle, the paddles, R2, L2, share, options,
    // R3, L3, the shifter's six gears and reverse, plus, minus, then the
    // dial, its enter and the PS button (used as the horn).
    static constexpr int kNone = -1;
    static constexpr int kMap[] = {
        (int)WheelButton::South, (int)WheelButton::West,  (int)WheelButton::East,        (int)WheelButton::North,
        (int)WheelButton::RightPaddle, (int)WheelButton::LeftPaddle, (int)WheelButton::R2, (int)WheelButton::L2,
        (int)WheelButton::Select, (int)WheelButton::Start, (int)WheelButton::R3, (int)WheelButton::L3,
        (int)WheelButton::Gear1, (int)WheelButton::Gear2, (int)WheelButton::Gear3, (int)WheelButton::Gear4,
        (int)WheelButton::Gear5, (int)WheelButton::Gear6, (int)WheelButton::GearR, (int)WheelButton::Plus,
        (int)WheelButton::Minus, kNone, kNone, kNone, (int)WheelButton::Horn};
    if (joystickButton < 0 || joystickButton >= (int)std::size(kMap) || kMap[joystickButton] == kNone) return false;
    out = (WheelButton)kMap[joystickButton];
    return true;
}

Hat HatOf(int bits) { return {(bits & 1) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 2) != 0}; }

}  // namespace engine::wheel_layout
