/*
 * One getter for the travel manager, unset until a provider sets it.
 */
#pragma once
#include "core/hub/HubTypes.h"

class TravelEvents {
public:
    engine::Getter<TravelManager*> travelManager;
};
