// A car's non-engine sounds: hit volumes and their rate limit, the scrape's
// fade, tyre sources per ground type, the horn's single voice and the
// generated clips being real sound.
#include <cmath>

#include "driving/effects/VehicleSFX.h"
#include "driving/ground/GroundDetection.h"
#include "driving/vehicle/CarTemplate.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

class VehicleSfxTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Runtime::Reset();
        VQ::GroundDetection::CreateDefault();
        GameObject* ground = CreateGameObject("Pad");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        clips = VQ::VehicleSoundClips::Make();
        car = CreateDrivableCar(CarData{}, {0, 0.62f, 0}, Quaternion::identity());
        GameObject* holder = CreateGameObject("Sounds", car->transform());
        auto source = [&](const char* name) { return CreateGameObject(name, holder->transform())->AddComponent<AudioSource>(); };
        holder->SetActive(false);
        sfx = holder->AddComponent<CarSFX>();
        sfx->OtherEffectsSource = source("Other");
        sfx->WheelsEffectSourceRef = source("Wheels");
        sfx->FrictionEffectSourceRef = source("Friction");
        sfx->FrictionEffectSourceRef->clip = clips.scrape;
        sfx->HornSource = source("Horn");
        sfx->HornClip = clips.horn;
        sfx->DefaultCollisionClip = clips.hit;
        using GS = VehicleSFX::GroundSound;
        sfx->GroundSounds = {GS::Of(VQ::GroundType::Gravel, clips.gravel, clips.gravel),
                             GS::Of(VQ::GroundType::Ground, clips.roll, clips.squeal)};
        holder->SetActive(true);
        Step(0.5f);
    }
    VQ::VehicleSoundClips clips;
    CarController* car = nullptr;
    CarSFX* sfx = nullptr;
};

TEST_F(VehicleSfxTest, HitVolumesFollowTheEventsWithTheDividerCapped) {
    auto bang = std::make_shared<AudioClip>();
    sfx->CollisionEvents = {{bang, 1 << 0, 10, 50}};
    struct Case {
        int layer;
        float m;
        bool event;
        float volume;
    };
    for (Case c : {Case{0, 30, true, 0.75f}, {0, 5, false, 0.25f}, {0, 60, false, 1.0f}, {2, 30, false, 1.0f}}) {
        auto [clip, volume] = sfx->HitSound(c.layer, c.m);
        EXPECT_EQ(clip == bang, c.event) << c.m;
        EXPECT_NEAR(volume, c.volume, 1e-5f) << c.m;
    }
    // Two hits 0.05 s apart play one sound.
    Collision hit;
    hit.relativeVelocity = {0, 0, 12};
    hit.contacts = {ContactPoint{{0, 0.5f, 2}, {0, 0, -1}}};
    sfx->OnCollision(car, &hit);
    EXPECT_EQ(sfx->OtherEffectsSource->OneShotCount(), 1);
    const float t0 = Time::time;
    Time::time = t0 + 0.05f;
    sfx->OnCollision(car, &hit);
    EXPECT_EQ(sfx->OtherEffectsSource->OneShotCount(), 1);
    Time::time = t0 + 0.15f;
    sfx->OnCollision(car, &hit);
    EXPECT_EQ(sfx->OtherEffectsSource->OneShotCount(), 2);
    Time::time = t0;
}

TEST_F(VehicleSfxTest, AScrapeFadesOutOverItsTime) {
    // Hold the car at 15 m/s along the wall.
    car->RB()->SetUseGravity(false);
    car->RB()->SetVelocity({0, 0, 15});
    Steps(1);
    car->RB()->SetVelocity({0, 0, 15});
    Collision rub;
    rub.relativeVelocity = {0, 0, -15};
    sfx->OnCollisionStay(car, &rub);
    AudioSource* src = sfx->FrictionEffectSourceRef.get();
    ASSERT_TRUE(src->isPlaying());
    sfx->UpdateFriction();
    const float s = std::min(1.0f, car->CurrentSpeed() / 30.0f);
    EXPECT_NEAR(src->pitch, 0.4f + 0.8f * s, 1e-4f);
    EXPECT_NEAR(src->volume, s, 1e-4f);
    sfx->LastFrictionTime -= 0.25f;
    sfx->UpdateFriction();
    EXPECT_NEAR(src->volume, s * 0.5f, 1e-3f);
    sfx->LastFrictionTime -= 0.3f;
    sfx->UpdateFriction();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->volume, 0.0f);
}

TEST_F(VehicleSfxTest, TyresOnAnUnlistedGroundUseTheFirstEntryAndTheHornSoundsOnce) {
    auto* control = car->gameObject()->AddComponent<ScriptedCarControl>();
    control->acceleration = 1;
    car->SetCarControl(control);
    Step(2.0f);  // rolling on the default ground (asphalt, not listed)
    ASSERT_EQ(sfx->WheelSounds.size(), 1u);
    EXPECT_EQ(sfx->WheelSounds.begin()->second, 0u);
    AudioSource* tyres = sfx->GroundSounds[0].Source.get();
    ASSERT_NE(tyres, nullptr);
    EXPECT_TRUE(tyres->isPlaying());
    EXPECT_EQ(tyres->clip, clips.gravel);

    for (int i = 0; i < 5; ++i) sfx->Horn();
    EXPECT_EQ(sfx->HornSource->OneShotCount(), 1) << "no stacking";
}

TEST_F(VehicleSfxTest, GeneratedClipsAreAudible) {
    for (const auto& clip : {clips.roll, clips.squeal, clips.gravel, clips.hit, clips.scrape, clips.horn, clips.backfire}) {
        ASSERT_TRUE(clip);
        double energy = 0;
        bool finite = true;
        for (float v : clip->data) {
            energy += double(v) * v;
            finite = finite && std::isfinite(v) && std::fabs(v) <= 1.5f;
        }
        const double rms = std::sqrt(energy / clip->data.size());
        EXPECT_GT(rms, 0.02) << clip->name;
        EXPECT_TRUE(finite) << clip->name;
    }
}

}  // namespace
}  // namespace vehicle_test
