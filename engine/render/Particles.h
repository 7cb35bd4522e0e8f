#pragma once
// Particle emitters with pooled particles, and ground trails made of pooled
// points. Both simulate on the main thread every frame; only the desktop
// backend draws them (billboards instanced per material, trails as flat
// ribbons), so headless runs keep the state and draw nothing.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {

// What the billboards of one emitter look like; emitters sharing a pointer
// are drawn in one instanced call.
struct ParticleMaterial {
    Color color = Color(1, 1, 1, 1);  // multiplies each particle's colour
    bool additive = false;            // glow (sparks, flames) instead of alpha blending
};
using ParticleMaterialPtr = std::shared_ptr<const ParticleMaterial>;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color = Color(1, 1, 1, 1);
    float startSize = 1;
    float lifetime = 1;   // s in all
    float age = 0;        // s lived
};

class ParticleSystem : public Behaviour {
public:
    struct EmitParams {
        Vector3 position;
        Vector3 velocity;
        float startSize = -1;      // < 0: the emitter's own
        float startLifetime = -1;  // < 0: the emitter's own
        Color startColor = Color(1, 1, 1, 1);
        bool useColor = false;
    };

    // Editor values.
    float startSize = 0.5f;       // m
    float startLifetime = 1.0f;   // s
    float startSpeed = 1.0f;      // m/s along the emitter's up axis, plus spread
    float spread = 0.3f;          // share of the speed thrown sideways at random
    Color startColor = Color(1, 1, 1, 1);
    float endSizeFactor = 2.0f;   // size at the end of life as a share of the start
    float gravity = 0.0f;         // m/s², negative rises (smoke)
    float drag = 1.0f;            // per second
    float emissionRate = 0.0f;    // particles per second while playing; 0 = only Emit
    std::size_t maxParticles = 256;
    ParticleMaterialPtr material;
    // False: particles live in the emitter's own frame from its origin,
    // thrown along `localDirection` (a canvas's pixels, say); the world's
    // drawer leaves such systems to whoever shows them.
    bool worldSpace = true;
    Vector3 localDirection{0, 1, 0};

    bool isPlaying() const { return playing_; }
    void Play();
    // Stops emitting; `clear` also drops the live particles.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles at the emitter with its own start values.
    void Emit(int count);
    void Emit(const EmitParams& params, int count = 1);

    // Advances every live particle; Update runs it with the frame time.
    void Simulate(float dt);
    std::size_t particleCount() const { return live_; }
    // Live particles first (indices [0, particleCount)).
    const std::vector<Particle>& particles() const { return pool_; }
    // Size and opacity of a particle now: grows to endSizeFactor and fades in
    // over the first tenth and out over the last half of its life.
    float SizeOf(const Particle& p) const;
    static float FadeOf(const Particle& p);
    // Particles made so far, for tests of the pool's reuse.
    std::size_t allocated() const { return pool_.size(); }

protected:
    void Update() override;

private:
    Particle& Take();
    std::vector<Particle> pool_;  // [0, live_) alive, the rest free
    std::size_t live_ = 0;
    bool playing_ = false;
    float emitDebt_ = 0;
};

// A trail follows its transform and leaves points that fade after `time` s.
// The ribbon lies flat, its width across the path on the ground plane.
class TrailRenderer : public Behaviour {
public:
    struct Point {
        Vector3 position;
        float born = 0;  // Time::time when laid
    };
    float time = 3.0f;               // s a point lives
    float width = 0.22f;             // m
    float minVertexDistance = 0.1f;  // m between two points
    bool emitting = true;
    std::size_t maxPoints = 512;
    Color color = Color(0.05f, 0.05f, 0.05f, 0.8f);

    void Clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }
    // Opacity of a point now (1 laid just now, 0 at the end of its time).
    float FadeOf(const Point& p) const;
    // Lays a point at the transform and drops the expired ones; LateUpdate runs it.
    void Sample();

protected:
    void LateUpdate() override { Sample(); }
    void OnEnable() override { Clear(); }

private:
    std::vector<Point> points_;
};

}  // namespace engine
