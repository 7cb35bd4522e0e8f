#pragma once
// The UI sounds of a scene: the audio manager behind the hub's cash, dialogue,
// click and confetti channels, the click on every button, and the main
// menu's music. The clips are generated.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace scenekit {
// The scene's "AudioManager" with its four sources; every button of the scene
// gets a click sound at the first frame.
void BuildUiSounds();
// The main menu's "MainMenuMusic": a random, non-repeating tune.
void BuildMenuMusic();
// The menu tunes (short generated pieces).
std::vector<engine::AudioClipPtr> MenuTunes();
}  // namespace scenekit
