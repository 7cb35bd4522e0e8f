/*
 * Carries sound from the engine to SDL in two halves that meet at mutex_. On the engine's side
 * Sync turns the active sources into a list of VoiceMix and swaps it in; on SDL's audio thread
 * Callback runs Mix, which resamples and sums that list. Playback positions live in playing_,
 * keyed by voice id and touched only by Mix, so a new snapshot changes gain, pan or pitch without
 * moving a sound that is already running.
 */
#include "engine/backend/desktop/AudioDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine::desktop {
namespace {

// The sound library behind SDL writes its probing errors straight to stderr
// when the machine has no sound card (a dozen "ALSA lib ..." lines); while the
// device opens they go nowhere, and the one warning below says what happened.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed before each switch, so buffered text goes to the stream it was written for.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved; otherwise the destructor could not
        // bring stderr back.
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
    if (device_) return true;
    bool initialised = true;
    {
        // The inner scope restores stderr before the warning below is logged.
        QuietStderr quiet;
        if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!initialised) {
        Debug::LogWarning(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    {
        QuietStderr quiet;
        // Only the rate may differ from the request; SDL converts format and channels, so Mix can
        // rely on stereo floats.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (!device_) {
        Debug::LogWarning(std::string("No audio device: ") + SDL_GetError());
        return false;
    }
    // The device opens paused, so the real rate is in place before the first callback reads it.
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (!device_) return;
    // SDL stops the callback before this returns, so the destructor can then let the members go.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void AudioDevice::SetSnapshot(std::vector<VoiceMix> voices) {
    std::lock_guard lock(mutex_);
    voices_ = std::move(voices);
}

void AudioDevice::Sync() {
    std::vector<VoiceMix> out;
    auto* module = Runtime::Current().FindModule<AudioModule>();
    if (module) {
        AudioListener* listener = AudioListener::Current();
        const Transform* ear = listener ? listener->transform() : nullptr;
        for (const auto& ref : module->sources()) {
            AudioSource* s = ref.get();
            // A source skipped here drops out of the snapshot, so Mix forgets its position; the
            // same voice id coming back starts again at its startTime.
            if (!s || !s->isActiveAndEnabled()) continue;
            float gain = 0, pan = 0;
            s->ComputeMix(ear, gain, pan);
            bool paused = s->isPaused() || (AudioListener::pause && !s->ignoreListenerPause);
            for (const AudioVoice* v : s->Voices()) {
                VoiceMix m;
                m.id = v->id;
                m.clip = v->clip;
                m.startTime = v->time;
                m.gain = gain * v->volumeScale;
                m.pan = pan;
                m.pitch = std::fabs(s->pitch);
                m.loop = v->loop;
                m.paused = paused;
                out.push_back(std::move(m));
            }
        }
    }
    // The list is complete before the lock is taken, so the audio thread waits only for the swap.
    SetSnapshot(std::move(out));
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int len) {
    auto* dev = static_cast<AudioDevice*>(self);
    // A stereo float frame is 8 bytes: 8192 bytes make 1024 frames.
    dev->Mix(reinterpret_cast<float*>(stream), len / (int)(sizeof(float) * 2));
}

void AudioDevice::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * frames);
    std::lock_guard lock(mutex_);
    // Forget voices the engine no longer plays.
    for (auto it = playing_.begin(); it != playing_.end();) {
        bool still = std::any_of(voices_.begin(), voices_.end(), [&](const VoiceMix& v) { return v.id == it->first; });
        it = still ? std::next(it) : playing_.erase(it);
    }
    for (const VoiceMix& v : voices_) {
        // A paused voice keeps its playing_ entry, so it resumes where it stopped.
        if (!v.clip || v.clip->data.empty() || v.paused) continue;
        const AudioClip& c = *v.clip;
        auto [it, fresh] = playing_.try_emplace(v.id);
        Playing& p = it->second;
        if (fresh) p.cursor = v.startTime * c.frequency;
        // The entry stays while the snapshot lists the voice; erasing it at the end would make a
        // one-shot start over.
        if (p.finished) continue;
        float g1 = std::max(0.0f, v.gain), pan1 = std::clamp(v.pan, -1.0f, 1.0f);
        // A negative lastGain marks a voice not yet mixed, which starts at its full gain instead
        // of ramping.
        float g0 = p.lastGain < 0 ? g1 : p.lastGain, pan0 = p.lastGain < 0 ? pan1 : p.lastPan;
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device advances
        // 0.5. The floor of 0.01 keeps the cursor moving at pitch 0.
        double step = (double)c.frequency / rate_ * std::max(0.01f, v.pitch);
        int n = c.samples();
        for (int f = 0; f < frames; ++f) {
            if (p.cursor >= n) {
                if (!v.loop) {
                    p.finished = true;
                    break;
                }
                // Keeps the fraction, so the loop stays in step: 100.5 in a 100-sample clip
                // becomes 0.5.
                p.cursor = std::fmod(p.cursor, (double)n);
            }
            int i0 = (int)p.cursor;
            // The last sample blends into the first when looping, and holds its own value
            // otherwise.
            int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            float t = (float)(p.cursor - i0);
            float l, r;
            if (c.channels >= 2) {
                l = c.data[i0 * c.channels] * (1 - t) + c.data[i1 * c.channels] * t;
                r = c.data[i0 * c.channels + 1] * (1 - t) + c.data[i1 * c.channels + 1] * t;
            } else {
                l = r = c.data[i0] * (1 - t) + c.data[i1] * t;
            }
            // Ramp gain and pan over the buffer so changes do not click.
            float k = (float)f / frames;
            float g = g0 + (g1 - g0) * k, pan = pan0 + (pan1 - pan0) * k;
            // Pan only lowers the far side: 0.5 gives left 0.5 and right 1, and 0 leaves both
            // full.
            float gl = g * std::min(1.0f, 1.0f - pan), gr = g * std::min(1.0f, 1.0f + pan);
            out[2 * f] += l * gl;
            out[2 * f + 1] += r * gr;
            p.cursor += step;
        }
        p.lastGain = g1;
        p.lastPan = pan1;
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::desktop
