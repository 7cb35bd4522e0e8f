/*
 * Moves and ages particles and records the points of a trail. Live particles fill the front of the
 * pool, up to live_; Emit fills slots obtained from Take, and Simulate compacts the range as
 * particles die. Size and fade are computed from age on request, not stored.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Effects keep their own noise so that a puff of smoke never shifts the
// game's shared random sequence.
float Noise(std::uint32_t& s) {
    // A xorshift step never turns a nonzero state into zero. The top 24 bits fit a float exactly,
    // so the result is in [0, 1).
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s >> 8) * (1.0f / 16777216.0f);
}
// One state per thread, shared by all systems on it; the owner's address matters only while the
// state is still zero.
std::uint32_t& NoiseState(const void* owner) {
    thread_local std::uint32_t state = 0;
    if (!state) state = 0x9e3779b9u ^ static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(owner));
    return state;
}
}  // namespace

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Drops the owed fraction so a later Play starts afresh. Without clear, live particles carry
    // on until they expire.
    emitDebt_ = 0;
    if (clear) Clear();
}

void ParticleSystem::Clear() { live_ = 0; }

// Reuses a dead slot first, then grows the pool, then recycles. Needs maxParticles above 0, which
// Emit checks.
Particle& ParticleSystem::Take() {
    if (live_ < std::min(pool_.size(), maxParticles)) return pool_[live_++];
    if (live_ < maxParticles) {
        pool_.emplace_back();
        return pool_[live_++];
    }
    // Full: the oldest particle makes room.
    auto oldest = std::max_element(pool_.begin(), pool_.begin() + static_cast<std::ptrdiff_t>(live_),
                                   [](const Particle& a, const Particle& b) { return a.age < b.age; });
    return *oldest;
}

void ParticleSystem::Emit(int count) {
    Transform* t = transform();
    Vector3 up = worldSpace ? t->up() : localDirection;
    EmitParams p;
    p.position = worldSpace ? t->position() : Vector3::zero();
    for (int i = 0; i < count; ++i) {
        auto& s = NoiseState(this);
        Vector3 side(Noise(s) - 0.5f, Noise(s) - 0.5f, Noise(s) - 0.5f);
        // Each axis strays by up to spread: with up (0,1,0), spread 0.2 and speed 5, y velocity
        // lies between 4 and 6.
        p.velocity = (up + side * (2.0f * spread)) * startSpeed;
        if (!worldSpace) p.velocity.z = 0;  // a flat frame, such as a canvas
        Emit(p, 1);
    }
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    if (maxParticles == 0) return;
    for (int i = 0; i < count; ++i) {
        Particle& p = Take();
        p.position = params.position;
        p.velocity = params.velocity;
        // Negative means use the system's own value; zero is taken literally.
        p.startSize = params.startSize >= 0 ? params.startSize : startSize;
        p.lifetime = params.startLifetime >= 0 ? params.startLifetime : startLifetime;
        p.color = params.useColor ? params.startColor : startColor;
        p.age = 0;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_ && emissionRate > 0) {
        emitDebt_ += emissionRate * dt;
        // The fraction carries over: 10 per second at dt 0.25 owes 2.5, so 2 are emitted now and 3
        // next step.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
    }
    // Clamped so that strong drag or a long step halts a particle rather than reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    std::size_t i = 0;
    while (i < live_) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap the dead one behind the live ones; the pool keeps its memory.
            std::swap(p, pool_[--live_]);
            // i stays put because the particle swapped in has not been aged yet.
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // Linear over life: size 2 with factor 3 is 4 at half life.
    return p.startSize * (1.0f + (endSizeFactor - 1.0f) * life);
}

// Fades in over the first tenth of life, holds until half, then fades out; life 0.05 and 0.75 both
// give 0.5.
float ParticleSystem::FadeOf(const Particle& p) {
    if (p.lifetime <= 0) return 0;
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float in = std::min(1.0f, life / 0.1f);
    float out = life < 0.5f ? 1.0f : (1.0f - life) / 0.5f;
    return in * out;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

float TrailRenderer::FadeOf(const Point& p) const {
    if (time <= 0) return 0;
    return std::clamp(1.0f - (Time::time - p.born) / time, 0.0f, 1.0f);
}

void TrailRenderer::Sample() {
    const float now = Time::time;
    // Points are stored oldest first, so the expired ones form a prefix. This runs even when not
    // emitting, letting the tail die away.
    auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    const Vector3 at = transform()->position();
    if (points_.size() < 2) {
        points_.push_back({at, now});
        return;
    }
    // The last point is the head: it follows the transform, and is left
    // behind once it is a vertex distance away from the point before it.
    points_.back() = {at, now};
    if (Vector3::Distance(points_[points_.size() - 2].position, at) < minVertexDistance) return;
    if (points_.size() >= maxPoints) points_.erase(points_.begin());
    // The old head stays here as a fixed point, and this copy becomes the new head.
    points_.push_back({at, now});
}

}  // namespace engine
