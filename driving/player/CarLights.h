#pragma once
// What the driving input and HUD ask of a car's lamps; the car model's
// lighting system implements it.
#include "engine/core/Action.h"

enum class TurnsStates { Off = 0, Left = 1, Right = 2, Alarm = 3 };

namespace VQ {

class ICarLights {
public:
    virtual ~ICarLights() = default;
    virtual bool MainLightsOn() const = 0;
    virtual void SwitchMainLights(bool on) = 0;
    // The same signal again switches it off.
    virtual void TurnsEnable(TurnsStates state) = 0;
    engine::Action<bool, TurnsStates> signalAction;  // on, state
    engine::Action<bool> headLightAction;           // on
};

}  // namespace VQ
