// A car's effects as the drivetrain and wheels drive them: ground smoke and
// skid marks in a headless slide, the trail pool, the reset, the contact
// effects' choice and rate limit, the engine's start puff and broken smoke.
#include <functional>

#include "driving/effects/EffectLooks.h"
#include "driving/effects/VehicleVFX.h"
#include "driving/ground/GroundDetection.h"
#include "driving/vehicle/CarTemplate.h"
#include "engine/render/RenderSettings.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

// Handles to one spawned car and the effect objects the tests look at directly.
struct Effects {
    CarController* car = nullptr;
    ScriptedCarControl* control = nullptr;
    CarVFX* vfx = nullptr;
    ParticleSystem* exhaust = nullptr;
    GameObject* smoke = nullptr;
};

class VehicleVfxTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Runtime::Reset();
        // The quality level is global. It is set here and again in TearDown, so a test that lowers
        // it does not affect the next.
        QualitySettings::SetQualityLevel(2);
        LayGroundPad();
    }
    void TearDown() override {
        QualitySettings::SetQualityLevel(2);
        VehicleTest::TearDown();
    }
    static Effects Spawn(bool withSmoke = true) {
        Effects e;
        e.car = CreateDrivableCar(CarData{}, {0, 0.62f, 0}, Quaternion::identity());
        e.control = e.car->gameObject()->AddComponent<ScriptedCarControl>();
        e.car->SetCarControl(e.control);
        auto looks = VQ::effects::MakeLookMaterials();
        GameObject* holder = CreateGameObject("Effects", e.car->transform());
        holder->SetActive(false);  // editor fields first
        auto* trail = CreateGameObject("TrailRef", holder->transform())->AddComponent<TrailRenderer>();
        // The trails take 2 s to fade, and the waits in the pool tests are chosen to fit this
        // value.
        trail->time = 2.0f;
        e.exhaust = VQ::effects::MakeEmitter(VQ::effects::Look::Exhaust, "Exhaust", holder->transform(), looks);
        e.vfx = holder->AddComponent<CarVFX>();
        e.vfx->TrailRef = trail;
        e.vfx->ExhaustParticles = {e.exhaust};
        e.vfx->DefaultCollisionParticles =
            VQ::effects::MakeEmitter(VQ::effects::Look::Sparks, "Sparks", holder->transform(), looks);
        e.smoke = VQ::effects::MakeEmitter(VQ::effects::Look::EngineSmoke, "Smoke", holder->transform(), looks)->gameObject();
        // The same smoke object goes into one of two slots. The 75 slot is the one shown for a
        // broken car; with the 50 slot filled instead, the car has no broken smoke at all.
        if (withSmoke)
            e.vfx->EngineHealth75Particles = e.smoke;
        else
            e.vfx->EngineHealth50Particles = e.smoke;
        holder->SetActive(true);
        Step(1.0f);  // settle on the wheels
        return e;
    }
    static std::size_t SlipSmoke() {
        // The smoke belongs to the shared ground configuration and not to the car, so particles
        // left by an earlier slide would be counted too.
        auto config = VQ::GroundDetection::GetGroundConfig(VQ::GroundType::Asphalt);
        return config->SlipParticles->GetComponent<ParticleSystem>()->particleCount();
    }
    // Full throttle, then full lock on the hand brake.
    static int Slide(const Effects& e) {
        e.control->acceleration = 1;
        Step(3.0f);
        e.control->horizontal = 1;
        e.control->handBrake = true;
        int activeFrames = 0;
        for (int i = 0; i < 75; ++i) {
            Steps(1);
            // Counts wheels with a trail in each frame, at most 4 * 75 = 300. An entry whose trail
            // is null is a wheel that has let go of its mark.
            for (const auto& [wheel, trail] : e.vfx->ActiveTrails()) activeFrames += trail ? 1 : 0;
        }
        return activeFrames;
    }
};

TEST_F(VehicleVfxTest, ASlideLeavesSkidMarksAtEveryQualityAndSmokesAboveTheLowest) {
    for (int level : {2, 0}) {
        SCOPED_TRACE(level);
        // Rebuilds the world for each level. The level has to be set after SetUp, which puts it
        // back to 2, and before the car is made.
        TearDown();
        SetUp();
        QualitySettings::SetQualityLevel(level);
        Effects e = Spawn();
        ASSERT_EQ(e.vfx->EffectWheels().size(), 4u);
        const int active = Slide(e);
        EXPECT_GT(active, 0) << "a slipping wheel draws a trail";
        EXPECT_GE(e.vfx->TrailsCreated(), 1);
        // The lowest level drops the smoke but keeps the marks, which were already checked above
        // for both levels.
        if (level == 0)
            EXPECT_EQ(SlipSmoke(), 0u);
        else
            EXPECT_GT(SlipSmoke(), 0u);
    }
}

