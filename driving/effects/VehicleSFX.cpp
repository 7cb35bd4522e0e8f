/*
 * Turns a vehicle's state and events into sound. Collision, backfire and indicator handlers play
 * one-shots, Update steers the looping sources, and FixedUpdate handles suspension knocks. Init
 * must find the vehicle before any of this works; CarSFX runs the base Init first, then adds
 * turbo, boost, wind, horn and signals. Handlers and updates share the sources, the time stamps
 * that space sounds out, and currentConfig for volumes and thresholds. The last part computes a
 * set of clips sample by sample.
 */
#include "driving/effects/VehicleSFX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace VQ {

using engine::Mathf;

namespace {
// Replaces the first "{0}", three characters long, so "[{0}] x" with "Car" gives "[Car] x". The
// pattern must contain the marker: without it, find returns npos and replace throws.
std::string Named(const char* pattern, const std::string& name) {
    std::string s = pattern;
    s.replace(s.find("{0}"), 3, name);
    return s;
}
}  // namespace

void VehicleSFX::Start() {
    // Zero point for the suspension sounds: UpdateSuspension stays quiet for the first 0.5 s after
    // it and measures its play times from it.
    startTime_ = engine::Time::time;
    Init();
}

// Returns false and disables the component when there is no vehicle; CarSFX::Init relies on that
// result. Collision handlers are added only for sources that exist at this moment, so a source
// assigned later receives no events.
bool VehicleSFX::Init() {
    Vehicle = GetComponentInParent<VehicleController>();
    if (!Vehicle) {
        engine::Debug::LogError(Named("[{0}] VehicleSFX without VehicleController in parent", gameObject()->name));
        SetEnabled(false);
        return false;
    }
    if (OtherEffectsSource) Vehicle->CollisionAction.Add(this, &VehicleSFX::OnCollision);
    if (WheelsEffectSourceRef) {
        // UpdateWheels uses this source as host and template for the sources it makes per ground
        // type, so its own sound is silenced here.
        WheelsEffectSourceRef->volume = 0;
        WheelsEffectSourceRef->Stop();
    }
    if (FrictionEffectSourceRef) {
        FrictionEffectSourceRef->Stop();
        Vehicle->CollisionStayAction.Add(this, &VehicleSFX::OnCollisionStay);
    }
    return true;
}

void VehicleSFX::OnDestroy() {
    // The handlers are bound to this object, so they must be removed before it goes, or the
    // vehicle would call into a destroyed component. The vehicle itself may already be gone.
    if (Vehicle) {
        Vehicle->CollisionAction.Remove(this, &VehicleSFX::OnCollision);
        Vehicle->CollisionStayAction.Remove(this, &VehicleSFX::OnCollisionStay);
    }
    for (auto& g : GroundSounds)
        if (g.Source) g.Source->Stop();
    if (FrictionEffectSourceRef) FrictionEffectSourceRef->Stop();
}

void VehicleSFX::FixedUpdate() {
    if (Vehicle) UpdateSuspension();
}

// Tests the hardest knock first, so the thresholds are expected to rise from low to high. With
// 0.2, 0.5 and 0.8, x = 0.6 gives the medium clip. A missing clip falls through to the next softer
// one. The static empty pointer lets "no knock" be returned by reference.
const engine::AudioClipPtr& VehicleSFX::KnockFor(float x) const {
    static const engine::AudioClipPtr none;
    const SoundFXConfig& c = *currentConfig;
    if (HighSuspensionClip && x >= c.HighSuspensionForce) return HighSuspensionClip;
    if (MediumSuspensionClip && x >= c.MediumSuspensionForce) return MediumSuspensionClip;
    if (LowSuspensionClip && x >= c.LowSuspensionForce) return LowSuspensionClip;
    return none;
}

