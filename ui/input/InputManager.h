#pragma once
// The input-mode switch and the escape key. Only the mode state lives here
// for now; the action maps and device tracking arrive with the input reader.
#include "core/base/SingletonBehaviour.h"

class InputManager : public SingletonBehaviour<InputManager> {
public:
    enum class InputType {
        Player = 0,
        Car = 1,
        GameUI = 2,
        Tablet = 3,
        Computer = 4,
        Sleep = 5,
    };

    // Escape goes to the UI (pause, or back out of the current panel).
    void Update() override;

    // Switch the input mode.
    void EnableInput(InputType type);
    InputType currentInputType() const { return currentInputType_; }
    // How many times a mode was applied (tests follow the sequence of switches).
    int switchCount() const { return switchCount_; }

    static void ResetForTests() { ResetInstanceForTests(); }

private:
    InputType currentInputType_ = InputType::Player;
    int switchCount_ = 0;
};
