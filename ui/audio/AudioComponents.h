#pragma once
// The UI and menu sounds: the scene's audio manager behind the hub's audio
// channels, the click sound of a button, the main menu's music and the
// post-processing volume's settings listener.
#include <deque>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/settings/SettingsManager.h"

class AudioManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> cash, dialogue, uiclick, confettiClip;

    void OnEnable() override;
    void OnDisable() override;

    void PlayCash();
    void PlayDialogue(engine::AudioClip* clip);
    void PlayUIClick();
    void PlayConfetti();
};

// On a button: a click raises the hub's UI click sound.
class UIButtonSound : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
};

class MainMenuMusicPlayer : public engine::Behaviour {
public:
    struct MusicClip {
        engine::AudioClipPtr musicClip;
        float volume = 1.0f;  // 0..1
    };

    std::vector<MusicClip> musicClips;
    engine::Ref<engine::AudioSource> audioSource;
    std::deque<engine::AudioClip*> lastMusics;
    float masterVolume = 0.34f;

    // Clips that cannot come back while among the last ones played.
    static constexpr int kRecentClips = 4;

    void Start() override;
    void Update() override;
    // A clip not among the last four played (with four or fewer clips, the one played longest ago may return).
    void PlayRandomMusic();
    void ChangeSoundVolume(float volume);
};

class VolumeManager : public engine::Behaviour {
public:
    bool useDOF = false;

    static VolumeManager* Instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OpenUIBlur(bool) {}
    void SetVignette(bool) {}
    void SetMotionBlur(bool) {}

private:
    void OnSettings(SettingsManager::Settings*) {}
    static inline engine::Ref<VolumeManager> instance_;
};