// Caches the Wheel component beside each vehicle wheel and looks it up again when the wheel at
// that index has changed or the cached component is gone. The index must be below
// Vehicle->Wheels.size(). A null wheel yields null, which callers skip.
Wheel* VehicleSFX::WheelAt(std::size_t i) {
    const auto& w = Vehicle->Wheels[i];
    if (wheels_.size() != Vehicle->Wheels.size()) wheels_.resize(Vehicle->Wheels.size());
    KnownWheel& k = wheels_[i];
    VehicleWheel* from = w.get();
    if (k.from.get() != from || !k.wheel) {
        k.from = from;
        k.wheel = from ? from->gameObject()->GetComponent<Wheel>() : nullptr;
    }
    return k.wheel.get();
}

// Picks the live wheel with the largest SuspensionPosDiff, so a jolt felt by several wheels makes
// one knock, not one per wheel. Runs for the player's vehicle alone.
void VehicleSFX::UpdateSuspension() {
    if (!Vehicle->IsPlayerVehicle || engine::Time::time - startTime_ < 0.5f) return;
    if (!LowSuspensionClip && !MediumSuspensionClip && !HighSuspensionClip) return;
    Wheel* best = nullptr;
    for (std::size_t i = 0; i < Vehicle->Wheels.size(); ++i) {
        Wheel* wheel = WheelAt(i);
        if (!wheel || wheel->IsDead()) continue;
        if (!best || wheel->SuspensionPosDiff > best->SuspensionPosDiff) best = wheel;
    }
    if (!best || !best->WheelCollider()) return;
    // A difference of 0.1 on a suspension distance of 0.2 gives x = 0.1 * 0.2 * 10 = 0.2. If that
    // reaches a threshold, the clip plays at 0.2 + 0.4 = 0.6 of SuspensionVolume.
    const float x = best->SuspensionPosDiff * best->WheelCollider()->suspensionDistance * 10;
    const auto& clip = KnockFor(x);
    if (!clip) return;
    const float now = engine::Time::time - startTime_;
    // Times are kept per clip, so a hard knock isn't held back by a soft one just played. A clip
    // with no entry yet may play at once.
    auto it = LastPlaySoundTime.find(clip.get());
    if (OtherEffectsSource && (it == LastPlaySoundTime.end() || now - it->second > MinTimeBetweenSuspensionSounds)) {
        OtherEffectsSource->PlayOneShot(clip, Mathf::Clamp01(x + 0.4f) * currentConfig->SuspensionVolume);
        LastPlaySoundTime[clip.get()] = now;
    }
    engine::Haptics::Play(engine::HapticType::Heavy);
}

void VehicleSFX::PlayHighSpeedCollisionSound(float volume) {
    if (highSpeedCollisionSounds.empty() || !OtherEffectsSource) return;
    // The result is used directly as an index, so this relies on the integer Range excluding its
    // upper bound.
    const int i = engine::Random::Range(0, static_cast<int>(highSpeedCollisionSounds.size()));
    if (const auto& clip = highSpeedCollisionSounds[static_cast<std::size_t>(i)])
        OtherEffectsSource->PlayOneShot(clip, currentConfig->HighSpeedCollisionVolume * volume);
}

void VehicleSFX::PlayGlassShards(GlassShardsType kind, const engine::Vector3& at) {
    engine::AudioClipPtr clip;
    // Points at the time stamp of the chosen kind, so the write below updates that member. Each
    // kind has its own stamp and doesn't delay the others.
    double* last = nullptr;
    switch (kind) {
        case GlassShardsType::Easy: clip = EasyShardsClip, last = &EasyLastPlayTime; break;
        case GlassShardsType::Medium: clip = MediumShardsClip, last = &MediumLastPlayTime; break;
        case GlassShardsType::Hard: clip = HardShardsClip, last = &HardLastPlayTime; break;
        default: return;
    }
    const double now = engine::Time::realtimeSinceStartup;
    // A missing clip returns before the stamp is written. The half second is measured with
    // realtimeSinceStartup, unlike the collision spacing, which uses Time::time.
    if (!clip || now - *last <= 0.5) return;
    *last = now;
    // One source for the panes, moved to where each breaks.
    if (!shardsSource_) {
        auto* go = engine::CreateGameObject("Shards", transform());
        auto* src = go->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        // The distance settings are copied once, when the source is made; later changes to
        // OtherEffectsSource don't reach it.
        if (OtherEffectsSource) {
            src->spatialBlend = OtherEffectsSource->spatialBlend;
            src->minDistance = OtherEffectsSource->minDistance;
            src->maxDistance = OtherEffectsSource->maxDistance;
        }
        shardsSource_ = src;
    }
    shardsSource_->transform()->SetPosition(at);
    shardsSource_->PlayOneShot(clip, currentConfig->ShardsVolume);
}

