#pragma once
// State machine as a scene component; setting the current state again is ignored.
#include "base/bases/IState.h"
#include "engine/core/Object.h"

class BaseStateMachineMonoBehavior : public engine::Behaviour {
protected:
    void SetState(IState* state);
    void Tick();

    IState* _currentState = nullptr;
};
