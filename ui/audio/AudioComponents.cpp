/*
 * Plays the interface sounds and the main menu's music. AudioManager ties its play methods to the
 * hub's audio channels while it is enabled, so a button click travels from UIButtonSound through
 * the hub to it, with no direct link between the two. The menu player works alone: its Update
 * polls the source and starts another random track when nothing is playing, with a queue of recent
 * clips to avoid repeats. VolumeManager publishes itself as the instance and listens for settings
 * while enabled.
 */
#include "ui/audio/AudioComponents.h"

#include <algorithm>

#include "base/hub/AudioEvents.h"
#include "base/hub/HubCommands.h"
#include "engine/core/Random.h"

void AudioManager::OnEnable() {
    auto& a = EventManager::AudioEvents;
    a.PlayCash.Add(this, &AudioManager::PlayCash);
    a.PlayDialogue.Add(this, &AudioManager::PlayDialogue);
    a.PlayUIClick.Add(this, &AudioManager::PlayUIClick);
    a.PlayConfetti.Add(this, &AudioManager::PlayConfetti);
    // Unlike the play events this is a provider: callers ask it for the current manager, so
    // OnDisable has to clear it.
    a.AudioManager.Set(this, [this] { return this; });
}

void AudioManager::OnDisable() {
    auto& a = EventManager::AudioEvents;
    a.PlayCash.Remove(this, &AudioManager::PlayCash);
    a.PlayDialogue.Remove(this, &AudioManager::PlayDialogue);
    a.PlayUIClick.Remove(this, &AudioManager::PlayUIClick);
    a.PlayConfetti.Remove(this, &AudioManager::PlayConfetti);
    a.AudioManager.Clear(this);
}

void AudioManager::PlayCash() {
    if (!cash) return;
    // A new pitch for each play keeps quick repeats from sounding identical.
    cash->pitch = engine::Random::Range(0.8f, 1.2f);
    cash->Play();
}

void AudioManager::PlayDialogue(engine::AudioClip* clip) {
    if (!dialogue || !clip) return;
    // A new line cuts off the one still sounding, so two do not overlap on this source.
    if (dialogue->isPlaying()) dialogue->Stop();
    dialogue->pitch = engine::Random::Range(0.8f, 1.2f);
    // The hub passes the clip by pointer; the source keeps a non-owning handle to it.
    dialogue->PlayOneShot(engine::AudioClipPtr(engine::AudioClipPtr{}, clip));
}

void AudioManager::PlayUIClick() {
    if (!uiclick) return;
    uiclick->pitch = engine::Random::Range(0.9f, 1.1f);
    uiclick->Play();
}

void AudioManager::PlayConfetti() {
    if (confettiClip) confettiClip->Play();
}

void UIButtonSound::OnEnable() {
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.Add(this, &UIButtonSound::OnClick);
}

// Only this component's own listener goes; the button's other listeners stay.
void UIButtonSound::OnDisable() {
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.Remove(this, &UIButtonSound::OnClick);
}

void UIButtonSound::OnClick() {
    auto& a = EventManager::AudioEvents;
    if (a.PlayUIClick.IsSet()) a.PlayUIClick.Invoke();
}

void MainMenuMusicPlayer::Start() {
    if (!audioSource) audioSource = gameObject()->GetComponent<engine::AudioSource>();
}

void MainMenuMusicPlayer::Update() {
    if (audioSource && !audioSource->isPlaying()) PlayRandomMusic();
}

void MainMenuMusicPlayer::PlayRandomMusic() {
    if (musicClips.empty() || !audioSource) return;
    const int n = (int)musicClips.size();
    auto recent = [this](const MusicClip& c) {
        return std::find(lastMusics.begin(), lastMusics.end(), c.musicClip.get()) != lastMusics.end();
    };
    // The pick indexes musicClips directly, so n has to be an exclusive bound.
    int pick = engine::Random::Range(0, n);
    // With no more clips than the queue holds, every clip is eventually recent: let the oldest return.
    if (std::all_of(musicClips.begin(), musicClips.end(), recent)) {
        // With clips A, B and C played in that order all three are recent; dropping A makes it the
        // only possible pick. Without this step the reroll below would never end.
        while (!lastMusics.empty() && std::all_of(musicClips.begin(), musicClips.end(), recent))
            lastMusics.pop_front();
    }
    while (recent(musicClips[pick])) pick = engine::Random::Range(0, n);
    const MusicClip& chosen = musicClips[pick];
    lastMusics.push_back(chosen.musicClip.get());
    while ((int)lastMusics.size() > kRecentClips) lastMusics.pop_front();
    audioSource->clip = chosen.musicClip;
    audioSource->volume = masterVolume * chosen.volume;
    audioSource->Play();
}

void MainMenuMusicPlayer::ChangeSoundVolume(float volume) {
    if (audioSource) audioSource->volume = volume;
}

void VolumeManager::Awake() { instance_ = this; }

void VolumeManager::Start() { SettingsManager::Instance(); }

void VolumeManager::OnEnable() { EventManager::UpdateSettings.Add(this, &VolumeManager::OnSettings); }

void VolumeManager::OnDisable() { EventManager::UpdateSettings.Remove(this, &VolumeManager::OnSettings); }
