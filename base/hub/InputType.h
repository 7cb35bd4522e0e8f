#pragma once
// The input modes, one per action map; InputManager::InputType.

namespace hub {
enum class InputType {
    Player = 0,
    Car = 1,
    GameUI = 2,
    Tablet = 3,
    Computer = 4,
    Sleep = 5,
};
}  // namespace hub
