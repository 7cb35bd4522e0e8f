#pragma once
// Audio sources and the listener. The model tracks what plays (position in
// the clip, one-shots, pause) every frame on its own, so headless runs and
// tests see the same isPlaying as a desktop run; the desktop mixer only
// turns the voices into sound.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

// One playing sound of a source: its clip or a one-shot.
struct AudioVoice {
    std::uint64_t id = 0;
    AudioClipPtr clip;
    double time = 0.0;  // seconds into the clip
    float volumeScale = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // 0 = 2D, 1 = 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float panStereo = 0.0f;
    int priority = 128;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    void Play();
    void PlayDelayed(float seconds);
    void Stop();  // also ends the one-shots
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // True while the clip plays (also while the listener is paused); false once paused or finished.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    float time() const { return main_ ? (float)main_->time : 0.0f; }
    void SetTime(float seconds);
    int OneShotCount() const { return (int)oneShots_.size(); }
    // Clip and one-shots currently sounding.
    std::vector<const AudioVoice*> Voices() const;

    // Gain and stereo pan (-1..1) heard at the listener, including the listener volume and mixer groups.
    void ComputeMix(const Transform* listener, float& gain, float& pan) const;
    // Distance attenuation of the 3D part alone.
    float DistanceGain(float distance) const;

    // Advances playback by real seconds (called by the audio module each frame).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<AudioVoice> main_;
    std::vector<AudioVoice> oneShots_;
    bool playing_ = false;
    bool paused_ = false;
    float delay_ = 0.0f;
};

class AudioListener : public Behaviour {
public:
    static inline float volume = 1.0f;
    static inline bool pause = false;
    // The active listener (first enabled), or null.
    static AudioListener* Current();
    static void ResetForTests() {
        volume = 1.0f;
        pause = false;
    }
};

// Steps every source once per frame by the unscaled frame time.
class AudioModule : public RuntimeModule {
public:
    void Update() override;
    void ComponentDestroyed(Component* c) override;
    void Track(AudioSource* s);
    const std::vector<Ref<AudioSource>>& sources() const { return sources_; }
    static std::uint64_t NextVoiceId();

private:
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
