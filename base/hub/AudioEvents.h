/*
 * Declares the sound channels of the hub from a single field list, which HubFields.h also uses for
 * resetting them.
 */
#pragma once
#include "base/hub/SubHubFields.h"

namespace engine {
class AudioClip;
}
// The field list writes this type with a leading :: because the getter field has the same name.
class AudioManager;

// The sub-hub's fields, written once (see SubHubFields.h).
#define CARLOT_AUDIO_EVENTS_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)   \
    GETTER(O, ::AudioManager*, AudioManager)                          \
    UNSET(O, PlayCash)                                                \
    UNSET(O, PlayDialogue, engine::AudioClip*)                        \
    UNSET(O, PlayUIClick)                                             \
    EMPTY(O, PlayConfetti)

class AudioEvents {
public:
    CARLOT_SUB_HUB_DECLARE(CARLOT_AUDIO_EVENTS_FIELDS)
};

CARLOT_SUB_HUB_INSTANCE(AudioEvents)
