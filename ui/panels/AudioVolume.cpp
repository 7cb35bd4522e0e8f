/*
 * Passes volumes straight to and from the engine listener's static field and the settings, so no
 * copy is kept here.
 */
#include "ui/panels/AudioVolume.h"

#include "engine/audio/AudioSource.h"
#include "ui/settings/SettingsManager.h"

namespace AudioVolume {
void SetListenerVolume(float volume) {
    engine::AudioListener::volume = volume;
}
float ListenerVolume() {
    return engine::AudioListener::volume;
}
float SettingsMainVolume() {
    if (auto* settings = SettingsManager::Existing()) return settings->settings.mainVolume;
    return 1.0f;
}
}  // namespace AudioVolume
