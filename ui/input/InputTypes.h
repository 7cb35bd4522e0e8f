#pragma once
// Input modes and device kinds, shared by the input manager and the reader.
#include "base/hub/InputType.h"

// The input modes; each name is the name of one action map of the input asset.
using InputModeType = hub::InputType;

// The kind of device used last.
enum class InputDevice {
    Keyboard = 0,
    GamePad = 1,
    DualShock = 2,
    Logitech = 3,
};

const char* InputModeName(InputModeType type);
const char* InputDeviceName(InputDevice device);
