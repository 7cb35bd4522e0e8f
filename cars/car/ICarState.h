#pragma once
#include "cars/ICar.h"
#include "core/base/IState.h"

class ICarState : public IState {
public:
    using CarStateID = CarStateIDs::CarStateID;
    virtual CarStateID CurrentStateID() const = 0;
};