TEST_F(VehicleVfxTest, GroundSmokeFollowsTheEffectObjectsParticlesAsTheyChange) {
    Effects e = Spawn();
    auto config = VQ::GroundDetection::GetGroundConfig(VQ::GroundType::Asphalt);
    ASSERT_TRUE(config && config->SlipParticles);
    GameObject* slip = config->SlipParticles.get();
    Slide(e);  // sliding from here on; the effect is looked up and kept
    struct Row {
        const char* change;
        std::function<ParticleSystem*()> apply;  // the system that should smoke now, or none
    };
    // The rows build on each other: the system is found, destroyed, replaced, and finally lost
    // with its object. Rows that return null check that driving goes on without the effect.
    const Row rows[] = {
        {"as made", [&] { return slip->GetComponent<ParticleSystem>(); }},
        {"its particles destroyed",
         [&] {
             Destroy(slip->GetComponent<ParticleSystem>());
             return nullptr;
         }},
        {"new particles added",
         [&] {
             auto* fresh = slip->AddComponent<ParticleSystem>();
             // A lifetime of 1 s outlasts the 20 steps below, so particles emitted early on are
             // still there to be counted.
             fresh->startLifetime = 1.0f;
             return fresh;
         }},
        {"the effect object destroyed",
         [&] {
             Destroy(slip);
             return nullptr;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        ParticleSystem* expected = row.apply();
        const int before = e.vfx->TrailsCreated();
        int marks = 0;
        for (int i = 0; i < 20; ++i) {
            Steps(1);
            for (const auto& [wheel, trail] : e.vfx->ActiveTrails()) marks += trail ? 1 : 0;
        }
        // Marks carried by a wheel or newly made trails prove that the wheels still slip;
        // otherwise the smoke check could fail just because the car had come to rest.
        EXPECT_GT(marks + e.vfx->TrailsCreated() - before, 0) << "still sliding";
        if (expected) {
            EXPECT_GT(expected->particleCount(), 0u);
        }
    }
}

TEST_F(VehicleVfxTest, AFadedTrailIsReusedAndAResetEndsEveryTrail) {
    Effects e = Spawn();
    Wheel* w = e.vfx->EffectWheels()[0].get();
    Wheel* v = e.vfx->EffectWheels()[1].get();
    // Calls the trail update directly, so the pool can be tested without a real slide.
    e.vfx->UpdateTrail(w, true);
    e.vfx->UpdateTrail(v, true);
    EXPECT_EQ(e.vfx->TrailsCreated(), 2);
    TrailRenderer* first = e.vfx->ActiveTrails().at(w).get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), w->transform());

    // The reset releases both at once; they stay on the road while they fade.
    e.car->BeforeResetVehicleAction.Invoke();
    // The wheels keep their entries after the reset, now with an empty trail, so code that walks
    // this map has to expect null.
    for (const auto& [wheel, trail] : e.vfx->ActiveTrails()) EXPECT_FALSE(trail);
    EXPECT_EQ(first->transform()->parent(), e.vfx->ParentForEffects.get());
    // The trails are released but still visible, and may not be handed out until they have faded.
    // The 2.1 s below is just past their 2 s.
    EXPECT_TRUE(e.vfx->FreeTrails.empty());
    Step(2.1f);
    EXPECT_EQ(e.vfx->FreeTrails.size(), 2u);
    EXPECT_FALSE(first->gameObject()->activeSelf());

    e.vfx->UpdateTrail(w, true);
    EXPECT_EQ(e.vfx->TrailsCreated(), 2) << "taken from the queue";
    EXPECT_EQ(e.vfx->FreeTrails.size(), 1u);
    // A reused trail must start empty, or it would draw a line from its old place to the wheel.
    EXPECT_TRUE(e.vfx->ActiveTrails().at(w)->points().empty());
}

TEST_F(VehicleVfxTest, APooledCarTakesItsMarksOffTheRoad) {
    Effects e = Spawn();
    Wheel* w = e.vfx->EffectWheels()[0].get();
    Wheel* v = e.vfx->EffectWheels()[1].get();
    e.vfx->UpdateTrail(w, true);
    e.vfx->UpdateTrail(v, true);
    // Leaves one trail on a wheel and one fading, so that switching off the car is tested for
    // both. Two steps are far less than the fade needs.
    e.vfx->UpdateTrail(v, false);  // fading on the road
    Steps(2);
    e.car->gameObject()->SetActive(false);
    // Both trails return at once, with no wait for the fade, and are emptied so that no old marks
    // reappear with the car.
    ASSERT_EQ(e.vfx->FreeTrails.size(), 2u);
    for (const auto& t : e.vfx->FreeTrails) {
        EXPECT_FALSE(t->gameObject()->activeInHierarchy());
        EXPECT_TRUE(t->points().empty());
    }
    e.car->gameObject()->SetActive(true);
    e.vfx->UpdateTrail(w, true);
    EXPECT_EQ(e.vfx->TrailsCreated(), 2) << "back from the pool";
}

