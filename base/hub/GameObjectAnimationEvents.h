#pragma once
#include "base/hub/SubHubFields.h"
#include "engine/core/Maths.h"

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_ANIMATION_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)                   \
    /* target, target scale, duration (s), strength, vibrato */                           \
    EMPTY(O, OnScaleUpGameObject, engine::Transform*, engine::Vector3, float, float, int)

class GameObjectAnimationEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_ANIMATION_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(GameObjectAnimationEvents)
