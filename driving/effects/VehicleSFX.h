#pragma once
// A vehicle's sounds beside the engine: tyre noise per ground type, suspension
// knocks, hits by layer and strength, scraping while sliding along something,
// glass and the heavy crash. CarSFX adds turbo and blow-off, nitro, backfire,
// wind, the horn and the indicator clicks. The car's sound controller picks
// the outside or inside volume set.
#include <map>
#include <vector>

#include "driving/player/CarLights.h"
#include "driving/vehicle/CarController.h"
#include "driving/wheels/Wheel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace VQ {

class VehicleSFX : public engine::Behaviour {
public:
    struct SoundFXConfig {
        float LowSuspensionForce = 0.2f, MediumSuspensionForce = 0.4f, HighSuspensionForce = 0.6f;
        float SuspensionVolume = 1;
        float DefaultMagnitudeDivider = 20;
        float CollisionVolume = 1;
        float HighSpeedCollisionVolume = 1;
        float GroundSlipVolume = 1;
        float GroundMoveVolume = 1;
        float GroundMoveMaxSpeed = 20;  // m/s
        float FrictionVolume = 1;
        float ShardsVolume = 1;
        float MaxBlowOffVolume = 0.5f;
        float MinTimeBetweenBlowOffSounds = 1;  // s
        float MaxTurboVolume = 0.5f;
        float MinTurboPith = 0.5f, MaxTurboPith = 1.5f;
        float MaxBoostVolume = 1;
        float BackFireVolume = 1;
        float SignalVolume = 1.5f;
        float WindSoundVolume = 1;
        float WindSoundStartSpeed = 20, WindSoundMaxSpeed = 100;  // m/s
        float WindSoundStartPitch = 0.4f, WindSoundMaxPitch = 1.5f;
        float HornVolume = 1;
    };
    using GlassShardsType = GlassDO::GlassShardsType;
    struct GroundSound {
        VQ::GroundType GroundType = VQ::GroundType::Default;
        engine::AudioClipPtr IdleGroundClip, SlipGroundClip;
        engine::Ref<engine::AudioSource> Source;
        float Slip = 0;
        int WheelsCount = 0;
        static GroundSound Of(VQ::GroundType type, engine::AudioClipPtr idle, engine::AudioClipPtr slip) {
            GroundSound g;
            g.GroundType = type;
            g.IdleGroundClip = std::move(idle);
            g.SlipGroundClip = std::move(slip);
            return g;
        }
    };
    struct ColissionEvent {
        engine::AudioClipPtr AudioClip;
        int CollisionMask = ~0;
        float MinMagnitudeCollision = 0;
        float MaxMagnitudeCollision = 1e30f;  // above 1e29: no upper bound
    };

    SoundFXConfig externalConfig, internalConfig;
    SoundFXConfig* currentConfig = &externalConfig;  // the sound controller points it at a set
    engine::AudioClipPtr LowSuspensionClip, MediumSuspensionClip, HighSuspensionClip;
    float MinTimeBetweenSuspensionSounds = 0.2f;  // s, per clip
    engine::Ref<engine::AudioSource> WheelsEffectSourceRef;
    std::vector<GroundSound> GroundSounds;
    float MinTimeBetweenCollisions = 0.1f;
    engine::AudioClipPtr DefaultCollisionClip;
    std::vector<ColissionEvent> CollisionEvents;
    std::vector<engine::AudioClipPtr> highSpeedCollisionSounds;
    engine::Ref<engine::AudioSource> FrictionEffectSourceRef;
    float PlayFrictionTime = 0.5f;
    float LastFrictionTime = -1000.0f;
    engine::AudioClipPtr EasyShardsClip, MediumShardsClip, HardShardsClip;
    engine::Ref<engine::AudioSource> OtherEffectsSource;
    engine::Ref<VehicleController> Vehicle;
    float LastCollisionTime = -1000.0f;
    std::map<VQ::GroundType, std::size_t> WheelSounds;  // index into GroundSounds
    std::map<const engine::AudioClip*, float> LastPlaySoundTime;  // knock clip -> time since start
    double EasyLastPlayTime = -1000, MediumLastPlayTime = -1000, HardLastPlayTime = -1000;  // real time

    void PlayHighSpeedCollisionSound(float volume);
    // Plays the pane's clip where it broke, at most once per 0.5 s per kind.
    void PlayGlassShards(GlassShardsType kind, const engine::Vector3& at);
    // The knock a suspension jolt of `x` plays (null: none), before the rate limit.
    const engine::AudioClipPtr& KnockFor(float x) const;
    void UpdateSuspension();

    // The clip and the volume a hit of strength `m` against `layer` plays at.
    std::pair<engine::AudioClipPtr, float> HitSound(int layer, float m) const;
    void OnCollision(VehicleController* vehicle, const engine::Collision* collision);
    // The vehicle's own collision handler, beside the engine's.
    using engine::Behaviour::OnCollisionStay;
    void OnCollisionStay(VehicleController* vehicle, const engine::Collision* collision);
    void UpdateWheels(float dt);
    void UpdateFriction();

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    virtual bool Init();
    float startTime_ = 0;  // knocks wait for the car to settle after it appears
    engine::Ref<engine::AudioSource> shardsSource_;

private:
    // The Wheel beside each of the vehicle's wheels, looked up once and again
    // only when the wheel list or the component changes.
    struct KnownWheel {
        engine::Ref<VehicleWheel> from;
        engine::Ref<Wheel> wheel;
    };
    std::vector<KnownWheel> wheels_;
    std::vector<engine::AudioSource*> usedSources_;  // kept: UpdateWheels runs every frame
    Wheel* WheelAt(std::size_t i);
};

class CarSFX : public VehicleSFX {
public:
    engine::Ref<engine::AudioSource> HornSource;
    engine::AudioClipPtr HornClip;
    engine::Ref<engine::AudioSource> TurboSource;
    engine::AudioClipPtr TurboBlowOffClip;
    engine::Ref<engine::AudioSource> BoostSource;
    std::vector<engine::AudioClipPtr> BackFireClips;
    engine::AudioClipPtr SignalOnClip, SignalOffClip;
    engine::Ref<engine::AudioSource> SpeedWindSource;
    engine::Ref<CarController> Car;
    double LastBlowOffTime = -1000;  // real time

    void Horn();
    void OnBackFire();
    void OnSignal(bool on, TurnsStates state);
    void UpdateTurbo();
    void UpdateBoost();
    void UpdateWind();
    // Wind loudness 0..1 at `speed` m/s for a volume set.
    static float WindAmount(const SoundFXConfig& c, float speed);

protected:
    bool Init() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SubscribeSignal(bool on);
    engine::Ref<engine::Behaviour> lightsOwner_;
    ICarLights* lights_ = nullptr;
    bool signalSubscribed_ = false;
};

// Generated clips for the default sets, made from noise bands, tones and
// filtered bursts.
struct VehicleSoundClips {
    engine::AudioClipPtr roll, squeal, gravel, hit, scrape, horn, backfire;
    engine::AudioClipPtr knockLow, knockMedium, knockHigh, crash, glassEasy, glassMedium, glassHard;
    engine::AudioClipPtr turbo, blowOff, nitro, wind, signalOn, signalOff;
    static VehicleSoundClips Make();
};

}  // namespace VQ