void VehicleSFX::Update() {
    if (!Vehicle) return;
    UpdateWheels(engine::Time::deltaTime);
    UpdateFriction();
}

// Works in two passes. The first adds up, per ground entry, how many live grounded wheels touch it
// and their largest slip. The second sets clip, volume, pitch and play state of each source from
// those tallies and clears them for the next frame.
void VehicleSFX::UpdateWheels(float dt) {
    if (!WheelsEffectSourceRef || GroundSounds.empty()) return;
    for (std::size_t i = 0; i < Vehicle->Wheels.size(); ++i) {
        Wheel* wheel = WheelAt(i);
        if (!wheel || wheel->IsDead() || !wheel->IsGrounded()) continue;
        const auto config = wheel->CurrentGroundConfig();
        const GroundType type = config ? config->GroundType : GroundType::Default;
        // WheelSounds remembers an index into GroundSounds for each ground type, so the entries
        // must not be reordered or removed once wheels have rolled.
        auto it = WheelSounds.find(type);
        if (it == WheelSounds.end()) {
            // One source per ground type, made on first need; an unknown ground uses the first entry's clips.
            std::size_t index = 0;
            for (std::size_t i = 0; i < GroundSounds.size(); ++i)
                if (GroundSounds[i].GroundType == type) {
                    index = i;
                    break;
                }
            if (!GroundSounds[index].Source) {
                auto* src = WheelsEffectSourceRef->gameObject()->AddComponent<engine::AudioSource>();
                src->minDistance = WheelsEffectSourceRef->minDistance;
                src->maxDistance = WheelsEffectSourceRef->maxDistance;
                src->spatialBlend = WheelsEffectSourceRef->spatialBlend;
                src->loop = true;
                // Starts silent, so a ground touched for the first time fades in.
                src->volume = 0;
                GroundSounds[index].Source = src;
            }
            it = WheelSounds.emplace(type, index).first;
        }
        GroundSound& g = GroundSounds[it->second];
        g.WheelsCount += 1;
        g.Slip = std::max(g.Slip, wheel->SlipNormalized);
    }
    const float speed = Vehicle->CurrentSpeed();
    const float s = Mathf::Clamp01(speed / 30.0f);
    std::vector<engine::AudioSource*>& used = usedSources_;
    used.clear();
    for (auto& [type, index] : WheelSounds) {
        GroundSound& g = GroundSounds[index];
        engine::AudioSource* src = g.Source.get();
        // Unknown grounds share the first entry, so one source can turn up twice. A second visit
        // would find the tallies already cleared and pull the volume towards zero, so each source
        // is handled once a frame.
        if (!src || std::find(used.begin(), used.end(), src) != used.end()) {
            g.Slip = 0, g.WheelsCount = 0;
            continue;
        }
        used.push_back(src);
        const bool slip = g.Slip >= 0.9f;
        const auto& clip = slip ? g.SlipGroundClip : g.IdleGroundClip;
        // Slip takes over from rolling at 0.9, where its target is 0.9 - 0.5 = 0.4; it reaches 1
        // at a slip of 1.5. Rolling grows with speed up to GroundMoveMaxSpeed.
        float target = slip ? Mathf::Clamp01(g.Slip - 0.5f) : Mathf::Clamp01(speed / currentConfig->GroundMoveMaxSpeed);
        const float mult = slip ? currentConfig->GroundSlipVolume : currentConfig->GroundMoveVolume;
        if (clip && src->clip != clip) src->clip = clip;
        // An entry that no wheel touches is still visited, with a target of 0, so its sound dies
        // away instead of being cut.
        if (s == 0 || g.WheelsCount == 0 || !clip) target = 0;
        src->volume = (src->volume + (target - src->volume) * Mathf::Clamp01(10 * dt)) * mult;
        // Pitch follows the volume just set, from 0.7 when silent to 1.2 at full; a volume of 0.4
        // gives 0.9.
        src->pitch = 0.7f + 0.5f * Mathf::Clamp01(src->volume);
        if (src->volume < 0.01f) {
            if (src->isPlaying()) src->Stop();
        } else if (!src->isPlaying()) {
            src->Play();
        }
        g.Slip = 0, g.WheelsCount = 0;
    }
}

