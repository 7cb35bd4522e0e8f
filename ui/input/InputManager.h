#pragma once

class InputManager {
public:
    enum class InputType : int { Player = 0, Car = 1, GameUI = 2, Tablet = 3, Computer = 4, Sleep = 5 };
};
