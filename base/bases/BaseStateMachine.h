#pragma once
// Plain state machine. The derived machine owns its state objects; the
// machine only points at the current one.
#include "base/bases/IState.h"

class BaseStateMachine {
public:
    virtual ~BaseStateMachine() = default;
    // Once per frame, from the owner.
    void Tick();

protected:
    // Setting the current state again re-enters it (with a warning).
    void SetState(IState* state);

    IState* _currentState = nullptr;
};
