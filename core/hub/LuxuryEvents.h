/*
 * Holds one getter for a scene transform, unset until provided.
 */
#pragma once
#include "core/hub/HubTypes.h"

class LuxuryEvents {
public:
    engine::Getter<engine::Transform*> OnGetLuxurySpawnPosition;
};
