/*
 * Leaves the old state before entering the new one; a null state is allowed and makes Tick do
 * nothing.
 */
#include "base/bases/BaseStateMachine.h"

#include "engine/core/Log.h"

void BaseStateMachine::SetState(IState* state) {
    if (state == _currentState) engine::Debug::LogWarning("Same State is Set");
    if (_currentState) _currentState->OnExit();
    _currentState = state;
    if (_currentState) _currentState->OnEnter();
}

void BaseStateMachine::Tick() {
    if (_currentState) _currentState->OnTick();
}
