/*
 * Turns wheel slip, ground type and body contacts into particles and skid marks. Awake calls Init,
 * which finds the vehicle, attaches its event handlers and lists its wheels; from then on each
 * frame emits ground particles per wheel and decides whether its trail starts, moves or ends. A
 * trail passes from activeTrails_ to fading_ when the slip ends and to FreeTrails once the mark
 * has faded, and GetTrail takes it from there again. CarVFX runs the same wheel step in its own
 * Update and adds exhaust, boost, backfire and engine-start emission.
 */
#include "driving/effects/VehicleVFX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"

namespace VQ {

using engine::Vector3;

namespace {
constexpr const char* kHolderName = "Effects Holder";

// Replaces just the first {0}; a pattern without one comes back unchanged.
std::string Format(const char* pattern, const std::string& name) {
    std::string s = pattern;
    auto at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, name);
    return s;
}

// Adds one particle per system and call, so callers that run it each frame get a rate that follows
// the frame rate. Empty entries are skipped.
void EmitAll(const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
    for (const auto& p : list)
        if (p) p->Emit(1);
}
}  // namespace

void VehicleVFX::Awake() {
    // The template trail lends its settings to GetTrail and is not drawn itself, so it is switched
    // off before anything else.
    if (TrailRef) TrailRef->gameObject()->SetActive(false);
    Init();
}

bool VehicleVFX::Init() {
    Vehicle = GetComponentInParent<VehicleController>();
    if (!Vehicle) {
        engine::Debug::LogError(Format("[{0}] VehicleVFX without VehicleController in parent", gameObject()->name));
        SetEnabled(false);
        return false;
    }
    // Handlers are added once the vehicle is known, and OnDestroy takes the same three off. One
    // added here needs its Remove there, or the vehicle would go on calling a destroyed component.
    Vehicle->CollisionAction.Add(this, &VehicleVFX::OnCollision);
    Vehicle->CollisionStayAction.Add(this, &VehicleVFX::OnCollisionStay);
    Vehicle->BeforeResetVehicleAction.Add(this, &VehicleVFX::OnBeforeReset);

    // One scene object, found by name, holds the effect parents of the vehicles; the first vehicle
    // to get here creates it.
    engine::GameObject* holder = engine::GameObject::Find(kHolderName);
    if (!holder) holder = engine::CreateGameObject(kHolderName);
    ParentForEffects = engine::CreateGameObject(Format("Effects for {0}", Vehicle->gameObject()->name), holder->transform())
                           ->transform();
    activeTrails_.clear();
    wheels_.clear();
    // A vehicle wheel without a Wheel component beside it is left out and gets neither particles
    // nor marks.
    for (const auto& w : Vehicle->Wheels)
        if (w)
            if (auto* wheel = w->gameObject()->GetComponent<Wheel>()) {
                wheels_.emplace_back(wheel);
                activeTrails_[wheel] = {};
            }
    return true;
}

void VehicleVFX::OnDestroy() {
    if (Vehicle) {
        Vehicle->CollisionAction.Remove(this, &VehicleVFX::OnCollision);
        Vehicle->CollisionStayAction.Remove(this, &VehicleVFX::OnCollisionStay);
        Vehicle->BeforeResetVehicleAction.Remove(this, &VehicleVFX::OnBeforeReset);
    }
    // The trails live under the shared holder: they go with the vehicle.
    if (ParentForEffects) engine::Destroy(ParentForEffects->gameObject());
}

// A 32-bit xorshift step. Dropping the low 8 bits leaves 24, which a float holds exactly, so
// dividing by 2^24 gives 0 up to but not including 1. The state must not be zero, since zero would
// stay zero; a non-zero seed never leads there.
float VehicleVFX::NextNoise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return (noise_ >> 8) * (1.0f / 16777216.0f);
}

void VehicleVFX::Update() {
    if (!Vehicle) return;
    UpdateWheelEffects();
}

