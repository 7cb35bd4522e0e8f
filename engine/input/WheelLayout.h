#pragma once
// How a steering wheel's plain joystick reports its controls: the Logitech
// G29's layout as the Linux driver gives it (axis 0 the wheel, 1 the clutch,
// 2 the throttle, 3 the brake; pedals read full scale when released). The
// desktop backend feeds a wheel through these; tests use them with made-up
// raw values.
#include "engine/input/Input.h"

namespace engine::wheel_layout {

// Joystick axis number -> wheel axis; false for axes the wheel does not use.
bool AxisOf(int joystickAxis, WheelAxis& out);
// A raw axis value (-32768..32767) as the wheel axis' range: the wheel -1..1,
// a pedal 0 released .. 1 floored.
float AxisValue(WheelAxis axis, int raw);
// Joystick button number -> wheel button; false for buttons without one.
bool ButtonOf(int joystickButton, WheelButton& out);
// The d-pad hat's bits (1 up, 2 right, 4 down, 8 left) as the four d-pad buttons.
struct Hat {
    bool up = false, down = false, left = false, right = false;
};
Hat HatOf(int bits);

}  // namespace engine::wheel_layout
