#include "ui/input/InputManager.h"

void InputManager::EnableInput(InputType type) {
    currentInputType_ = type;
    ++switchCount_;
}
