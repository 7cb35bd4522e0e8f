#pragma once
// Input modes and device kinds, shared by the input manager and the reader.

// The input modes; each name is the name of one action map of the input asset.
enum class InputModeType {
    Player = 0,
    Car = 1,
    GameUI = 2,
    Tablet = 3,
    Computer = 4,
    Sleep = 5,
};

// The kind of device used last.
enum class InputDevice {
    Keyboard = 0,
    GamePad = 1,
    DualShock = 2,
    Logitech = 3,
};

const char* InputModeName(InputModeType type);
const char* InputDeviceName(InputDevice device);
