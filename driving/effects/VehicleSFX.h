#pragma once
// A vehicle's sounds beside the engine: tyre noise per ground type, hits by
// layer and strength, scraping while sliding along something. CarSFX adds the
// horn and the backfire.
#include <map>
#include <vector>

#include "driving/vehicle/CarController.h"
#include "driving/wheels/Wheel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace VQ {

class VehicleSFX : public engine::Behaviour {
public:
    struct SoundFXConfig {
        float DefaultMagnitudeDivider = 20;
        float CollisionVolume = 1;
        float GroundSlipVolume = 1;
        float GroundMoveVolume = 1;
        float GroundMoveMaxSpeed = 20;
        float FrictionVolume = 1;
        float BackFireVolume = 1;
        float HornVolume = 1;
    };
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

    SoundFXConfig currentConfig;
    engine::Ref<engine::AudioSource> WheelsEffectSourceRef;
    std::vector<GroundSound> GroundSounds;
    float MinTimeBetweenCollisions = 0.1f;
    engine::AudioClipPtr DefaultCollisionClip;
    std::vector<ColissionEvent> CollisionEvents;
    engine::Ref<engine::AudioSource> FrictionEffectSourceRef;
    float PlayFrictionTime = 0.5f;
    float LastFrictionTime = -1000.0f;
    engine::Ref<engine::AudioSource> OtherEffectsSource;
    engine::Ref<VehicleController> Vehicle;
    float LastCollisionTime = -1000.0f;
    std::map<VQ::GroundType, std::size_t> WheelSounds;  // index into GroundSounds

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
    void OnDestroy() override;
    virtual bool Init();
};

class CarSFX : public VehicleSFX {
public:
    engine::Ref<engine::AudioSource> HornSource;
    engine::AudioClipPtr HornClip;
    std::vector<engine::AudioClipPtr> BackFireClips;
    engine::Ref<CarController> Car;

    void Horn();
    void OnBackFire();

protected:
    bool Init() override;
    void OnDestroy() override;
};

// Generated clips for the default sets: tyre roll and squeal, a hit, a
// scrape, a horn and a backfire pop, made from noise bands and tones.
struct VehicleSoundClips {
    engine::AudioClipPtr roll, squeal, gravel, hit, scrape, horn, backfire;
    static VehicleSoundClips Make();
};

}  // namespace VQ
