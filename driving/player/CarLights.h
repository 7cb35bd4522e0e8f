#pragma once
// What the driving input and HUD ask of a car's lamps; the car model's
// lighting system implements it.
#include "engine/core/Action.h"

enum class TurnsStates : int { Off = 0, Left = 1, Right = 2, Alarm = 3 };

namespace VQ {

class ICarLights {
public:
    virtual ~ICarLights() = default;
    virtual void ToggleMainLights() = 0;
    virtual void SwitchTurns(TurnsStates state) = 0;
    virtual engine::Action<bool, TurnsStates>& SignalEvent() = 0;  // on, state
    virtual engine::Action<bool>& HeadLightEvent() = 0;           // on
};

}  // namespace VQ
