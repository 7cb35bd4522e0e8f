#pragma once
#include "core/hub/ForwardTypes.h"

class SettingsManager {
public:
    using Settings = hub::Settings;
};
