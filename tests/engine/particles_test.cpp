/*
 * Drives particle systems and trails by hand, without a running frame loop. The particle tests
 * give Simulate explicit time steps, and the trail test moves the global Time::time itself before
 * calling Sample. The fixture resets the Runtime around each test and builds a new system in
 * between.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Particles.h"

using namespace engine;

namespace {
class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        ps = CreateGameObject("fx")->AddComponent<ParticleSystem>();
    }
    void TearDown() override { Runtime::Reset(); }
    ParticleSystem* ps = nullptr;
};
}  // namespace

TEST_F(Particles, DeadParticlesAreReusedAndAFullPoolDropsTheOldest) {
    ps->startLifetime = 0.5f;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 10u);
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 10u);
    EXPECT_EQ(ps->allocated(), 10u);  // no new memory for the second burst

    ps->Clear();
    // With a life of 5 s none of the three expires, so only the limit can push one out. At the
    // fourth Emit their ages are about 0.3, 0.2 and 0.1 s, and the one at x = 1 must go.
    ps->maxParticles = 3;
    ParticleSystem::EmitParams p;
    p.startLifetime = 5;
    for (float x : {1.0f, 2.0f, 3.0f}) {
        p.position = {x, 0, 0};
        ps->Emit(p);
        ps->Simulate(0.1f);
    }
    p.position = {9, 0, 0};
    ps->Emit(p);
    ASSERT_EQ(ps->particleCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(ps->particles()[i].position.x, 1.0f) << "the oldest is replaced";
}

TEST_F(Particles, SizeGrowsAndOpacityFadesOverLife) {
    ps->endSizeFactor = 3.0f;
    struct Case {
        float age;  // share of a 1 s life
        float size, fade;
    };
    // Size runs linearly from startSize to startSize * endSizeFactor, so age 0.75 gives 1 + 2 *
    // 0.75 = 2.5. The fade values fit a rise over the first tenth of life and a fall over the
    // second half.
    for (Case c : {Case{0.0f, 1.0f, 0.0f}, {0.05f, 1.1f, 0.5f}, {0.5f, 2.0f, 1.0f}, {0.75f, 2.5f, 0.5f}, {1.0f, 3.0f, 0.0f}}) {
        Particle p;
        p.startSize = 1;
        p.lifetime = 1;
        p.age = c.age;
        EXPECT_NEAR(ps->SizeOf(p), c.size, 1e-5f) << c.age;
        EXPECT_NEAR(ParticleSystem::FadeOf(p), c.fade, 1e-5f) << c.age;
    }
}

TEST_F(Particles, PlayingEmitsAtItsRateAndStopClears) {
    ps->emissionRate = 10;
    ps->startLifetime = 5;
    ps->gravity = 10;
    ps->drag = 0;
    ps->startSpeed = 0;
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 0u) << "not playing";
    ps->Play();
    // Fifty steps of 0.02 s make one second, so a rate of 10 gives about ten particles; the margin
    // of one allows for rounding.
    for (int i = 0; i < 50; ++i) ps->Simulate(0.02f);
    EXPECT_NEAR(static_cast<int>(ps->particleCount()), 10, 1);
    // Gravity pulls the first one down (about g t² / 2 after a second).
    float lowest = 0;
    for (std::size_t i = 0; i < ps->particleCount(); ++i) lowest = std::min(lowest, ps->particles()[i].position.y);
    EXPECT_LT(lowest, -3.0f);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(Particles, TrailLaysPointsAsItMovesAndForgetsThemAfterItsTime) {
    auto* trail = CreateGameObject("trail")->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
    const float t0 = Time::time;
    for (int i = 0; i < 10; ++i) {
        // Steps of 0.25 against a spacing of 0.5 lay a point at every second sample, i = 0, 2, 4,
        // 6 and 8. The sixth point is the head at 9 * 0.25 = 2.25.
        trail->transform()->SetPosition({i * 0.25f, 0, 0});
        trail->Sample();
    }
    // A point every half metre (0 .. 2), and the head following the transform.
    ASSERT_EQ(trail->points().size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(trail->points()[i].position.x, i * 0.5f);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, 2.25f);
    EXPECT_FLOAT_EQ(trail->FadeOf(trail->points().front()), 1.0f);

    trail->emitting = false;
    Time::time = t0 + 0.5f;
    EXPECT_NEAR(trail->FadeOf(trail->points().front()), 0.5f, 1e-4f);
    trail->Sample();
    EXPECT_EQ(trail->points().size(), 6u);
    Time::time = t0 + 1.01f;
    trail->Sample();
    EXPECT_TRUE(trail->points().empty());
    // The clock is global, so it is put back for later tests.
    Time::time = t0;
}
