#pragma once
#include "core/hub/HubTypes.h"

class GameObjectAnimationEvents {
public:
    // target, target scale, duration (s), strength, vibrato
    engine::Action<engine::Transform*, engine::Vector3, float, float, int> OnScaleUpGameObject{
        [](engine::Transform*, engine::Vector3, float, float, int) {}};
};
