/*
 * Synthesises short clips from decaying sine notes and wires them to audio sources. BuildUiSounds
 * makes one object that carries the audio manager, its four sources and a component which puts
 * click sounds on the scene's buttons when it starts. BuildMenuMusic hands six tunes to a music
 * player. Those tunes live in a runtime module that makes them on the first request and drops them
 * at shutdown, so later menus reuse the same clips.
 */
#include "scenes/UiSounds.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/audio/AudioComponents.h"

namespace scenekit {
namespace {

constexpr int kRate = 22050;        // samples per second
constexpr float kTwoPi = 6.28318530718f;

// Adds a plucked note (a decaying sine with a soft octave) into the clip.
void Pluck(engine::AudioClip& clip, float startSeconds, float hz, float seconds, float amplitude) {
    const int from = (int)(startSeconds * clip.frequency);
    const int count = (int)(seconds * clip.frequency);
    for (int i = 0; i < count && from + i < (int)clip.data.size(); ++i) {
        const float t = (float)i / clip.frequency;
        // A 10 ms ramp from silence keeps the note from starting with an audible click.
        const float attack = std::min(1.0f, t / 0.01f);
        // At the end of the note the envelope is exp(-3), about 0.05, so cutting it there is
        // hardly heard.
        const float env = attack * std::exp(-3.0f * t / seconds);
        const float s = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hz * t);
        // Added, not assigned, so that notes which overlap in time are mixed.
        clip.data[from + i] += amplitude * env * s;
    }
}

// Twelve semitones double the frequency: 0 gives 220 Hz, 12 gives 440 Hz and -12 gives 110 Hz.
float Note(int semitonesFromA3) { return 220.0f * std::pow(2.0f, semitonesFromA3 / 12.0f); }

// A calm loop of arpeggios over four chords; `seed` picks the chord order and tempo.
engine::AudioClipPtr Tune(const std::string& name, int seed) {
    static const int kChords[][3] = {{0, 3, 7}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}, {-5, -1, 2}};
    const float beat = 0.30f + 0.04f * (seed % 3);  // s
    const int bars = 8, stepsPerBar = 8;
    // The extra second lets the last notes ring out. With seed 0 the bars take 64 * 0.30 = 19.2 s
    // and the clip lasts 20.2 s.
    auto clip = engine::AudioClip::Create(name, (int)(bars * stepsPerBar * beat * kRate) + kRate, 1, kRate);
    for (int bar = 0; bar < bars; ++bar) {
        // Seed 1 walks the chord rows as 1, 3, 0, 2, 4, 1, 3, 0.
        const int* chord = kChords[(bar * (seed + 1) + seed) % 5];
        Pluck(*clip, bar * stepsPerBar * beat, Note(chord[0] - 12), beat * stepsPerBar, 0.22f);
        for (int step = 0; step < stepsPerBar; ++step) {
            const int pattern[] = {0, 1, 2, 1, 2, 0, 1, 2};
            // The seed rotates the pattern, and the second half of the bar plays an octave higher.
            // With seed 0, step 4 on chord {0, 3, 7} takes tone 7 + 12 = 19.
            const int tone = chord[pattern[(step + seed) % 8]] + (step >= 4 ? 12 : 0);
            Pluck(*clip, (bar * stepsPerBar + step) * beat, Note(tone), beat * 2.5f, 0.12f);
        }
    }
    // Overlapping notes can add up to more than full scale, so the finished mix is limited once
    // here.
    for (float& s : clip->data) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

// At the first frame, when every panel of the scene has been built.
class ButtonSounds : public engine::MonoBehaviour {
public:
    void Start() override {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true))
            if (!b->gameObject()->GetComponent<UIButtonSound>()) b->gameObject()->AddComponent<UIButtonSound>();
    }
};

engine::AudioSource* Source(engine::GameObject* go, engine::AudioClipPtr clip, float volume) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    s->volume = volume;
    return s;
}

// The tunes are made once, side by side on worker threads, and kept for every later menu.
class MenuTuneBank : public engine::RuntimeModule {
public:
    const std::vector<engine::AudioClipPtr>& Tunes() {
        // The first call waits for all six jobs. The returned reference shows an empty list once
        // Shutdown has run.
        if (tunes_.empty()) {
            std::vector<std::future<engine::AudioClipPtr>> jobs;
            for (int i = 0; i < 6; ++i)
                jobs.push_back(std::async(std::launch::async, [i] { return Tune("menu_tune_" + std::to_string(i), i); }));
            // Collected in job order, so index i holds the tune of seed i whichever thread
            // finishes first.
            for (auto& j : jobs) tunes_.push_back(j.get());
        }
        return tunes_;
    }
    void Shutdown() override { tunes_.clear(); }

private:
    std::vector<engine::AudioClipPtr> tunes_;
};

}  // namespace

std::vector<engine::AudioClipPtr> MenuTunes() { return engine::Runtime::Current().Module<MenuTuneBank>().Tunes(); }

void BuildUiSounds() {
    auto* go = engine::CreateGameObject("AudioManager");
    auto* manager = go->AddComponent<AudioManager>();
    // Coins: two bright tones in quick succession.
    auto cash = engine::AudioClip::Create("cash", kRate / 2, 1, kRate);
    Pluck(*cash, 0.0f, 1318.5f, 0.25f, 0.35f);
    // Starts while the first tone still rings and ends at 0.43 s, inside the half-second clip.
    Pluck(*cash, 0.08f, 1760.0f, 0.35f, 0.35f);
    manager->cash = Source(go, cash, 0.8f);
    manager->dialogue = Source(go, nullptr, 1.0f);
    manager->uiclick = Source(go, engine::AudioClip::CreateTone("ui_click", 1200.0f, 0.03f, 0.35f,
                                                                engine::Waveform::Triangle, kRate),
                              0.7f);
    auto confetti = engine::AudioClip::Create("confetti", kRate, 1, kRate);
    const int rising[] = {0, 4, 7, 12, 16};
    // The fifth note starts at 0.36 s and ends at 0.86 s, within the one-second clip.
    for (int i = 0; i < 5; ++i) Pluck(*confetti, i * 0.09f, Note(12 + rising[i]), 0.5f, 0.25f);
    manager->confettiClip = Source(go, confetti, 0.8f);
    go->AddComponent<ButtonSounds>();
}

void BuildMenuMusic() {
    auto* go = engine::CreateGameObject("MainMenuMusic");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* player = go->AddComponent<MainMenuMusicPlayer>();
    player->audioSource = source;
    for (auto& clip : MenuTunes()) player->musicClips.push_back({clip, 1.0f});
}

}  // namespace scenekit
