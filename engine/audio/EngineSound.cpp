/*
 * Synthesises engine, wind, whine and gear-shift clips and drives them from the car's state. For
 * each rpm layer one loop is made for load and one for coasting; EngineSoundBank caches them so
 * that voices with equal keys share the samples. EngineSoundVoice keeps all its loops running and
 * each frame changes only volume and pitch, using the weights from MixFor. EngineWhine and
 * GearShiftSound read speed, rpm and shift state from the voice they refer to. RenderSources mixes
 * sources into a plain buffer without advancing them.
 */
#include "engine/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSoundBank.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float kTau = 6.28318530718f;

// Advances the state in place; it must not be zero, or every later value is zero as well.
std::uint32_t Next(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
float Unit(std::uint32_t& s) { return (float)(Next(s) & 0xffffff) / (float)0xffffff; }

void Normalise(std::vector<float>& d, float peak) {
    float m = 0;
    for (float v : d) m = std::max(m, std::fabs(v));
    // A silent buffer is left as it is, which avoids dividing by zero.
    if (m > 0)
        for (float& v : d) v *= peak / m;
}

// Whole cycles of `hz` with a few harmonics: a whine that loops cleanly.
AudioClipPtr WhineLoop(const char* name, float hz, int frequency) {
    // Used for its length and rate; the sine it holds is overwritten below.
    auto c = AudioClip::CreateLoop(name, hz, 0.5f, 0.5f, Waveform::Sine, frequency);
    const int n = c->samples();
    // Repeats the cycle rounding of CreateLoop, so the 0.5 must match the seconds passed above.
    // 2400 Hz at 22050 gives 1200 cycles in 11025 samples, and the second and third harmonics then
    // close at the seam too.
    const float exact = std::round(hz * 0.5f) * frequency / n;
    for (int i = 0; i < n; ++i) {
        const float t = (float)i / frequency;
        c->data[i] = 0.5f * std::sin(kTau * exact * t) + 0.2f * std::sin(kTau * 2 * exact * t) +
                     0.08f * std::sin(kTau * 3 * exact * t);
    }
    Normalise(c->data, 0.6f);
    return c;
}

AudioSource* NewLoopSource(GameObject* go, AudioClipPtr clip, const EngineSoundSettings& s) {
    auto* src = go->AddComponent<AudioSource>();
    src->clip = std::move(clip);
    src->loop = true;
    src->playOnAwake = false;
    src->spatialBlend = 1.0f;
    src->minDistance = s.minDistance;
    src->maxDistance = s.maxDistance;
    src->rolloffMode = AudioRolloffMode::Linear;
    // Silent until the owning component sets a level in its update.
    src->volume = 0;
    return src;
}
}  // namespace

