/*
 * Builds particle emitters from presets and attaches them to ground configs. MakeEmitter creates a
 * child object with a particle system and fills it from the chosen look. The materials come from
 * outside, so one LookMaterials set can serve many emitters. AddGroundEffects makes one set, then
 * one or two emitters per config according to its ground type.
 */
#include "driving/effects/EffectLooks.h"

namespace VQ::effects {

using engine::Color;

// Each call allocates three new materials, so make one set and pass it to all emitters that should
// share it. Of the three, glow alone is switched to additive blending.
LookMaterials MakeLookMaterials() {
    LookMaterials m;
    m.smoke = std::make_shared<engine::ParticleMaterial>();
    auto glow = std::make_shared<engine::ParticleMaterial>();
    glow->additive = true;
    m.glow = glow;
    m.grit = std::make_shared<engine::ParticleMaterial>();
    return m;
}

engine::ParticleSystem* MakeEmitter(Look look, const char* name, engine::Transform* parent, const LookMaterials& materials) {
    auto* go = engine::CreateGameObject(name, parent);
    auto* p = go->AddComponent<engine::ParticleSystem>();
    // Smoke is the fallback material; looks that need grit or glow replace it in their case. A
    // setting that a case doesn't assign keeps the component's own default.
    p->material = materials.smoke;
    switch (look) {
        case Look::TyreSmoke:
            p->startSize = 1.6f, p->startLifetime = 2.2f, p->startColor = Color(0.85f, 0.85f, 0.86f, 0.5f);
            p->endSizeFactor = 3.0f, p->gravity = -0.4f, p->drag = 2.0f, p->maxParticles = 400;
            break;
        case Look::Dust:
            p->startSize = 1.4f, p->startLifetime = 1.6f, p->startColor = Color(0.55f, 0.45f, 0.32f, 0.45f);
            p->endSizeFactor = 2.5f, p->gravity = -0.2f, p->drag = 2.5f, p->maxParticles = 400;
            break;
        case Look::Gravel:
            p->material = materials.grit;
            p->startSize = 1.0f, p->startLifetime = 0.8f, p->startColor = Color(0.45f, 0.42f, 0.38f, 0.8f);
            p->endSizeFactor = 0.6f, p->gravity = 9.81f, p->drag = 0.5f, p->maxParticles = 300;
            break;
        case Look::Exhaust:
            p->startSize = 0.25f, p->startLifetime = 1.2f, p->startSpeed = 1.2f, p->startColor = Color(0.6f, 0.6f, 0.62f, 0.35f);
            p->endSizeFactor = 4.0f, p->gravity = -0.3f, p->drag = 1.5f, p->maxParticles = 96;
            break;
        case Look::Sparks:
            p->material = materials.glow;
            p->startSize = 0.08f, p->startLifetime = 0.45f, p->startSpeed = 6.0f, p->spread = 1.0f;
            p->startColor = Color(1.0f, 0.75f, 0.3f, 1.0f), p->endSizeFactor = 0.3f, p->gravity = 9.81f;
            // At 24 particles a second living 0.45 s, about 11 are alive at once, so the cap of
            // 160 leaves room for bursts.
            p->drag = 0.5f, p->emissionRate = 24, p->maxParticles = 160;
            break;
        case Look::Flame:
            p->material = materials.glow;
            p->startSize = 0.3f, p->startLifetime = 0.15f, p->startSpeed = 3.0f, p->spread = 0.2f;
            p->startColor = Color(1.0f, 0.5f, 0.15f, 1.0f), p->endSizeFactor = 1.6f, p->maxParticles = 48;
            break;
        case Look::Nitro:
            p->material = materials.glow;
            p->startSize = 0.25f, p->startLifetime = 0.12f, p->startSpeed = 4.0f, p->spread = 0.1f;
            p->startColor = Color(0.35f, 0.55f, 1.0f, 1.0f), p->endSizeFactor = 1.4f, p->maxParticles = 48;
            break;
        case Look::EngineSmoke:
            p->startSize = 0.5f, p->startLifetime = 2.5f, p->startSpeed = 1.0f, p->startColor = Color(0.2f, 0.2f, 0.2f, 0.55f);
            p->endSizeFactor = 4.0f, p->gravity = -0.5f, p->drag = 0.8f, p->emissionRate = 10, p->maxParticles = 64;
            // This is the one look that starts emitting here; for the others, Play is left to the
            // emitter's user.
            p->Play();
            break;
    }
    return p;
}

// A further call on the same list would create another GroundEffects object and point the configs
// at its emitters.
void AddGroundEffects(std::vector<GroundConfig>& configs, engine::Transform* holder) {
    const LookMaterials m = MakeLookMaterials();
    auto* fx = engine::CreateGameObject("GroundEffects", holder);
    for (GroundConfig& c : configs) {
        const std::string base = c.Caption;
        // The name joins caption and suffix: "Grass" with "IdleDust" gives "GrassIdleDust". The
        // temporary string lives until MakeEmitter has returned.
        auto make = [&](Look look, const char* suffix) {
            return engine::Ref<engine::GameObject>(MakeEmitter(look, (base + suffix).c_str(), fx->transform(), m)->gameObject());
        };
        // Asphalt and Default get slip smoke and leave IdleParticles untouched. Ground types
        // without a case of their own get dust for both rolling and slipping.
        switch (c.GroundType) {
            case GroundType::Asphalt:
            case GroundType::Default: c.SlipParticles = make(Look::TyreSmoke, "SlipSmoke"); break;
            case GroundType::Gravel:
                c.IdleParticles = make(Look::Gravel, "IdleGravel");
                c.SlipParticles = make(Look::Dust, "SlipDust");
                break;
            default:
                c.IdleParticles = make(Look::Dust, "IdleDust");
                c.SlipParticles = make(Look::Dust, "SlipDust");
                break;
        }
    }
}

}  // namespace VQ::effects
