/*
 * Keeps the playback clock of each source and works out how loud and where it is heard. Play and
 * PlayOneShot create voices and register the source with AudioModule, whose Update advances the
 * registered sources and drops those with nothing left to play. An unregistered source never moves
 * on, so whatever starts a sound must call Track. Voices and ComputeMix only read this state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Time.h"
#include "engine/core/ProcessState.h"

namespace engine {

std::uint64_t AudioModule::NextVoiceId() {
    static std::uint64_t next = 0;
    return ++next;
}

void AudioModule::Track(AudioSource* s) {
    // A source listed twice would advance twice per frame.
    for (auto& r : sources_)
        if (r.get() == s) return;
    sources_.emplace_back(s);
}

void AudioModule::Update() {
    float dt = Time::unscaledDeltaTime;
    // Advance a snapshot: a finishing sound may start another through game code later.
    auto list = sources_;
    for (auto& r : list)
        if (AudioSource* s = r.get()) s->Advance(dt);
    // Paused sources stay listed so they can resume; a dropped one returns through Track when it
    // next plays.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) {
        AudioSource* s = r.get();
        return !s || (!s->isPlaying() && !s->isPaused() && s->OneShotCount() == 0);
    });
}

void AudioModule::ComponentDestroyed(Component* c) {
    std::erase_if(sources_, [c](const Ref<AudioSource>& r) { return r.get() == nullptr || r.get() == c; });
}

void AudioSource::Play() {
    // Restarts the clip from the beginning under a new voice id. One-shots carry on, and resume if
    // they were paused.
    paused_ = false;
    delay_ = 0.0f;
    if (!clip) {
        playing_ = false;
        main_.reset();
        return;
    }
    main_ = std::make_unique<AudioVoice>();
    main_->id = AudioModule::NextVoiceId();
    main_->clip = clip;
    main_->loop = loop;
    playing_ = true;
    Runtime::Current().Module<AudioModule>().Track(this);
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    // Must follow Play, which resets delay_. During the delay isPlaying is already true, but
    // Voices leaves the clip out.
    if (playing_) delay_ = std::max(0.0f, seconds);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0.0f;
    main_.reset();
    oneShots_.clear();
}

void AudioSource::Pause() {
    // A source with nothing to play can't be paused; Update would otherwise keep it listed.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioVoice v;
    v.id = AudioModule::NextVoiceId();
    v.clip = oneShot;
    v.volumeScale = volumeScale;
    v.oneShot = true;
    oneShots_.push_back(std::move(v));
    Runtime::Current().Module<AudioModule>().Track(this);
}

void AudioSource::SetTime(float seconds) {
    if (!main_ || !main_->clip) return;
    main_->time = std::clamp((double)seconds, 0.0, (double)main_->clip->length());
}

// The pointers lead into this source's own storage, so use them before the next Play, PlayOneShot,
// Stop or Advance.
std::vector<const AudioVoice*> AudioSource::Voices() const {
    std::vector<const AudioVoice*> out;
    if (main_ && playing_ && delay_ <= 0.0f) out.push_back(main_.get());
    for (auto& v : oneShots_) out.push_back(&v);
    return out;
}

void AudioSource::Advance(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    if (AudioListener::pause && !ignoreListenerPause) return;
    // A negative pitch plays forwards at its absolute rate.
    double dt = (double)seconds * std::fabs(pitch);
    if (main_ && playing_) {
        if (delay_ > 0.0f) {
            // The delay runs in real seconds, whatever the pitch, and any overshoot is not carried
            // into the clip.
            delay_ -= seconds;
        } else {
            // Copied each step, so changing `loop` during playback takes effect.
            main_->loop = loop;
            main_->time += dt;
            double len = main_->clip ? main_->clip->length() : 0.0;
            if (main_->time >= len) {
                if (main_->loop && len > 0.0) {
                    // Keeps the overshoot: 1.02 s into a 1 s loop continues at 0.02 s, and frames
                    // longer than the clip wrap correctly too.
                    main_->time = std::fmod(main_->time, len);
                } else {
                    main_.reset();
                    playing_ = false;
                }
            }
        }
    }
    for (auto& v : oneShots_) v.time += dt;
    std::erase_if(oneShots_, [](const AudioVoice& v) { return !v.clip || v.time >= v.clip->length(); });
    if (!playing_ && oneShots_.empty()) paused_ = false;
}

float AudioSource::DistanceGain(float d) const {
    // Forces 0 < mn <= mx, which the divisions below depend on.
    float mn = std::max(1e-3f, minDistance), mx = std::max(mn, maxDistance);
    if (d <= mn) return 1.0f;
    if (rolloffMode == AudioRolloffMode::Linear) {
        if (mx <= mn) return 0.0f;
        // With a range of 1 to 5, a distance of 3 gives 0.5, and the gain reaches 0 at the far
        // end.
        return Mathf::Clamp01(1.0f - (std::min(d, mx) - mn) / (mx - mn));
    }
    // With a minimum of 2, a distance of 8 gives 0.25. Past the maximum the gain holds at mn / mx
    // and does not reach silence.
    return mn / std::min(d, mx);
}

void AudioSource::ComputeMix(const Transform* listener, float& gain, float& pan) const {
    float g = mute ? 0.0f : std::max(0.0f, volume);
    if (!ignoreListenerVolume) g *= std::max(0.0f, AudioListener::volume);
    if (outputAudioMixerGroup) g *= outputAudioMixerGroup->EffectiveGain();
    float blend = Mathf::Clamp01(spatialBlend);
    float att = 1.0f, pan3d = 0.0f;
    // Without a listener the 3D part stays at full gain and centred.
    if (blend > 0.0f && listener) {
        glm::vec3 to = glm::vec3(transform()->position()) - glm::vec3(listener->position());
        float d = glm::length(to);
        att = DistanceGain(d);
        // The dot product with the listener's right axis gives 1 directly to the right and 0
        // straight ahead; at near-zero distance there is no direction to use.
        if (d > 1e-4f) pan3d = glm::dot(to / d, glm::vec3(listener->right()));
    }
    // A blend of 0.5 with an attenuation of 0.2 gives a factor of 0.6.
    gain = g * Mathf::LerpUnclamped(1.0f, att, blend);
    pan = std::clamp(Mathf::LerpUnclamped(panStereo, pan3d, blend), -1.0f, 1.0f);
}

void AudioSource::OnEnable() {
    // OnDisable stops everything, so enabling again starts the clip from the beginning.
    if (playOnAwake && clip && !playing_) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioListener* AudioListener::Current() {
    for (AudioListener* l : ComponentIndex::Of(Runtime::Current()).Find<AudioListener>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine

CARLOT_PROCESS_STATE(engine::AudioListener, engine::ResetOrder::Engine, &engine::AudioListener::ResetForTests);
