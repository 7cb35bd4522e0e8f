#pragma once
// A vehicle's visual effects: what each wheel throws up from the ground, the
// skid marks of slipping wheels and the dust or sparks where the body hits
// something. CarVFX adds the exhaust, backfire, nitro and broken-engine smoke.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "driving/vehicle/CarController.h"
#include "driving/wheels/Wheel.h"
#include "engine/render/Particles.h"

namespace VQ {

class VehicleVFX : public engine::Behaviour {
public:
    struct CollissionParticles {
        engine::Ref<engine::ParticleSystem> Particles;
        int CollisionLayer = ~0;  // layer mask
        float MinMagnitudeCollision = 0;
        float MaxMagnitudeCollision = 1e9f;
    };
    static constexpr float OffsetHitHeightForTrail = 0.05f;  // m above the ground

    float MinTimeBetweenCollisions = 0.1f;  // s
    engine::Ref<engine::ParticleSystem> DefaultCollisionParticles;
    std::vector<CollissionParticles> CollisionParticlesList;
    engine::Ref<engine::TrailRenderer> TrailRef;
    engine::Ref<VehicleController> Vehicle;
    std::deque<engine::Ref<engine::TrailRenderer>> FreeTrails;
    engine::Ref<engine::Transform> ParentForEffects;
    float LastCollisionTime = -1000.0f;

    const std::map<const Wheel*, engine::Ref<engine::TrailRenderer>>& ActiveTrails() const { return activeTrails_; }
    engine::TrailRenderer* GetTrail(const engine::Vector3& startPosition);
    void SetTrailAsFree(engine::TrailRenderer* trail);
    void ResetAllTrails();
    void UpdateTrail(Wheel* wheel, bool hasSlip);
    void PlayCollisionParticles(VehicleController* vehicle, const engine::Collision* collision);
    engine::ParticleSystem* GetParticlesForCollision(int layer, float magnitude) const;
    // The wheels this vehicle's effects follow.
    const std::vector<engine::Ref<Wheel>>& EffectWheels() const { return wheels_; }
    // Trails made so far (free, fading and active).
    int TrailsCreated() const { return trailsCreated_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Set-up once the vehicle is known; false when the component gave up.
    virtual bool Init();
    void UpdateWheelEffects();
    float NextNoise();
    // The particle system on a ground's effect object, looked up once per
    // object and again when the kept one is gone.
    engine::ParticleSystem* EffectOn(engine::GameObject* effect);

private:
    engine::Coroutine ReleaseTrail(engine::Ref<engine::TrailRenderer> trail);
    void OnCollision(VehicleController* vehicle, const engine::Collision* collision);
    // The vehicle's own collision handler, beside the engine's.
    using engine::Behaviour::OnCollisionStay;
    void OnCollisionStay(VehicleController* vehicle, const engine::Collision* collision);
    void OnBeforeReset() { ResetAllTrails(); }

    std::map<const Wheel*, engine::Ref<engine::TrailRenderer>> activeTrails_;
    std::vector<engine::Ref<Wheel>> wheels_;
    struct KeptEffect {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::ParticleSystem> particles;
    };
    std::vector<KeptEffect> effects_;  // a handful: idle and slip per ground met
    std::vector<engine::Ref<engine::TrailRenderer>> fading_;  // released, still on the road
    int trailsCreated_ = 0;
    std::uint32_t noise_ = 0x2545f491u;
};

class CarVFX : public VehicleVFX {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> ExhaustParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> BackFireParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> BoostParticles;
    engine::Ref<engine::GameObject> EngineHealth75Particles;  // the broken-engine smoke
    engine::Ref<engine::GameObject> EngineHealth50Particles;
    engine::Ref<engine::GameObject> EngineHealth25Particles;
    engine::Ref<CarController> Car;

    void OnBackFire();
    void OnStartEngine(float delay);
    void OnStopEngine();
    bool StartPuffRunning() const { return startPuff_ && startPuff_->IsRunning(); }

protected:
    bool Init() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Coroutine StartPuff(float delay);
    std::shared_ptr<engine::RoutineState> startPuff_;
};

}  // namespace VQ