void VehicleVFX::UpdateWheelEffects() {
    // Drawn once per frame and shared by the wheels, so their particles vary together.
    const float r = NextNoise();
    const bool visible = Vehicle->VehicleIsVisible();
    // Quality level 0 turns the ground particles off; skid marks do not depend on it.
    const bool particlesOn = engine::QualitySettings::GetQualityLevel() > 0;
    for (const auto& ref : wheels_) {
        Wheel* wheel = ref.get();
        if (!wheel) continue;
        const bool slipping = wheel->HasForwardSlip() || wheel->HasSideSlip();
        const auto config = wheel->CurrentGroundConfig();
        if (!wheel->IsDead() && visible && config && particlesOn) {
            const auto& effectRef = slipping ? config->SlipParticles : config->IdleParticles;
            auto* effect = EffectOn(effectRef.get());
            if (effect) {
                const float t = config->TemperatureDependent ? wheel->WheelTemperature : 1.0f;
                float s = 1.0f;
                if (config->SpeedDependent) {
                    // Rim speed is 2 * pi * radius * rpm / 60. With a radius of 0.33 m at 800 rpm
                    // that is about 27.6 m/s, so a wheel spinning on a standing car still gives s
                    // = 0.92. Taking the larger of the two speeds also covers a locked wheel on a
                    // moving car.
                    const float rim = wheel->Radius() * engine::Mathf::PI * wheel->RPM() / 30.0f;
                    s = engine::Mathf::Clamp01(std::max(Vehicle->CurrentSpeed(), rim) / 30.0f);
                }
                const auto& hit = wheel->GetHit();
                Vector3 at = wheel->transform()->position();
                engine::ParticleSystem::EmitParams p;
                // Below the wheel's centre, at the height of the contact point, so the particles
                // start on the ground.
                p.position = Vector3(at.x, hit.point.y, at.z);
                p.velocity = hit.sidewaysDir * hit.sidewaysSlip - hit.forwardDir * hit.forwardSlip;
                if (Vehicle->RB()) p.velocity = p.velocity + Vehicle->RB()->velocity();
                const float k = r * s * t;
                // Size has a floor of 1 but lifetime has none: a small k gives short-lived
                // particles rather than tiny ones. When k is 0, as on speed-dependent ground with
                // the car at rest, the lifetime is 0 and nothing is emitted.
                p.startSize = std::max(k * effect->startSize, 1.0f);
                p.startLifetime = k * effect->startLifetime;
                p.startColor = effect->startColor;
                p.useColor = true;
                if (p.startLifetime > 0) effect->Emit(p);
            }
        }
        // Outside the particle check on purpose: a trail must also end when the car is out of view
        // or the wheel has died, and marks go on being laid while particles are off.
        UpdateTrail(wheel, !wheel->IsDead() && !wheel->StopEmitFX && wheel->IsGrounded() && slipping);
    }
}

engine::ParticleSystem* VehicleVFX::EffectOn(engine::GameObject* effect) {
    if (!effect) return nullptr;
    // A dead kept object reads null, so one made at its freed address never matches.
    auto kept = std::find_if(effects_.begin(), effects_.end(), [effect](const KeptEffect& k) { return k.object.get() == effect; });
    // An entry whose particle system is gone falls through to a new lookup and is refilled below.
    if (kept != effects_.end() && kept->particles) return kept->particles.get();
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    if (!particles) return nullptr;  // not kept: one added later is found
    if (kept == effects_.end()) {
        // Entries of destroyed objects are dropped before a new one is added, which keeps the list
        // short. Erasing invalidates kept, so it happens just in the branch that no longer uses
        // it.
        std::erase_if(effects_, [](const KeptEffect& k) { return !k.object; });
        effects_.push_back({effect, particles});
    } else {
        kept->particles = particles;
    }
    return particles;
}

// Slip without a trail takes one, slip with a trail moves it, and no slip hands it back. An entry
// whose trail was destroyed reads as empty, so the next slip takes another.
void VehicleVFX::UpdateTrail(Wheel* wheel, bool hasSlip) {
    auto& entry = activeTrails_[wheel];
    if (hasSlip) {
        engine::Transform* view = wheel->WheelView ? wheel->WheelView.get() : wheel->transform();
        // Measured from the wheel's centre along its up axis: with a radius of 0.35 the point lies
        // 0.30 below the centre, 0.05 above the bottom of the tyre.
        const Vector3 at = view->position() + wheel->transform()->up() * (OffsetHitHeightForTrail - wheel->Radius());
        if (!entry) {
            engine::TrailRenderer* trail = GetTrail(at);
            if (!trail) return;
            trail->transform()->SetParent(wheel->transform());
            entry = trail;
        } else {
            entry->transform()->SetPosition(at);
        }
    } else if (entry) {
        SetTrailAsFree(entry.get());
        entry = {};
    }
}