// Chooses clip and volume for a hit of strength m. The first event whose mask holds the layer's
// bit and whose range holds m wins; without a match the default clip and divider stay.
std::pair<engine::AudioClipPtr, float> VehicleSFX::HitSound(int layer, float m) const {
    engine::AudioClipPtr clip = DefaultCollisionClip;
    float divider = currentConfig->DefaultMagnitudeDivider;
    // The lower bound is included and the upper one is not, so ranges 0 to 10 and 10 to 20 can
    // meet without overlapping: m = 10 falls in the second.
    for (const auto& e : CollisionEvents)
        if ((e.CollisionMask & (1 << layer)) && e.MinMagnitudeCollision <= m && m < e.MaxMagnitudeCollision) {
            clip = e.AudioClip;
            // A maximum of 1e29 or more marks a range with no upper end. It can't serve as a
            // divider, so the default one is kept.
            if (e.MaxMagnitudeCollision < 1e29f) divider = e.MaxMagnitudeCollision;
            break;
        }
    // A divider of 0 would make every touch a full-volume crash.
    const float d = std::clamp(divider, 0.0f, 40.0f);
    // With a divider of 20, m = 10 gives half of CollisionVolume. The cap of 40 means any m of 40
    // or more is at full volume, however wide the range. A divider of 0 gives 0, which OnCollision
    // doesn't play.
    return {clip, d > 0 ? Mathf::Clamp01(m / d) * currentConfig->CollisionVolume : 0.0f};
}

void VehicleSFX::OnCollision(VehicleController* /*vehicle*/, const engine::Collision* collision) {
    if (!collision || !OtherEffectsSource || !Vehicle->VehicleIsVisible()) return;
    if (engine::Time::time - LastCollisionTime < MinTimeBetweenCollisions) return;
    // Stamped before a clip is chosen, so a hit that turns out silent also starts the waiting
    // time.
    LastCollisionTime = engine::Time::time;
    // Used for hits on things without a rigidbody. Between two bodies, the difference of their
    // present velocities replaces it.
    float m = collision->relativeVelocity.magnitude();
    if (collision->rigidbody && Vehicle->RB())
        m = engine::Vector3::Distance(Vehicle->RB()->velocity(), collision->rigidbody->velocity());
    auto [clip, volume] = HitSound(collision->gameObject() ? collision->gameObject()->layer : 0, m);
    if (clip && volume > 0) OtherEffectsSource->PlayOneShot(clip, volume);
}

// Starts the scraping loop and renews LastFrictionTime; volume and pitch are left to
// UpdateFriction. Contact with another body counts as scraping only above a relative speed of 5,
// so a body moving along with the vehicle makes no noise.
void VehicleSFX::OnCollisionStay(VehicleController* /*vehicle*/, const engine::Collision* collision) {
    if (!collision || !FrictionEffectSourceRef || Vehicle->CurrentSpeed() < 1.0f) return;
    if (collision->rigidbody && Vehicle->RB() &&
        engine::Vector3::Distance(collision->rigidbody->velocity(), Vehicle->RB()->velocity()) <= 5.0f)
        return;
    engine::AudioSource* src = FrictionEffectSourceRef.get();
    if (!src->clip) return;
    src->loop = true;
    if (!src->isPlaying()) src->Play();
    LastFrictionTime = engine::Time::time;
}