TEST_F(VehicleVfxTest, ContactEffectsFollowTheTableAndTheRateLimit) {
    Effects e = Spawn();
    auto looks = VQ::effects::MakeLookMaterials();
    auto* soft = VQ::effects::MakeEmitter(VQ::effects::Look::Dust, "Soft", e.vfx->transform(), looks);
    auto* hard = VQ::effects::MakeEmitter(VQ::effects::Look::Sparks, "Hard", e.vfx->transform(), looks);
    e.vfx->CollisionParticlesList = {{soft, 1 << 0, 0, 5}, {hard, 1 << 0, 5, 1000}};
    struct Case {
        int layer;
        float magnitude;
        ParticleSystem* expected;
    };
    // A magnitude of 5 lies on the border and belongs to the harder entry. Layer 3 matches no mask
    // and 2000 exceeds both ranges, so these two get the default.
    for (Case c : {Case{0, 2, soft}, {0, 5, hard}, {0, 50, hard}, {3, 2, e.vfx->DefaultCollisionParticles.get()},
                   {0, 2000, e.vfx->DefaultCollisionParticles.get()}})
        EXPECT_EQ(e.vfx->GetParticlesForCollision(c.layer, c.magnitude), c.expected) << c.layer << " " << c.magnitude;

    // A hit at 8 m/s head-on, then another within the limit: one effect, at the last point.
    Collision hit;
    hit.relativeVelocity = {0, 0, -8};
    hit.contacts = {ContactPoint{{1, 0.5f, 2}, {0, 0, 1}}, ContactPoint{{-1, 0.5f, 2}, {0, 0, 1}}};
    const std::size_t before = hard->particleCount();
    e.vfx->PlayCollisionParticles(e.car, &hit);
    const std::size_t after = hard->particleCount();
    EXPECT_GT(after, before);
    // There is one emitter for two contact points, and the second, at x = -1, decides where it
    // ends up.
    EXPECT_FLOAT_EQ(hard->transform()->position().x, -1.0f);
    e.vfx->PlayCollisionParticles(e.car, &hit);
    EXPECT_EQ(hard->particleCount(), after) << "rate-limited";
    Collision none;
    none.relativeVelocity = {0, 0, -8};
    // Waits out the rate limit, so the call below gets as far as the missing contact points and is
    // not turned away earlier.
    Step(0.2f);
    e.vfx->PlayCollisionParticles(e.car, &none);  // no contact point: nothing, no crash
}

TEST_F(VehicleVfxTest, StartPuffFillsTheSecondHalfOfTheDelayAndBrokenSmokeFollowsTheDrivetrain) {
    Effects e = Spawn();
    EXPECT_FALSE(e.smoke->activeSelf()) << "hidden at set-up";
    e.car->StopEngine();
    // Removes what the running engine has already emitted, so the counts below start from zero.
    e.exhaust->Clear();
    e.vfx->OnStartEngine(1.0f);
    // With a delay of 1 s the puff begins at 0.5 s. The checks fall at 0.45 s, before it, at 0.75
    // s, within it, and at 1.05 s, after it.
    Step(0.45f);
    EXPECT_EQ(e.exhaust->particleCount(), 0u);
    Step(0.3f);
    EXPECT_GT(e.exhaust->particleCount(), 0u);
    Step(0.3f);
    EXPECT_FALSE(e.vfx->StartPuffRunning());
    e.vfx->OnStopEngine();
    // Stopping also clears particles already in the air, since no step runs between the call and
    // this check.
    EXPECT_EQ(e.exhaust->particleCount(), 0u);

    e.car->SetCarBroken(true);
    EXPECT_TRUE(e.smoke->activeSelf());
    e.car->SetCarBroken(false);
    EXPECT_FALSE(e.smoke->activeSelf());
}

TEST_F(VehicleVfxTest, ACarWithoutTheBrokenSmokeStillWorks) {
    Effects e = Spawn(false);
    EXPECT_TRUE(e.vfx->isActiveAndEnabled());
    EXPECT_FALSE(e.smoke->activeSelf()) << "the other engine-health effects are hidden all the same";
    e.car->SetCarBroken(true);
    // Breaking the car must neither fail on the empty slot nor show the smoke of another one.
    EXPECT_FALSE(e.smoke->activeSelf());
    e.car->SetCarBroken(false);
    // Without a vehicle above it the component gives up with the message.
    auto* lone = CreateGameObject("Lone")->AddComponent<VehicleVFX>();
    // Checked without running a frame: the component has already switched itself off while being
    // added.
    EXPECT_FALSE(lone->enabled());
}

}  // namespace
}  // namespace vehicle_test
