/*
 * Swaps the current state between exit and enter, so OnEnter already runs with the new state as
 * current.
 */
#include "base/bases/BaseStateMachineMonoBehavior.h"

void BaseStateMachineMonoBehavior::SetState(IState* state) {
    if (state == _currentState) return;
    if (_currentState) _currentState->OnExit();
    _currentState = state;
    if (_currentState) _currentState->OnEnter();
}

void BaseStateMachineMonoBehavior::Tick() {
    if (_currentState) _currentState->OnTick();
}