namespace enginesound {

AudioClipPtr CreateEngineLoop(float rpm, bool onLoad, int cylinders, float seconds, std::uint32_t seed,
                              int frequency) {
    cylinders = std::max(1, cylinders);
    // One cam turn takes two crank turns, hence 2 * 60: 3000 rpm gives 25 Hz.
    const float cam = std::max(1.0f, rpm) / 120.0f;  // Hz, one cam turn fires every cylinder once
    // A whole number of samples per cam cycle is what allows one cycle to be copied later. 25 Hz
    // at 22050 gives 882 samples.
    const int period = std::max(8, (int)std::lround(frequency / cam));
    const int cycles = std::max(1, (int)std::lround(cam * seconds));
    const int n = period * cycles;
    auto clip = AudioClip::Create((onLoad ? "EngineOn" : "EngineOff") + std::to_string((int)rpm), n, 1, frequency);
    const float fc = (float)frequency / period;  // exact cam frequency of the loop
    // Rpm and load enter the seed, so layers get different phases and noise, yet the same
    // arguments always give the same clip.
    std::uint32_t s = seed * 2654435761u + (std::uint32_t)rpm + (onLoad ? 17u : 3u);
    if (!s) s = 1;
    // Harmonics of the cam frequency: the firing order and its multiples carry the tone,
    // the orders between them the roughness of uneven cylinders.
    const float roll = onLoad ? 1.1f : 1.6f;  // steeper off throttle: a duller note
    std::vector<float> amp, phase;
    // Stays below half the sample rate, where harmonics would alias, and stops at 64; with 4
    // cylinders that covers 16 multiples of the firing frequency.
    for (int h = 1; h * fc < frequency * 0.45f && h <= 64; ++h) {
        const bool firing = h % cylinders == 0;
        const float order = std::max(1.0f, (float)h / cylinders);
        // The second firing multiple gets about 0.47 on load and 0.33 off it. Harmonics below the
        // firing frequency count as order 1, so they stay at 0.14 and are not boosted.
        const float a = (firing ? 1.0f : 0.14f) * std::pow(order, -roll);
        amp.push_back(a);
        // Random phases keep the harmonics from all peaking at the same instant.
        phase.push_back(Unit(s) * kTau);
    }
    std::vector<float>& d = clip->data;
    // The tone repeats every cam cycle: make one and copy it.
    for (int i = 0; i < period; ++i) {
        const float t = (float)i / period;  // position in the cam cycle
        float v = 0;
        // Entry h holds harmonic h + 1, since the loop above starts counting at 1.
        for (size_t h = 0; h < amp.size(); ++h) v += amp[h] * std::sin(kTau * (float)(h + 1) * t + phase[h]);
        d[i] = v;
    }
    // Needs ascending order: each sample reads the one a full period earlier, which may itself be
    // a copy.
    for (int i = period; i < n; ++i) d[i] = d[i - period];
    // Combustion noise: a burst after every firing, low-passed, stronger under load.
    const float burst = onLoad ? 0.2f : 0.06f;
    // Kept fractional so the bursts stay in step with the tone: 882 samples over 4 cylinders is
    // 220.5.
    const float firingPeriod = (float)period / cylinders;  // samples
    float lp = 0;
    for (int i = 0; i < n; ++i) {
        const float sinceFire = std::fmod((float)i, firingPeriod) / firingPeriod;
        // Falls from 1 at the firing to about 0.0025 just before the next one.
        const float env = std::exp(-sinceFire * 6.0f);
        lp += 0.25f * ((Unit(s) * 2 - 1) - lp);
        d[i] += burst * env * lp * 3.0f;
    }
    // Runs after the noise is added, so load and coast loops peak alike and their balance is left
    // to the volumes set in Step.
    Normalise(d, 0.8f);
    return clip;
}

EngineLoops MakeEngineLoops(const EngineKey& key) {
    EngineLoops loops;
    for (size_t i = 0; i < EngineSoundVoice::kLayerRpm.size(); ++i) {
        // Clip i belongs to layer i; MixFor divides by the same rpm to get its pitch.
        const float rpm = EngineSoundVoice::kLayerRpm[i];
        loops.on[i] = CreateEngineLoop(rpm, true, key.cylinders, key.seconds, key.seed, key.frequency);
        loops.off[i] = CreateEngineLoop(rpm, false, key.cylinders, key.seconds, key.seed, key.frequency);
    }
    return loops;
}

std::vector<float> RenderSources(const std::vector<AudioSource*>& sources, float seconds, int rate) {
    const int n = std::max(0, (int)std::lround(seconds * rate));
    std::vector<float> out((size_t)n, 0.0f);
    for (AudioSource* src : sources) {
        // One-shots sound on a source whose own clip is stopped, as the device mixes them.
        if (!src || src->isPaused() || src->mute) continue;
        for (const AudioVoice* v : src->Voices()) {
            if (!v->clip || v->clip->samples() == 0) continue;
            const AudioClip& c = *v->clip;
            // Source samples per output sample: a 44100 Hz clip rendered at 22050 with pitch 1
            // steps by 2. The floor of 0.01 keeps the position moving.
            const double step = (double)c.frequency / rate * std::max(0.01f, std::fabs(src->pitch));
            // A local position, so rendering leaves the voice's own time unchanged.
            double pos = v->time * c.frequency;
            const int len = c.samples();
            for (int i = 0; i < n; ++i) {
                if (pos >= len) {
                    if (!v->loop) break;
                    pos = std::fmod(pos, (double)len);
                }
                const int a = (int)pos;
                // Wraps to the first sample, so a loop is interpolated across its seam.
                const int b = (a + 1) % len;
                const float f = (float)(pos - a);
                // Reads only the first channel. Distance, pan, mixer groups and listener volume
                // play no part here.
                const float x = c.data[(size_t)a * c.channels] * (1 - f) + c.data[(size_t)b * c.channels] * f;
                out[(size_t)i] += x * src->volume * v->volumeScale;
                pos += step;
            }
        }
    }
    return out;
}

}  // namespace enginesound

