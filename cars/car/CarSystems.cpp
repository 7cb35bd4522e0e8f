#include "cars/car/CarSystems.h"

#include "engine/render/Light.h"

void CarLightingSystem::SwitchOffAllLights() { SwitchMainLights(false); }

void CarLightingSystem::SwitchMainLights(bool on) {
    mainLightsOn = on;
    for (auto& l : mainLights)
        if (l) l->SetEnabled(on);
}