engine::TrailRenderer* VehicleVFX::GetTrail(const Vector3& startPosition) {
    engine::TrailRenderer* trail = nullptr;
    // Free trails destroyed in the meantime read null and are dropped here until a live one turns
    // up.
    while (!FreeTrails.empty() && !trail) {
        trail = FreeTrails.front().get();
        FreeTrails.pop_front();
    }
    if (!trail) {
        if (!ParentForEffects) return nullptr;
        auto* go = engine::CreateGameObject("Trail", ParentForEffects.get());
        trail = go->AddComponent<engine::TrailRenderer>();
        if (const engine::TrailRenderer* t = TrailRef.get()) {
            trail->time = t->time;
            trail->width = t->width;
            trail->minVertexDistance = t->minVertexDistance;
            trail->maxPoints = t->maxPoints;
            trail->color = t->color;
        }
        ++trailsCreated_;
    }
    // Clear comes after the move, so no point from the trail's last use gets joined to the new
    // mark.
    trail->transform()->SetPosition(startPosition);
    trail->gameObject()->SetActive(true);
    trail->emitting = true;
    trail->Clear();
    return trail;
}

void VehicleVFX::SetTrailAsFree(engine::TrailRenderer* trail) {
    if (!trail) return;
    StartCoroutine(ReleaseTrail(engine::Ref<engine::TrailRenderer>(trail)));
}

// Takes the Ref by value because the routine outlives the call, and tests it again after the wait,
// during which the trail may be destroyed.
engine::Coroutine VehicleVFX::ReleaseTrail(engine::Ref<engine::TrailRenderer> trail) {
    if (!trail) co_return;
    // Left on the road, the mark fades over its own lifetime before reuse.
    trail->transform()->SetParent(ParentForEffects.get());
    trail->emitting = false;
    fading_.push_back(trail);
    co_await engine::WaitForSeconds(trail->time);
    // Taken off the list before the null test, so a destroyed trail does not linger there.
    std::erase(fading_, trail);
    if (!trail) co_return;
    trail->Clear();
    trail->gameObject()->SetActive(false);
    FreeTrails.push_back(trail);
}

void VehicleVFX::OnDisable() {
    // A pooled or hidden car stops its routines: its marks go now rather than
    // stay on the road for good, and the pool gets them all back.
    auto park = [this](const engine::Ref<engine::TrailRenderer>& trail) {
        if (!trail) return;
        trail->Clear();
        if (ParentForEffects) trail->transform()->SetParent(ParentForEffects.get());
        trail->gameObject()->SetActive(false);
        FreeTrails.push_back(trail);
    };
    for (auto& [wheel, trail] : activeTrails_) {
        park(trail);
        trail = {};
    }
    // This counts on the release routines having stopped: one that ran on would push its trail
    // into FreeTrails a second time, and two wheels could then share it.
    for (const auto& trail : fading_) park(trail);
    fading_.clear();
}

// Runs before the vehicle is reset, so a mark ends where the car was instead of stretching to its
// new place. Unlike in OnDisable, the marks fade out normally. The map keeps its keys with empty
// trails.
void VehicleVFX::ResetAllTrails() {
    for (auto& [wheel, trail] : activeTrails_)
        if (trail) {
            SetTrailAsFree(trail.get());
            trail = {};
        }
}

void VehicleVFX::OnCollision(VehicleController* vehicle, const engine::Collision* collision) {
    PlayCollisionParticles(vehicle, collision);
}

void VehicleVFX::OnCollisionStay(VehicleController* vehicle, const engine::Collision* collision) {
    if (!collision || !Vehicle) return;
    if (collision->gameObject() && collision->gameObject()->CompareTag("Player")) return;
    if (Vehicle->CurrentSpeed() < 1.0f) return;
    // Two bodies moving along together do not grind: at 20 and 17 in the same direction the
    // difference is 3 and nothing plays. An obstacle without a rigidbody skips this test.
    if (collision->rigidbody && Vehicle->RB() &&
        Vector3::Distance(collision->rigidbody->velocity(), Vehicle->RB()->velocity()) <= 5.0f)
        return;
    PlayCollisionParticles(vehicle, collision);
}

void VehicleVFX::PlayCollisionParticles(VehicleController* /*vehicle*/, const engine::Collision* collision) {
    if (!collision || collision->contacts.empty() || !Vehicle) return;
    engine::GameObject* other = collision->gameObject();
    if (other && other->CompareTag("Player")) return;
    if (!Vehicle->VehicleIsVisible()) return;
    // Hits and lasting contacts share this limit. It comes after the filters, so an ignored
    // contact does not use up the interval.
    if (engine::Time::time - LastCollisionTime < MinTimeBetweenCollisions) return;
    LastCollisionTime = engine::Time::time;

    const Vector3 rel = collision->relativeVelocity;
    const Vector3 n = collision->contacts.front().normal;
    const float len = rel.magnitude() * n.magnitude();
    // Strength is the part of the relative velocity along the first contact's normal. For a
    // velocity of (3, 0, 4) and a normal of (0, 0, 1) it is 4, although the speed is 5, so a
    // glancing hit counts as weak. A zero vector gives 0 instead of a division by zero.
    const float m = len > 0 ? std::fabs(Vector3::Dot(rel, n)) / n.magnitude() : 0.0f;
    engine::ParticleSystem* effect = GetParticlesForCollision(other ? other->layer : 0, m);
    if (!effect) return;
    // One system serves the contacts in turn, moved to each point before it emits. The rate is cut
    // to a whole number with a minimum of 1: 12.7 gives 12 and 0.4 gives 1.
    for (const auto& c : collision->contacts) {
        effect->transform()->SetPosition(c.point);
        effect->Emit(std::max(1, static_cast<int>(effect->emissionRate)));
    }
}