// Fades the scrape out linearly once contacts stop renewing LastFrictionTime, and stops it after
// PlayFrictionTime. At speed 15, s is 0.5 and pitch 0.8; halfway through the fade the volume is
// 0.5 * 0.5 = 0.25 of FrictionVolume.
void VehicleSFX::UpdateFriction() {
    engine::AudioSource* src = FrictionEffectSourceRef.get();
    if (!src || !src->isPlaying()) return;
    const float s = Mathf::Clamp01(Vehicle->CurrentSpeed() / 30.0f);
    const float e = engine::Time::time - LastFrictionTime;
    if (e > PlayFrictionTime) {
        src->pitch = 0, src->volume = 0;
        src->Stop();
        return;
    }
    src->pitch = 0.4f + 0.8f * s;
    src->volume = s * (1 - e / PlayFrictionTime) * currentConfig->FrictionVolume;
}

bool CarSFX::Init() {
    // Must come first: it finds Vehicle, which the cast below needs.
    if (!VehicleSFX::Init()) return false;
    Car = dynamic_cast<CarController*>(Vehicle.get());
    if (!Car) {
        engine::Debug::LogError(Named("[{0}] CarSFX without CarController in parent", gameObject()->name));
        SetEnabled(false);
        return false;
    }
    Car->BackFireAction.Add(this, &CarSFX::OnBackFire);
    for (auto* b : Car->gameObject()->GetComponentsInChildren<engine::Behaviour>(true))
        if (auto* l = dynamic_cast<ICarLights*>(b)) {
            lights_ = l;
            lightsOwner_ = b;
            break;
        }
    SubscribeSignal(true);
    return true;
}

// Can be called repeatedly: signalSubscribed_ stops a second subscription, which would double each
// click. When the lights are gone it returns without touching the stale pointer.
void CarSFX::SubscribeSignal(bool on) {
    ICarLights* lights = lightsOwner_ ? lights_ : nullptr;
    if (!lights || on == signalSubscribed_) return;
    if (on)
        lights->SignalEvent().Add(this, &CarSFX::OnSignal);
    else
        lights->SignalEvent().RemoveAll(this);
    signalSubscribed_ = on;
}

void CarSFX::OnEnable() {
    // When this runs before Init has found the car there is nothing to do, as Init subscribes
    // itself.
    if (Car) SubscribeSignal(true);
}

void CarSFX::OnDisable() { SubscribeSignal(false); }

void CarSFX::OnDestroy() {
    if (Car) Car->BackFireAction.Remove(this, &CarSFX::OnBackFire);
    SubscribeSignal(false);
    for (auto* s : {TurboSource.get(), BoostSource.get(), SpeedWindSource.get()})
        if (s) s->Stop();
    // The base part removes the collision handlers and stops the ground and friction sources, so
    // it must still be called.
    VehicleSFX::OnDestroy();
}

void CarSFX::Update() {
    VehicleSFX::Update();
    if (!Car) return;
    UpdateBoost();
    UpdateTurbo();
    UpdateWind();
}

// Runs the turbo loop from the clamped pressure, then decides on the blow-off. The early return
// covers both, so without an enabled TurboSource there is no blow-off either.
void CarSFX::UpdateTurbo() {
    engine::AudioSource* src = TurboSource.get();
    if (!Car->Engine.EnableTurbo || !src || !src->enabled()) return;
    const SoundFXConfig& c = *currentConfig;
    const float turbo = Mathf::Clamp01(Car->CurrentTurbo);
    src->volume = turbo * c.MaxTurboVolume;
    // With pitches 0.5 and 1.5, a turbo of 0.4 gives 0.5 + 0.4 * 1.0 = 0.9.
    src->pitch = c.MinTurboPith + turbo * (c.MaxTurboPith - c.MinTurboPith);
    if (src->clip && !src->isPlaying() && turbo > 0) {
        src->loop = true;
        src->Play();
    } else if (src->isPlaying() && turbo <= 0) {
        src->Stop();
    }
    const double now = engine::Time::realtimeSinceStartup;
    // Blow-off needs pressure above 0.3 and either the throttle below 0.2 or a gear change. Both
    // can last many frames, so the minimum time keeps one release from firing on each of them.
    if (Car->CurrentTurbo > 0.3f && (Car->CurrentAcceleration < 0.2f || Car->InChangeGear()) &&
        now - LastBlowOffTime > c.MinTimeBetweenBlowOffSounds && TurboBlowOffClip && OtherEffectsSource) {
        OtherEffectsSource->PlayOneShot(TurboBlowOffClip, c.MaxBlowOffVolume * Car->CurrentTurbo);
        LastBlowOffTime = now;
    }
}

