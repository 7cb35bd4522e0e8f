#pragma once
// A car model's sound: horn, shift sound and the engine voice templates for
// outside and inside.
#include <memory>

#include "engine/audio/EngineSound.h"

namespace engine {
class AudioClip;
}

class CarSoundData {
public:
    std::shared_ptr<engine::AudioClip> hornClip;
    engine::EngineSoundSettings shiftingSound;
    bool EV = false;
    float masterVolume = 0.5f;
    float internalVolumeMultiplier = 0.5f;
    float pitchMultiplier = 1.0f;
    engine::EngineSoundSettings resExternal, straightCutGearboxExternal, superChargerExternal;
    engine::EngineSoundSettings resInternal, straightCutGearboxInternal, superChargerInternal;
    float TurboVolume = 1.0f;
    float BoostVolume = 1.0f;
};
