#pragma once
// The input-mode switch and the escape key. Only the mode state lives here
// for now; the action maps and device tracking arrive with the input reader.
#include "core/base/SingletonBehaviour.h"
#include "core/hub/InputType.h"

class InputManager : public SingletonBehaviour<InputManager> {
public:
    using InputType = hub::InputType;

    // While enabled it answers the hub's EnableInput, so that the clock and
    // the game saver switch modes without knowing the input layer.
    void OnEnable() override;
    void OnDisable() override;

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
