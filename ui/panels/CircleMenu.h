#pragma once
#include "core/hub/ForwardTypes.h"

class CircleMenu {
public:
    using CircleMenuSlots = hub::CircleMenuSlots;
};
