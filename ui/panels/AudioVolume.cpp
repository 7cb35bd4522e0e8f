#include "ui/panels/AudioVolume.h"

#include "engine/audio/AudioSource.h"

namespace AudioVolume {
void SetListenerVolume(float volume) {
    engine::AudioListener::volume = volume;
}
float ListenerVolume() {
    return engine::AudioListener::volume;
}
float SettingsMainVolume() {
    return 1.0f;
}
}  // namespace AudioVolume
