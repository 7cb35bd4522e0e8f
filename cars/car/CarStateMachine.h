#pragma once
#include "cars/car/ICarState.h"
#include "base/bases/BaseStateMachine.h"

class CarStateMachine : public BaseStateMachine {
public:
    using CarStateID = CarStateIDs::CarStateID;
    // The new id is recorded before the switch, so the old state's exit and
    // the new state's enter already see the new answers.
    void SetState(ICarState* state) {
        _previousStateID = _currentStateID;
        _currentStateID = state->CurrentStateID();
        BaseStateMachine::SetState(state);
    }
    CarStateID CurrentStateID() const { return _currentStateID; }
    // The state before the last switch.
    CarStateID PreviousStateID() const { return _previousStateID; }
    bool IsBuyable() const { return _currentStateID == CarStateID::Buyable; }
    bool IsSellable() const { return _currentStateID == CarStateID::Sellable; }
    bool IsDrive() const { return _currentStateID == CarStateID::Drive; }
    bool IsRepair() const { return _currentStateID == CarStateID::Repair; }
    bool IsIdle() const { return _currentStateID == CarStateID::Idle; }
    bool IsBroken() const { return _currentStateID == CarStateID::Broken; }
    bool IsDrag() const { return _currentStateID == CarStateID::AI_Drag; }

    bool inGarage = false;  // the car stands in the office yard

private:
    CarStateID _currentStateID = CarStateID::Idle;
    CarStateID _previousStateID = CarStateID::Idle;
};
