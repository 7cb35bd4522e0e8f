/*
 * Extends IState with the identifier of the car state it represents.
 */
#pragma once
#include "model/cars/ICar.h"
#include "base/bases/IState.h"

class ICarState : public IState {
public:
    using CarStateID = CarStateIDs::CarStateID;
    virtual CarStateID CurrentStateID() const = 0;
};