// The boost loop has a fixed volume and is simply switched on and off with InBoost.
void CarSFX::UpdateBoost() {
    engine::AudioSource* src = BoostSource.get();
    if (!Car->Engine.EnableBoost || !src || !src->enabled()) return;
    src->volume = currentConfig->MaxBoostVolume;
    if (Car->InBoost) {
        if (!src->isPlaying() && src->clip) {
            src->loop = true;
            src->Play();
        }
        if (Car->IsPlayerVehicle) engine::Haptics::Play(engine::HapticType::Heavy);
    } else if (src->isPlaying()) {
        src->Stop();
    }
}

float CarSFX::WindAmount(const SoundFXConfig& c, float speed) {
    // Equal start and maximum speeds would divide by zero, so they mean no wind. With a
    // WindSoundVolume of 1 and speeds of 50 and 150, speed 100 gives 0.5.
    if (c.WindSoundStartSpeed == c.WindSoundMaxSpeed) return 0;
    return Mathf::Clamp01((speed * c.WindSoundVolume - c.WindSoundStartSpeed) / (c.WindSoundMaxSpeed - c.WindSoundStartSpeed));
}

void CarSFX::UpdateWind() {
    engine::AudioSource* src = SpeedWindSource.get();
    if (!src || !src->enabled()) return;
    // Checked each frame, so the wind stops if the vehicle ceases to be the player's while it
    // plays.
    if (!Car->IsPlayerVehicle) {
        if (src->isPlaying()) src->Stop();
        return;
    }
    const SoundFXConfig& c = *currentConfig;
    const float a = WindAmount(c, Car->CurrentSpeed());
    if (a > 0 && !src->isPlaying() && src->clip) {
        src->loop = true;
        src->Play();
    }
    src->volume = a;
    src->pitch = c.WindSoundStartPitch + a * (c.WindSoundMaxPitch - c.WindSoundStartPitch);
}

void CarSFX::OnSignal(bool on, TurnsStates /*state*/) {
    if (!OtherEffectsSource || Car->IsCarBroken()) return;
    if (const auto& clip = on ? SignalOnClip : SignalOffClip) OtherEffectsSource->PlayOneShot(clip, currentConfig->SignalVolume);
}

// The horn is started as a one-shot, so OneShotCount is checked as well as isPlaying. Car may be
// null here; the horn then sounds without haptics.
void CarSFX::Horn() {
    // Held or hammered, the horn sounds once at a time.
    if (!HornSource || !HornClip || HornSource->isPlaying() || HornSource->OneShotCount() > 0) return;
    HornSource->PlayOneShot(HornClip, currentConfig->HornVolume);
    if (Car && Car->IsPlayerVehicle) engine::Haptics::Play(engine::HapticType::Light);
}

void CarSFX::OnBackFire() {
    if (BackFireClips.empty() || !OtherEffectsSource) return;
    const auto& clip = BackFireClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(BackFireClips.size())))];
    // A random clip at 70 to 100 percent of the volume keeps repeated backfires from sounding
    // alike.
    OtherEffectsSource->PlayOneShot(clip, currentConfig->BackFireVolume * engine::Random::Range(0.7f, 1.0f));
}

