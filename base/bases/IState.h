/*
 * Callbacks by which a machine enters, ticks and leaves a state.
 */
#pragma once

class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnTick() = 0;
    virtual void OnExit() = 0;
};
