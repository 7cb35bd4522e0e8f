/*
 * Builds a car's particle emitters, trail and sound sources and binds them to the components that
 * play them. Both builders draw on one runtime module, which makes the shared materials and clips
 * on first use and releases them at shutdown. Each adds its component under an inactive holder,
 * fills in the fields and then activates the holder, so a new field has to be set before that last
 * step.
 */
#include "scenes/cars/CarEffectsKit.h"

#include "driving/effects/EffectLooks.h"
#include "driving/effects/VehicleSFX.h"
#include "driving/effects/VehicleVFX.h"
#include "engine/core/Runtime.h"
#include "scenes/cars/VehicleAdapter.h"

namespace cartemplates {

namespace {
// Every car's emitters of a look share one material, so that a street of
// cars draws its smoke in one call.
struct SharedEffectLooks : engine::RuntimeModule {
    VQ::effects::LookMaterials materials;
    VQ::VehicleSoundClips clips;
    // Tells whether both sets have been made. Shutdown clears it along with them, so the next
    // request builds them anew and does not hand out empty ones.
    bool made = false;
    void Shutdown() override {
        materials = {};
        clips = {};
        made = false;
    }
};
SharedEffectLooks& EffectLookCache() {
    auto& s = engine::Runtime::Current().Module<SharedEffectLooks>();
    if (!s.made) {
        s.materials = VQ::effects::MakeLookMaterials();
        s.clips = VQ::VehicleSoundClips::Make();
        s.made = true;
    }
    return s;
}
const VQ::effects::LookMaterials& Materials() { return EffectLookCache().materials; }
}  // namespace

VQ::CarVFX* FitCarEffects(engine::GameObject* root, engine::Transform* view, const std::vector<engine::Vector3>& exhausts,
                          const engine::Vector3& engineAt) {
    using VQ::effects::Look;
    using VQ::effects::MakeEmitter;
    // These materials belong to all cars at once: changing one here would change the effects of
    // the whole street.
    const auto& m = Materials();
    auto* holder = engine::CreateGameObject("Effects", root->transform());
    holder->SetActive(false);  // the effects wake with their fields in place
    auto* trailRef = engine::CreateGameObject("TrailRef", holder->transform());
    auto* trail = trailRef->AddComponent<engine::TrailRenderer>();
    trail->time = 6.0f;
    trail->width = 0.24f;
    trail->color = engine::Color(0.04f, 0.04f, 0.045f, 0.75f);

    std::vector<engine::Ref<engine::ParticleSystem>> exhaust, flames, nitro;
    // Each exhaust position gets its own smoke, flame and nitro emitter, so the three lists stay
    // the same length; with no exhausts all three are empty.
    for (const auto& at : exhausts) {
        // The pipes hang under the view, so they move with the body. They are outside the holder,
        // whose inactive state does not cover them.
        auto* pipe = engine::CreateGameObject("ExhaustFX", view);
        pipe->transform()->SetLocalPosition(at);
        pipe->transform()->SetLocalEulerAngles({-90, 0, 0});  // emitters throw along their up axis: backwards
        exhaust.emplace_back(MakeEmitter(Look::Exhaust, "Exhaust", pipe->transform(), m));
        flames.emplace_back(MakeEmitter(Look::Flame, "BackFire", pipe->transform(), m));
        nitro.emplace_back(MakeEmitter(Look::Nitro, "Nitro", pipe->transform(), m));
    }
    auto* smoke = MakeEmitter(Look::EngineSmoke, "EngineSmoke", view, m);
    smoke->transform()->SetLocalPosition(engineAt);
    auto* sparks = MakeEmitter(Look::Sparks, "ContactSparks", holder->transform(), m);

    auto* vfx = holder->AddComponent<VQ::CarVFX>();
    vfx->TrailRef = trail;
    vfx->DefaultCollisionParticles = sparks;
    // The local lists are moved from here on and must not be read again.
    vfx->ExhaustParticles = std::move(exhaust);
    vfx->BackFireParticles = std::move(flames);
    vfx->BoostParticles = std::move(nitro);
    vfx->EngineHealth75Particles = smoke->gameObject();
    holder->SetActive(true);
    return vfx;
}

VQ::CarSFX* FitCarSounds(engine::GameObject* root) {
    const auto& clips = EffectLookCache().clips;
    auto* holder = engine::CreateGameObject("Sounds", root->transform());
    holder->SetActive(false);
    // Makes a positional source at height y in the car's frame. Clips are assigned by the lines
    // below, since some sources start without one.
    auto source = [&](const char* name, float y) {
        auto* go = engine::CreateGameObject(name, holder->transform());
        go->transform()->SetLocalPosition({0, y, 0});
        auto* s = go->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 1.0f;
        s->minDistance = 3.0f;
        s->maxDistance = 80.0f;
        return s;
    };
    auto* sfx = holder->AddComponent<VQ::CarSFX>();
    sfx->WheelsEffectSourceRef = source("Wheels", 0.2f);
    sfx->FrictionEffectSourceRef = source("Friction", 0.4f);
    sfx->FrictionEffectSourceRef->clip = clips.scrape;
    sfx->OtherEffectsSource = source("Other", 0.5f);
    sfx->HornSource = source("Horn", 0.6f);
    sfx->HornClip = clips.horn;
    sfx->DefaultCollisionClip = clips.hit;
    sfx->BackFireClips = {clips.backfire};
    sfx->LowSuspensionClip = clips.knockLow;
    sfx->MediumSuspensionClip = clips.knockMedium;
    sfx->HighSuspensionClip = clips.knockHigh;
    // This field and BackFireClips take lists; a further variant can be added inside the braces.
    sfx->highSpeedCollisionSounds = {clips.crash};
    sfx->EasyShardsClip = clips.glassEasy;
    sfx->MediumShardsClip = clips.glassMedium;
    sfx->HardShardsClip = clips.glassHard;
    sfx->TurboSource = source("Turbo", 0.5f);
    sfx->TurboSource->clip = clips.turbo;
    sfx->TurboBlowOffClip = clips.blowOff;
    sfx->BoostSource = source("Boost", 0.3f);
    sfx->BoostSource->clip = clips.nitro;
    sfx->SpeedWindSource = source("Wind", 1.0f);
    sfx->SpeedWindSource->clip = clips.wind;
    sfx->SpeedWindSource->spatialBlend = 0;  // heard in the cabin, not from a point
    sfx->SignalOnClip = clips.signalOn;
    sfx->SignalOffClip = clips.signalOff;
    using GT = VQ::GroundType;
    using GS = VQ::VehicleSFX::GroundSound;
    // Three clips serve three surfaces: plain ground borrows the asphalt roll and the gravel skid,
    // and gravel uses its one clip for both.
    sfx->GroundSounds = {GS::Of(GT::Asphalt, clips.roll, clips.squeal), GS::Of(GT::Gravel, clips.gravel, clips.gravel),
                         GS::Of(GT::Ground, clips.roll, clips.gravel)};
    holder->SetActive(true);
    // The adapter has to be on the root before this call. A car without one still gets its sounds,
    // but nothing is bound to them here.
    if (auto* adapter = root->GetComponent<VehicleAdapter>()) adapter->BindSounds(sfx);
    return sfx;
}

}  // namespace cartemplates
