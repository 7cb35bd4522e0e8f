#pragma once
// A car engine voice made in code: loops of a four-stroke engine are built at
// a few fixed engine speeds when the voice starts, then played pitched to the
// current rpm and crossfaded between the two nearest, with on-throttle and
// off-throttle sets. Companions: gearbox whine, supercharger whine and the
// gear-shift sound.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;

namespace enginesound {
// One engine loop: `rpm` engine speed it was made at, whole cam cycles so it loops
// without a click. Cylinder firing (cylinders / 2 per revolution) is the strongest line.
AudioClipPtr CreateEngineLoop(float rpm, bool onLoad, int cylinders = 4, float seconds = 1.0f,
                              std::uint32_t seed = 7, int frequency = 22050);
// The firing frequency (Hz) of a four-stroke engine.
inline float FiringFrequency(float rpm, int cylinders = 4) { return rpm / 60.0f * cylinders * 0.5f; }
// Mixes the sources as the audio device would (pitch resampling, gain), mono,
// starting at each voice's current time. For tests and the spectrum check.
std::vector<float> RenderSources(const std::vector<AudioSource*>& sources, float seconds, int rate = 22050);
}  // namespace enginesound

// Settings shared by the voice and its companions; a car's sound data holds one per voice.
struct EngineSoundSettings {
    float pitchMultiplier = 1.0f;     // factor on every layer's pitch
    float masterVolume = 1.0f;        // 0..1
    float minDistance = 15.0f;        // m, full volume inside
    float maxDistance = 100.0f;       // m, silent beyond
    int cylinders = 4;
    float idleRpm = 800.0f;           // rpm
    float onLoadVolume = 1.0f;        // factor of the on-throttle layers
    float offLoadVolume = 0.6f;       // factor of the off-throttle layers
    float baseTone = 520.0f;          // Hz, whines at pitch 1
    float playTime = 1.0f;            // s, shift sound
};

class EngineSoundVoice : public Behaviour {
public:
    // Per-frame feed.
    float engineCurrentRPM = 0;       // rpm
    bool gasPedalPressing = false;
    bool isShifting = false;
    bool isReversing = false;
    float carCurrentSpeed = 0;        // km/h

    // Configuration.
    EngineSoundSettings settings;
    float maxRPMLimit = 7000;         // rpm, rev limit
    float carMaxSpeed = 250;          // km/h
    Ref<Transform> audioListener;     // null: the scene's listener decides
    bool reverseBeep = false;
    float reverseBeepVolume = 0.03f;
    bool windNoiseEnabled = true;
    float windMinDistance = 15, windMaxDistance = 100;  // m
    AnimationCurve reversingVolume{{0.0f, 0.0f}, {1.0f, 0.1f}};  // over speed / top speed
    AnimationCurve reversingPitch{{0.0f, 0.15f}, {1.0f, 0.3f}};
    float volume() const { return settings.masterVolume; }
    void SetVolume(float v) { settings.masterVolume = v; }

    // The engine speeds the loops are made at.
    static constexpr std::array<float, 5> kLayerRpm{900, 2000, 3500, 5200, 7200};

    struct Mix {
        std::array<float, kLayerRpm.size()> on{}, off{};  // gains
        std::array<float, kLayerRpm.size()> pitch{};
    };
    // Pure mixing maths: gains and pitches of the layers for an rpm and a throttle blend (0 off .. 1 on).
    static Mix MixFor(float rpm, float throttle, float pitchMultiplier);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Steps the mix by dt seconds (Update calls it with the frame time).
    void Step(float dt);
    std::vector<AudioSource*> Sources() const;
    float throttleBlend() const { return throttle_; }

private:
    void Build();
    bool built_ = false;
    float throttle_ = 0;
    float rpmSmooth_ = 0;
    std::vector<Ref<AudioSource>> on_, off_;
    Ref<AudioSource> wind_, reverse_;
};

// A whine whose pitch follows road speed (straight-cut gearbox) or engine speed (supercharger).
class EngineWhine : public Behaviour {
public:
    enum class Follows { RoadSpeed = 0, EngineSpeed = 1 };
    Follows follows = Follows::RoadSpeed;
    EngineSoundSettings settings;
    Ref<EngineSoundVoice> voice;  // the feed comes from the engine voice
    float volume = 0.1f;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    AudioSource* Source() const { return source_.get(); }

private:
    Ref<AudioSource> source_;
};

// Plays a short shift clunk when the voice starts a gear change.
class GearShiftSound : public Behaviour {
public:
    EngineSoundSettings settings;
    Ref<EngineSoundVoice> voice;
    float volume = 0.3f;
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    int shiftsPlayed = 0;

private:
    Ref<AudioSource> source_;
    AudioClipPtr clip_;
    bool wasShifting_ = false;
};

}  // namespace engine