VehicleSoundClips VehicleSoundClips::Make() {
    using engine::AudioClip;
    const int rate = 22050;
    // Fills a mono clip by calling sample once per frame with the time, a white noise value and
    // two filter memories. The memories start at 0 and last through one clip, so a recipe can
    // build low-pass filters from them.
    auto shaped = [&](const char* name, float seconds, auto sample) {
        const int n = static_cast<int>(seconds * rate);
        auto clip = AudioClip::Create(name, n, 1, rate);
        // Restarting from the same seed gives a clip the same noise on each call. The seed must
        // not be 0, as the xorshift steps below would then yield 0 forever.
        std::uint32_t s = 0x1234567u;
        float lp = 0, lp2 = 0;
        for (int i = 0; i < n; ++i) {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            // Shifting by 8 leaves 24 bits, which a float holds exactly; scaling maps them to -1
            // up to just under 1.
            const float white = (s >> 8) * (2.0f / 16777216.0f) - 1.0f;
            const float t = static_cast<float>(i) / rate;
            clip->data[static_cast<std::size_t>(i)] = sample(t, white, lp, lp2);
        }
        return clip;
    };
    VehicleSoundClips c;
    // Rolling: low rumble, a two-pole low-pass of noise (loops: no fades).
    c.roll = shaped("TyreRoll", 2.0f, [](float, float w, float& a, float& b) {
        // Each step moves a by 5 percent towards the input, a low-pass near 180 Hz at this rate.
        // The second stage reads the a just updated. Filtering removes most of the level, which
        // the factor 3 partly restores.
        a += 0.05f * (w - a), b += 0.05f * (a - b);
        return b * 3.0f;
    });
    c.gravel = shaped("TyreGravel", 2.0f, [](float, float w, float& a, float&) {
        a += 0.3f * (w - a);
        // Noise is evenly spread, so about 3 percent of samples pass 0.97: some 660 clicks a
        // second over a softer bed.
        return (std::fabs(w) > 0.97f ? w : 0.0f) * 0.8f + a * 0.3f;
    });
    // Squeal: a wavering tone near 900 Hz over a hiss.
    c.squeal = shaped("TyreSqueal", 2.0f, [](float t, float w, float&, float&) {
        const float f = 900 + 40 * std::sin(2 * Mathf::PI * 3 * t);
        return 0.35f * std::sin(2 * Mathf::PI * f * t) + 0.08f * w;
    });
    // Hit: a low thump with a noise burst, decaying fast.
    c.hit = shaped("Hit", 0.4f, [](float t, float w, float& a, float&) {
        a += 0.2f * (w - a);
        // After 0.4 s the envelope is down to about 0.004, so the clip ends without an audible
        // cut.
        const float env = std::exp(-t * 14);
        return env * (0.6f * std::sin(2 * Mathf::PI * 70 * t) + 0.8f * a);
    });
    c.scrape = shaped("Scrape", 1.0f, [](float t, float w, float& a, float& b) {
        a += 0.4f * (w - a), b += 0.1f * (a - b);
        // The difference of two low-passes leaves a band between them. The 13 Hz flutter makes
        // whole cycles in 1 s, so it meets itself when looped.
        return (a - b) * (0.8f + 0.2f * std::sin(2 * Mathf::PI * 13 * t));
    });
    c.horn = shaped("Horn", 0.6f, [](float t, float, float&, float&) {
        // Ramps of 1/40 s at both ends avoid clicks. The 0.6 must match the length passed to
        // shaped, or the closing ramp would sit in the wrong place.
        const float env = std::min({1.0f, t * 40, (0.6f - t) * 40});
        return env * 0.25f * (std::sin(2 * Mathf::PI * 420 * t) + std::sin(2 * Mathf::PI * 500 * t)) *
               (1 + 0.3f * std::sin(2 * Mathf::PI * 840 * t));
    });
    c.backfire = shaped("BackFire", 0.25f, [](float t, float w, float& a, float&) {
        a += 0.15f * (w - a);
        return std::exp(-t * 30) * a * 2.5f;
    });
    // Knocks: a damped body thump, deeper and longer the harder the jolt.
    auto knock = [&](const char* name, float hz, float decay, float gain) {
        return shaped(name, 0.3f, [=](float t, float w, float& a, float&) {
            a += 0.1f * (w - a);
            // The slowest decay, 15, leaves about 1 percent after 0.3 s; a smaller one would need
            // a longer clip to avoid being cut off.
            return gain * std::exp(-t * decay) * (0.7f * std::sin(2 * Mathf::PI * hz * t) + 0.6f * a);
        });
    };
    c.knockLow = knock("KnockLow", 120, 30, 0.5f);
    c.knockMedium = knock("KnockMedium", 90, 22, 0.7f);
    c.knockHigh = knock("KnockHigh", 65, 15, 0.9f);
    // Heavy crash: a long low rumble under crumpling metal bursts and a ring.
    c.crash = shaped("Crash", 1.2f, [](float t, float w, float& a, float& b) {
        a += 0.06f * (w - a), b += 0.5f * (w - b);
        // 23 bursts a second, each loud for 30 percent of its 43 ms and at 0.35 in between, fading
        // together as the metal gives way.
        const float crumple = (std::fmod(t * 23, 1.0f) < 0.3f ? 1.0f : 0.35f) * std::exp(-t * 4);
        return std::exp(-t * 3) * (1.2f * a + 0.3f * std::sin(2 * Mathf::PI * 55 * t)) + crumple * 0.35f * (b - a) +
               0.08f * std::exp(-t * 2) * std::sin(2 * Mathf::PI * 1320 * t);
    });
    // Glass: bright tinkles (high-passed noise in sparse grains) over a short crack.
    auto glass = [&](const char* name, float seconds, float density) {
        return shaped(name, seconds, [=](float t, float w, float& a, float&) {
            a += 0.6f * (w - a);
            const float high = w - a;
            // The (1 + t) factor makes the grains come faster as the clip goes on.
            const float grains = std::fabs(std::sin(2 * Mathf::PI * density * t * (1 + t)));
            // Dividing by seconds brings each length to the same e^-5, under 1 percent, at its
            // end. The crack term fades much faster and is nearly gone after 50 ms.
            return std::exp(-t * 5 / seconds) * (0.9f * high * grains + 0.5f * std::exp(-t * 60) * w);
        });
    };
    c.glassEasy = glass("GlassEasy", 0.35f, 9);
    c.glassMedium = glass("GlassMedium", 0.6f, 14);
    c.glassHard = glass("GlassHard", 0.9f, 20);
    // Turbo: a whistle near 2.5 kHz over a thin hiss; whole cycles so it loops.
    c.turbo = shaped("Turbo", 1.0f, [](float t, float w, float& a, float&) {
        a += 0.5f * (w - a);
        return 0.3f * std::sin(2 * Mathf::PI * 2500 * t) + 0.1f * std::sin(2 * Mathf::PI * 5000 * t) + 0.06f * (w - a);
    });
    // Blow-off: a burst of hiss, falling in pitch and level.
    c.blowOff = shaped("BlowOff", 0.5f, [](float t, float w, float& a, float&) {
        // The filter coefficient slides from 0.7 to 0.2 over the half second. A clip longer than
        // 0.7 s would make it negative and the filter unstable.
        a += (0.7f - t) * (w - a);
        return std::exp(-t * 6) * std::min(1.0f, t * 80) * (w - 0.5f * a) * 0.9f;
    });
    // Nitro: a steady roaring hiss, a band of noise.
    c.nitro = shaped("Nitro", 2.0f, [](float t, float w, float& a, float& b) {
        a += 0.35f * (w - a), b += 0.04f * (a - b);
        return (a - b) * (1.1f + 0.15f * std::sin(2 * Mathf::PI * 7 * t));
    });
    // Wind: low-passed noise swelling slowly.
    c.wind = shaped("Wind", 2.0f, [](float t, float w, float& a, float& b) {
        a += 0.08f * (w - a), b += 0.02f * (a - b);
        // The 0.5 Hz swell makes exactly one cycle in 2 s, so changing the length would leave a
        // jump in level at the loop point.
        return (a * 1.8f + b * 2.0f) * (0.8f + 0.2f * std::sin(2 * Mathf::PI * 0.5f * t));
    });
    // Indicator relay: tick and a lower tock.
    auto click = [&](const char* name, float hz) {
        return shaped(name, 0.06f, [=](float t, float w, float&, float&) {
            // The decay of 120 leaves under 0.1 percent after 0.06 s, so each click is complete
            // within its short clip.
            return std::exp(-t * 120) * (0.7f * std::sin(2 * Mathf::PI * hz * t) + 0.3f * w);
        });
    };
    c.signalOn = click("SignalOn", 1800);
    c.signalOff = click("SignalOff", 1200);
    return c;
}

}  // namespace VQ
