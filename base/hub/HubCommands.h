#pragma once
#include "base/hub/HubTypes.h"
#include "base/hub/SubHubFields.h"

// Commands and queries answered by one owner while it is enabled.
#define CARLOT_HUB_COMMANDS_FIELDS(GETTER, UNSET, EMPTY)                  \
    UNSET(AddCarToRepairArea, ICar*, int)                                 \
    GETTER(std::vector<bool>, GetEmptyRepairArea)                         \
    UNSET(InteractTutorialItem, hub::TutorialID)                          \
    UNSET(ControlTrash)                                                   \
    UNSET(UpdateSettings, hub::Settings*)                                 \
    /* The scene's input-mode switch (InputManager while enabled), for */ \
    /* the clock and the game saver below the input layer. */             \
    UNSET(EnableInput, hub::InputType)

CARLOT_HUB_DECLARE(CARLOT_HUB_COMMANDS_FIELDS)
