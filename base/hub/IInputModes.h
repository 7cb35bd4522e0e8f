#pragma once
// The scene's input-mode switch as the clock and the game saver see it; the
// input manager sets itself on the hub (EventManager::InputModes) while
// enabled.
#include "base/hub/InputType.h"

class IInputModes {
public:
    virtual ~IInputModes() = default;
    virtual void EnableInput(hub::InputType type) = 0;
};
