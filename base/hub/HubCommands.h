#pragma once
#include "base/hub/ForwardTypes.h"
#include "base/hub/InputType.h"
#include "base/hub/SubHubFields.h"
#include "base/hub/TutorialID.h"

class IInputModes;

// Commands and queries answered by one owner while it is enabled.
#define CARLOT_HUB_COMMANDS_FIELDS(GETTER, UNSET, EMPTY)                  \
    UNSET(InteractTutorialItem, hub::TutorialID)                          \
    UNSET(ControlTrash)                                                   \
    UNSET(UpdateSettings, hub::Settings*)                                 \
    /* The scene's input-mode switch (InputManager while enabled): the */  \
    /* channel for the layers that may include the input, the interface */ \
    /* for the clock and the game saver below it. */                       \
    UNSET(EnableInput, hub::InputType)                                     \
    GETTER(::IInputModes*, InputModes)

CARLOT_HUB_DECLARE(CARLOT_HUB_COMMANDS_FIELDS)
