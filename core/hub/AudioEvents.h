/*
 * Sound requests and the audio manager getter; only PlayConfetti starts with an empty handler.
 */
#pragma once
#include "core/hub/HubTypes.h"

class AudioEvents {
public:
    engine::Getter<::AudioManager*> AudioManager;
    engine::Action<> PlayCash;
    engine::Action<engine::AudioClip*> PlayDialogue;
    engine::Action<> PlayUIClick;
    engine::Action<> PlayConfetti{[] {}};
};