const enginesound::EngineLoops& EngineSoundBank::Loops(const enginesound::EngineKey& key) {
    auto it = loops_.find(key);
    if (it == loops_.end()) {
        // A key that was not prepared is rendered on the calling thread and stored as an already
        // fulfilled future, so both routes share one map.
        std::promise<enginesound::EngineLoops> made;
        made.set_value(enginesound::MakeEngineLoops(key));
        it = loops_.emplace(key, made.get_future().share()).first;
    }
    return it->second.get();  // waits for a worker still making them
}

void EngineSoundBank::Prepare(const enginesound::EngineKey& key) {
    if (loops_.count(key)) return;
    // The worker gets its own copy of the key and never touches the map. The map has no lock, so
    // Prepare and Loops belong on one thread.
    loops_.emplace(key, std::async(std::launch::async, [key] { return enginesound::MakeEngineLoops(key); }).share());
}

AudioClipPtr EngineSoundBank::Wind() {
    if (!wind_) {
        wind_ = AudioClip::CreateNoise("Wind", 1.0f, 0.4f, 11, 22050);
        // Soften the noise into a rush.
        float lp = 0;
        // A one-pole low-pass whose state runs on from sample to sample; the factor 4 raises the
        // level that filtering takes away.
        for (float& v : wind_->data) v = (lp += 0.08f * (v - lp)) * 4.0f;
    }
    return wind_;
}

AudioClipPtr EngineSoundBank::Whine(const char* name, float hz) {
    // Creates an empty slot on first use. Name and frequency together form the key, so the same
    // name at another pitch gets its own clip.
    auto& clip = whines_[{name, hz}];
    if (!clip) clip = WhineLoop(name, hz, 22050);
    return clip;
}

AudioClipPtr EngineSoundBank::GearShift() {
    if (!shift_) {
        // A dull clunk: a decaying low thud under a short click of noise.
        const int rate = 22050;
        // A sixth of a second, 3675 samples; by then the thud has decayed to under 1 %.
        const int n = rate / 6;
        shift_ = AudioClip::Create("GearShift", n, 1, rate);
        std::uint32_t s = 99;
        for (int i = 0; i < n; ++i) {
            const float t = (float)i / rate;
            shift_->data[i] =
                0.7f * std::sin(kTau * 90 * t) * std::exp(-t * 30) + 0.4f * (Unit(s) * 2 - 1) * std::exp(-t * 90);
        }
    }
    return shift_;
}

void EngineSoundBank::Shutdown() {
    // Waits for every worker before the results are dropped. Sources that still hold a clip keep
    // it alive through their shared pointer.
    for (auto& [key, loops] : loops_) loops.wait();
    loops_.clear();
    whines_.clear();
    wind_.reset();
    shift_.reset();
}

