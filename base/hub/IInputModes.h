#pragma once
// The scene's input-mode switch and cursor as the clock and the game saver
// see them; the input manager sets itself on the hub (EventManager::InputModes)
// while enabled.
#include "base/hub/InputType.h"

class IInputModes {
public:
    virtual ~IInputModes() = default;
    virtual void EnableInput(hub::InputType type) = 0;
    virtual void ShowCursor(bool show) = 0;
};
