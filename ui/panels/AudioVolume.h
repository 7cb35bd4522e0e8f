#pragma once
// The listener volume that pause and resume switch, and the volume resume
// returns to.
namespace AudioVolume {
void SetListenerVolume(float volume);
float ListenerVolume();
// The settings' main volume; full volume until a settings manager provides one.
float SettingsMainVolume();
}  // namespace AudioVolume