EngineSoundVoice::Mix EngineSoundVoice::MixFor(float rpm, float throttle, float pitchMultiplier) {
    Mix m;
    constexpr size_t N = kLayerRpm.size();
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    rpm = std::max(rpm, 1.0f);
    std::array<float, N> g{};
    // Outside the range of the layers the nearest one plays alone and only its pitch follows the
    // rpm.
    if (rpm <= kLayerRpm.front()) {
        g[0] = 1;
    } else if (rpm >= kLayerRpm.back()) {
        g[N - 1] = 1;
    } else {
        for (size_t i = 0; i + 1 < N; ++i)
            if (rpm < kLayerRpm[i + 1]) {
                const float x = (rpm - kLayerRpm[i]) / (kLayerRpm[i + 1] - kLayerRpm[i]);
                // Halfway between two layers both get about 0.707, whose squares add up to 1, so
                // the power stays even through the fade.
                g[i] = std::cos(x * kTau / 4);  // equal-power crossfade
                g[i + 1] = std::sin(x * kTau / 4);
                break;
            }
    }
    // Louder as it revs; on throttle louder than coasting.
    const float level = std::clamp(0.4f + 0.6f * rpm / kLayerRpm.back(), 0.0f, 1.0f);
    for (size_t i = 0; i < N; ++i) {
        // Square roots keep the power of the load and coast pair constant: a throttle of 0.25
        // gives 0.5 and about 0.866.
        m.on[i] = g[i] * level * std::sqrt(throttle);
        m.off[i] = g[i] * level * std::sqrt(1 - throttle);
        // A loop made at 3000 rpm plays at 1.1 for 3300 rpm. Neighbouring layers thus sound the
        // same note while they crossfade.
        m.pitch[i] = rpm / kLayerRpm[i] * pitchMultiplier;
    }
    return m;
}

void EngineSoundVoice::Build() {
    if (built_) return;
    // Awake and OnEnable both call Build; the flag keeps the second call from adding another set
    // of sources.
    built_ = true;
    auto* go = CreateGameObject("EngineLayers", transform());
    auto& bank = EngineSoundBank::Of(Runtime::Current());
    // Made on a worker the first time an engine kind is heard: the main thread only waits.
    const enginesound::EngineKey key{.cylinders = settings.cylinders};
    bank.Prepare(key);
    const auto& loops = bank.Loops(key);
    // Both lists are filled in layer order, because Step pairs them with the mix by index.
    for (size_t i = 0; i < kLayerRpm.size(); ++i) {
        on_.emplace_back(NewLoopSource(go, loops.on[i], settings));
        off_.emplace_back(NewLoopSource(go, loops.off[i], settings));
    }
    wind_ = NewLoopSource(go, bank.Wind(), settings);
    // Wind has its own range, set once here; Step refreshes distances only for the engine layers.
    wind_->minDistance = windMinDistance;
    wind_->maxDistance = windMaxDistance;
    reverse_ = NewLoopSource(go, bank.Whine("ReverseWhine", 2400), settings);
}

void EngineSoundVoice::Awake() { Build(); }

void EngineSoundVoice::OnEnable() {
    Build();
    rpmSmooth_ = engineCurrentRPM;
    // All loops start together and keep running at zero volume, so a crossfade never has to start
    // a clip.
    for (auto* s : Sources()) s->Play();
    // A zero step jumps straight to the current targets, so volumes are right before the first
    // Update and nothing sweeps in.
    Step(0);
}

void EngineSoundVoice::OnDisable() {
    for (auto* s : Sources()) s->Stop();
}

std::vector<AudioSource*> EngineSoundVoice::Sources() const {
    std::vector<AudioSource*> out;
    for (auto& r : on_)
        if (r) out.push_back(r.get());
    for (auto& r : off_)
        if (r) out.push_back(r.get());
    if (wind_) out.push_back(wind_.get());
    if (reverse_) out.push_back(reverse_.get());
    return out;
}

void EngineSoundVoice::Update() { Step(Time::deltaTime); }

