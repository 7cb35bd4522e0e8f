#pragma once
#include <string>

#include "base/hub/SubHubFields.h"

// Messages for the player: the HUD's notifications and the menu's warnings.
#define CARLOT_HUB_NOTICES_FIELDS(GETTER, UNSET, EMPTY) \
    UNSET(NewNotification, std::string, float)          \
    UNSET(MenuWarningNotification, std::string)

CARLOT_HUB_DECLARE(CARLOT_HUB_NOTICES_FIELDS)
