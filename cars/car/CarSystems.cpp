#include "cars/car/CarSystems.h"

#include "engine/render/Light.h"

void CarLightingSystem::SwitchOffAllLights() {
    SwitchMainLights(false);
    if (turnsState != TurnsStates::Off) TurnsEnable(TurnsStates::Off);
}

void CarLightingSystem::SwitchMainLights(bool on) {
    mainLightsOn = on;
    for (auto& l : mainLights)
        if (l) l->SetEnabled(on);
    if (headLightAction.IsSet()) headLightAction(on);
}

void CarLightingSystem::TurnsEnable(TurnsStates state) {
    turnsState = (state == turnsState) ? TurnsStates::Off : state;
    if (signalAction.IsSet()) signalAction(turnsState != TurnsStates::Off, turnsState);
}