void EngineSoundVoice::Step(float dt) {
    const float target = std::clamp(engineCurrentRPM, 0.0f, maxRPMLimit * 1.02f);
    // The needle is smooth already; a short lag only hides frame jitter.
    rpmSmooth_ = dt > 0 ? rpmSmooth_ + (target - rpmSmooth_) * std::min(1.0f, dt * 25.0f) : target;
    const float want = gasPedalPressing ? 1.0f : 0.0f;
    // Moves by at most 8 per second, so a full press or release takes 0.125 s.
    throttle_ = dt > 0 ? throttle_ + std::clamp(want - throttle_, -dt * 8, dt * 8) : want;
    const Mix m = MixFor(rpmSmooth_, throttle_, settings.pitchMultiplier);
    const float master = std::max(0.0f, settings.masterVolume);
    for (size_t i = 0; i < on_.size() && i < m.on.size(); ++i) {
        if (auto* s = on_[i].get()) {
            s->volume = master * settings.onLoadVolume * m.on[i];
            s->pitch = m.pitch[i];
            // Copied every frame, so changed settings are heard without a rebuild.
            s->minDistance = settings.minDistance;
            s->maxDistance = settings.maxDistance;
        }
        if (auto* s = off_[i].get()) {
            s->volume = master * settings.offLoadVolume * m.off[i];
            s->pitch = m.pitch[i];
            s->minDistance = settings.minDistance;
            s->maxDistance = settings.maxDistance;
        }
    }
    // Reversing counts by its absolute speed, and a maximum of zero gives 0 without a division.
    const float speed01 = carMaxSpeed > 0 ? std::clamp(std::fabs(carCurrentSpeed) / carMaxSpeed, 0.0f, 1.0f) : 0;
    if (wind_) {
        // The square holds wind back at low speed: half speed gives 0.15 of the master volume,
        // full speed 0.6.
        wind_->volume = windNoiseEnabled ? master * 0.6f * speed01 * speed01 : 0.0f;
        wind_->pitch = 0.7f + 0.6f * speed01;
    }
    if (reverse_) {
        reverse_->volume = isReversing ? master * (reversingVolume.Evaluate(speed01) + (reverseBeep ? reverseBeepVolume : 0))
                                       : 0.0f;
        reverse_->pitch = reversingPitch.Evaluate(speed01);
    }
}

void EngineWhine::Awake() {
    auto* go = CreateGameObject("Whine", transform());
    // The base tone is read only here; changing it later does not alter the clip.
    source_ = NewLoopSource(go, EngineSoundBank::Of(Runtime::Current()).Whine("Whine", settings.baseTone), settings);
}

void EngineWhine::OnEnable() {
    if (source_) source_->Play();
}

void EngineWhine::OnDisable() {
    if (source_) source_->Stop();
}

void EngineWhine::Update() {
    AudioSource* s = source_.get();
    EngineSoundVoice* v = voice.get();
    if (!s || !v) return;
    float x = 0, level = 1;
    if (follows == Follows::RoadSpeed) {
        x = v->carMaxSpeed > 0 ? std::clamp(std::fabs(v->carCurrentSpeed) / v->carMaxSpeed, 0.0f, 1.0f) : 0;
        // Fades in over the first quarter of the speed range, so a car at rest is silent: 10 %
        // speed gives a level of 0.4.
        level = std::min(1.0f, x * 4);
    } else {
        x = v->maxRPMLimit > 0 ? std::clamp(v->engineCurrentRPM / v->maxRPMLimit, 0.0f, 1.0f) : 0;
        // Coasting keeps 0.35 of the level and full throttle brings it to 1.
        level = 0.35f + 0.65f * v->throttleBlend();
    }
    // Runs from a quarter of the base tone at rest to twice the tone at the maximum.
    s->pitch = (0.25f + 1.75f * x) * settings.pitchMultiplier;
    s->volume = std::max(0.0f, volume) * level;
    s->minDistance = settings.minDistance;
    s->maxDistance = settings.maxDistance;
}

void GearShiftSound::Awake() {
    clip_ = EngineSoundBank::Of(Runtime::Current()).GearShift();
    auto* go = CreateGameObject("GearShift", transform());
    source_ = go->AddComponent<AudioSource>();
    source_->playOnAwake = false;
    source_->spatialBlend = 1.0f;
}

void GearShiftSound::OnDisable() {
    if (source_) source_->Stop();
    // Forgets the shift in progress, so one still under way when this is enabled again plays its
    // sound.
    wasShifting_ = false;
}

void GearShiftSound::Update() {
    EngineSoundVoice* v = voice.get();
    // A disabled or absent voice counts as not shifting.
    const bool shifting = v && v->isShifting && v->enabled();
    // Fires only on the change from not shifting to shifting, giving one sound per shift however
    // many frames it lasts.
    if (shifting && !wasShifting_ && source_) {
        source_->minDistance = settings.minDistance;
        source_->maxDistance = settings.maxDistance;
        source_->PlayOneShot(clip_, std::max(0.0f, volume));
        ++shiftsPlayed;
    }
    wasShifting_ = shifting;
}

}  // namespace engine