// The first match wins, so the list order matters. The range includes its minimum but not its
// maximum, which lets neighbouring entries meet at one value without overlapping. The layer is
// tested as a bit: layer 3 needs 8 in the mask. The result may be null.
engine::ParticleSystem* VehicleVFX::GetParticlesForCollision(int layer, float magnitude) const {
    for (const auto& e : CollisionParticlesList)
        if (e.Particles && (e.CollisionLayer & (1 << layer)) != 0 && e.MinMagnitudeCollision <= magnitude &&
            magnitude < e.MaxMagnitudeCollision)
            return e.Particles.get();
    return DefaultCollisionParticles.get();
}

bool CarVFX::Init() {
    if (!VehicleVFX::Init()) return false;
    // Car stays null when the vehicle is of another kind, and Update and OnDestroy test for that.
    Car = dynamic_cast<CarController*>(Vehicle.get());
    if (!Car) {
        engine::Debug::LogError(Format("[{0}] VehicleVFX without VehicleController in parent", gameObject()->name));
        SetEnabled(false);
        return false;
    }
    for (auto* fx : {&EngineHealth75Particles, &EngineHealth50Particles, &EngineHealth25Particles})
        if (*fx) (*fx)->SetActive(false);
    // The car gets the first of the three smoke objects to switch; the loop above has turned them
    // off so none shows at the start.
    Car->BrokenEngineEffect = EngineHealth75Particles;
    Car->BackFireAction.Add(this, &CarVFX::OnBackFire);
    Car->OnStartEngineActionDelay.Add(this, &CarVFX::OnStartEngine);
    Car->OnStopEngineAction.Add(this, &CarVFX::OnStopEngine);
    return true;
}

void CarVFX::OnDestroy() {
    if (Car) {
        Car->BackFireAction.Remove(this, &CarVFX::OnBackFire);
        Car->OnStartEngineActionDelay.Remove(this, &CarVFX::OnStartEngine);
        Car->OnStopEngineAction.Remove(this, &CarVFX::OnStopEngine);
        // Cleared just when it is still this component's object, so an effect set by someone else
        // stays.
        if (Car->BrokenEngineEffect.get() == EngineHealth75Particles.get()) Car->BrokenEngineEffect = {};
    }
    VehicleVFX::OnDestroy();
}

void CarVFX::Update() {
    // Car and Vehicle are the same object, so this test also covers the use of Vehicle in
    // UpdateWheelEffects.
    if (!Car) return;
    UpdateWheelEffects();
    if (!ExhaustParticles.empty() && Car->EngineLoad >= 0.05f) EmitAll(ExhaustParticles);
    if (Car->InBoost && Car->CurrentAcceleration > 0) EmitAll(BoostParticles);
}

void CarVFX::OnBackFire() { EmitAll(BackFireParticles); }

void CarVFX::OnStartEngine(float delay) {
    if (ExhaustParticles.empty()) return;
    // A second start replaces the running puff, so two never emit at once.
    if (startPuff_) StopCoroutine(startPuff_);
    startPuff_ = StartCoroutine(StartPuff(delay));
}

// Waits for the first half of the delay and emits each frame through the second: for a delay of 1
// s, from 0.5 s to 1 s. With a delay of 0 the loop does not run.
engine::Coroutine CarVFX::StartPuff(float delay) {
    co_await engine::WaitForSeconds(delay * 0.5f);
    const float end = engine::Time::time + delay * 0.5f;
    while (engine::Time::time < end) {
        EmitAll(ExhaustParticles);
        co_await engine::NextFrame();
    }
}

void CarVFX::OnStopEngine() {
    // The puff stops first; otherwise it would emit again after the systems were stopped.
    if (startPuff_) StopCoroutine(startPuff_);
    startPuff_.reset();
    for (const auto* list : {&ExhaustParticles, &BackFireParticles, &BoostParticles})
        for (const auto& p : *list)
            if (p) p->Stop(true);
}

}  // namespace VQ
