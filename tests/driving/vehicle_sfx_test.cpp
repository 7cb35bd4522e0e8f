// A car's non-engine sounds: hit volumes and their rate limit, the scrape's
// fade, tyre sources per ground type, the horn's single voice, knocks, glass,
// turbo, nitro, wind and the indicator, and each one heard in the mix.
#include <cmath>
#include <functional>

#include "engine/audio/EngineSound.h"
#include "engine/core/Haptics.h"

#include "driving/damage/DamageableObject.h"
#include "driving/effects/VehicleSFX.h"
#include "driving/ground/GroundDetection.h"
#include "driving/vehicle/CarTemplate.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

// The car's lamps as the sounds see them: only the indicator event.
class SignalLights : public Behaviour, public ICarLights {
public:
    Action<bool, TurnsStates> signal;
    Action<bool> head;
    // The switches do nothing, so the indicator is heard solely when a test invokes the signal
    // itself.
    void ToggleMainLights() override {}
    void SwitchTurns(TurnsStates) override {}
    Action<bool, TurnsStates>& SignalEvent() override { return signal; }
    Action<bool>& HeadLightEvent() override { return head; }
};

class VehicleSfxTest : public VehicleTest {
protected:
    // Builds a complete car with its sounds in a fresh world. One test calls this again for each
    // of its cases, so it must not depend on what an earlier call left behind.
    void SetUp() override {
        VehicleTest::SetUp();
        Runtime::Reset();
        LayGroundPad();
        clips = VQ::VehicleSoundClips::Make();
        car = CreateDrivableCar(CarData{}, {0, 0.62f, 0}, Quaternion::identity());
        lights = car->gameObject()->AddComponent<SignalLights>();
        GameObject* holder = CreateGameObject("Sounds", car->transform());
        auto source = [&](const char* name) { return CreateGameObject(name, holder->transform())->AddComponent<AudioSource>(); };
        // The sources and the component are made under an inactive holder, so they wake together
        // once the clips and references are in place.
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
        // The order matters: the gravel entry comes first and therefore serves as the fallback for
        // grounds not in the list, such as the asphalt-like default pad.
        sfx->GroundSounds = {GS::Of(VQ::GroundType::Gravel, clips.gravel, clips.gravel),
                             GS::Of(VQ::GroundType::Ground, clips.roll, clips.squeal)};
        sfx->LowSuspensionClip = clips.knockLow;
        sfx->MediumSuspensionClip = clips.knockMedium;
        sfx->HighSuspensionClip = clips.knockHigh;
        sfx->highSpeedCollisionSounds = {clips.crash};
        sfx->EasyShardsClip = clips.glassEasy;
        sfx->MediumShardsClip = clips.glassMedium;
        sfx->HardShardsClip = clips.glassHard;
        sfx->TurboSource = source("Turbo");
        sfx->TurboSource->clip = clips.turbo;
        sfx->TurboBlowOffClip = clips.blowOff;
        sfx->BoostSource = source("Boost");
        sfx->BoostSource->clip = clips.nitro;
        sfx->SpeedWindSource = source("Wind");
        sfx->SpeedWindSource->clip = clips.wind;
        sfx->SignalOnClip = clips.signalOn;
        sfx->SignalOffClip = clips.signalOff;
        // Cleared before the holder is activated, or sources with a clip could start by themselves
        // and spoil the silence and voice-count checks.
        for (auto* s : holder->GetComponentsInChildren<AudioSource>(true)) s->playOnAwake = false;
        holder->SetActive(true);
        Step(0.5f);
    }
    // Everything the car's sources sound over the next `seconds`, as the mixer hears it.
    double Energy(float seconds = 0.25f) const {
        // Gathers sources on inactive children too, then sums the squared samples of their mix.
        // This is a sum and not a mean, so a longer window gives a larger result; the thresholds
        // in the mix test belong to the default quarter second.
        std::vector<AudioSource*> all;
        for (auto* s : car->gameObject()->GetComponentsInChildren<AudioSource>(true)) all.push_back(s);
        double e = 0;
        for (float v : engine::enginesound::RenderSources(all, seconds)) e += double(v) * v;
        return e;
    }
    Wheel* FirstWheel() const {
        // Skips empty list entries and parts without a Wheel, and returns null if none is left.
        for (const auto& w : car->Wheels)
            if (auto* wheel = w ? w->gameObject()->GetComponent<Wheel>() : nullptr) return wheel;
        return nullptr;
    }
    VQ::VehicleSoundClips clips;
    CarController* car = nullptr;
    CarSFX* sfx = nullptr;
    SignalLights* lights = nullptr;
};

TEST_F(VehicleSfxTest, HitVolumesFollowTheEventsWithTheDividerCapped) {
    auto bang = std::make_shared<AudioClip>();
    // The event covers layer 0 and magnitudes from 10 to 50.
    sfx->CollisionEvents = {{bang, 1 << 0, 10, 50}};
    struct Case {
        int layer;
        float m;
        bool event;
        float volume;
    };
    // Inside the event 30 gives 0.75, a divisor of 40 and not the entry's upper bound of 50. A hit
    // of 5 is below the range and falls to the default clip at 5 / 20 = 0.25. The last two rows
    // miss by magnitude and by layer, and their volume stops at 1.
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
    // The clock is moved by hand: hits at 0, 0.05 and 0.15 s give counts of 1, 1 and 2, so the
    // limit lies between the last two gaps. The clock is shared by the whole program and is put
    // back at the end.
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
    // The step in between can change the velocity, so it is set again before the scrape begins.
    car->RB()->SetVelocity({0, 0, 15});
    Collision rub;
    rub.relativeVelocity = {0, 0, -15};
    sfx->OnCollisionStay(car, &rub);
    AudioSource* src = sfx->FrictionEffectSourceRef.get();
    ASSERT_TRUE(src->isPlaying());
    sfx->UpdateFriction();
    // At a speed of 15 the share s is 0.5, which gives pitch 0.4 + 0.8 * 0.5 = 0.8 and volume 0.5.
    // The car's own speed is used because the step may have altered it slightly.
    const float s = std::min(1.0f, car->CurrentSpeed() / 30.0f);
    EXPECT_NEAR(src->pitch, 0.4f + 0.8f * s, 1e-4f);
    EXPECT_NEAR(src->volume, s, 1e-4f);
    // Moving the last contact back ages the scrape without touching the clock. At 0.25 s half the
    // volume is left; with the further 0.3 s the age is 0.55 s, past the end of the fade, and the
    // source must have stopped.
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
    // All wheels roll on the same unlisted ground, so there is a single record. Its value is an
    // index into GroundSounds, and 0 is the gravel entry.
    ASSERT_EQ(sfx->WheelSounds.size(), 1u);
    EXPECT_EQ(sfx->WheelSounds.begin()->second, 0u);
    AudioSource* tyres = sfx->GroundSounds[0].Source.get();
    ASSERT_NE(tyres, nullptr);
    EXPECT_TRUE(tyres->isPlaying());
    EXPECT_EQ(tyres->clip, clips.gravel);

    // No time passes between the five calls, so they all meet the first horn voice still sounding.
    for (int i = 0; i < 5; ++i) sfx->Horn();
    EXPECT_EQ(sfx->HornSource->OneShotCount(), 1) << "no stacking";
}

// The tyres keep the wheels they found between frames: they must follow the
// car's wheel list and wheels that lose their part.
TEST_F(VehicleSfxTest, TyresFollowTheWheelsWhenTheListOrTheirPartsChange) {
    auto* control = car->gameObject()->AddComponent<ScriptedCarControl>();
    control->acceleration = 1;
    car->SetCarControl(control);
    Step(2.0f);
    AudioSource* tyres = sfx->GroundSounds[0].Source.get();
    ASSERT_NE(tyres, nullptr);
    ASSERT_TRUE(tyres->isPlaying());
    // This is a copy, because the cases below clear and replace the car's own list and later
    // restore it from here.
    const auto wheels = car->Wheels;
    struct Case {
        const char* name;
        std::function<void()> change;
        bool rolling;  // the tyres sound after it
    };
    // The cases run in this order on one car, each starting from the state the last one left.
    // Destroying the parts cannot be undone and so has to come last.
    const Case cases[] = {
        {"no wheels listed", [&] { car->Wheels.clear(); }, false},
        {"the wheels listed again", [&] { car->Wheels = wheels; }, true},
        {"one wheel listed", [&] { car->Wheels = {wheels.front()}; }, true},
        {"the listed wheel swapped for another", [&] { car->Wheels = {wheels.back()}; }, true},
        {"every wheel's part gone",
         [&] {
             car->Wheels = wheels;
             // Removes just the Wheel component. The list and its objects stay, so a check of the
             // list alone would miss the change.
             for (const auto& w : wheels)
                 if (auto* part = w ? w->gameObject()->GetComponent<Wheel>() : nullptr) Destroy(part);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // A full second gives the tyre source time to fade out or start again before it is
        // checked.
        Step(1.0f);
        EXPECT_EQ(tyres->isPlaying(), c.rolling);
    }
}

TEST_F(VehicleSfxTest, GeneratedClipsAreAudible) {
    for (const auto& clip : {clips.roll, clips.squeal, clips.gravel, clips.hit, clips.scrape, clips.horn, clips.backfire,
                             clips.knockLow, clips.knockMedium, clips.knockHigh, clips.crash, clips.glassEasy,
                             clips.glassMedium, clips.glassHard, clips.turbo, clips.blowOff, clips.nitro, clips.wind,
                             clips.signalOn, clips.signalOff}) {
        // ASSERT leaves the test on a missing clip, before its data is read.
        ASSERT_TRUE(clip);
        double energy = 0;
        bool finite = true;
        for (float v : clip->data) {
            energy += double(v) * v;
            finite = finite && std::isfinite(v) && std::fabs(v) <= 1.5f;
        }
        // The root mean square makes clips of different length comparable. A clip without samples
        // gives 0 / 0, which is not a number and fails the comparison below instead of passing.
        const double rms = std::sqrt(energy / clip->data.size());
        EXPECT_GT(rms, 0.02) << clip->name;
        EXPECT_TRUE(finite) << clip->name;
    }
}

TEST_F(VehicleSfxTest, EachSoundIsHeardInTheMixWhenItsEventComes) {
    struct Case {
        const char* name;
        std::function<void()> trigger;
    };
    const Case cases[] = {
        {"knock", [&] {
             car->IsPlayerVehicle = true;
             Wheel* w = FirstWheel();
             // Inverts the scaling of the knock strength: the position difference times the
             // suspension distance times 10 gives back 0.7, enough for the hardest clip.
             w->SuspensionPosDiff = 0.7f / (w->WheelCollider()->suspensionDistance * 10);
             sfx->UpdateSuspension();
         }},
        {"heavy crash", [&] { sfx->PlayHighSpeedCollisionSound(1); }},
        {"glass", [&] { sfx->PlayGlassShards(VehicleSFX::GlassShardsType::Hard, car->transform()->position()); }},
        {"turbo", [&] {
             car->Engine.EnableTurbo = true;
             car->CurrentTurbo = 0.8f;
             // On the throttle the turbo's own source is heard; the next case lifts off to get the
             // blow-off instead.
             car->CurrentAcceleration = 1;
             sfx->UpdateTurbo();
         }},
        {"blow-off", [&] {
             car->Engine.EnableTurbo = true;
             car->CurrentTurbo = 0.8f;
             car->CurrentAcceleration = 0;
             sfx->UpdateTurbo();
             sfx->TurboSource->Stop();  // the blow-off alone
         }},
        {"nitro", [&] {
             car->Engine.EnableBoost = true;
             car->InBoost = true;
             sfx->UpdateBoost();
         }},
        {"wind", [&] {
             car->IsPlayerVehicle = true;
             car->RB()->SetUseGravity(false);
             car->RB()->SetVelocity({0, 0, 60});
             Steps(1);
             sfx->UpdateWind();
         }},
        {"indicator", [&] { lights->signal.Invoke(true, TurnsStates::Left); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new car, so sounds from the last one cannot leak in. The triggers
        // capture the fixture and not the old pointers, and therefore act on the car made here.
        SetUp();
        Step(0.2f);  // knocks wait for the car to settle
        // Measured before the trigger, so that the energy found after it can be put down to the
        // event alone.
        EXPECT_LT(Energy(), 1e-6) << "silent before";
        c.trigger();
        EXPECT_GT(Energy(), 0.5) << "heard after";
    }
}

TEST_F(VehicleSfxTest, KnocksTakeTheHardestSetClipAndWaitBetweenPlays) {
    struct Case {
        float x;
        const AudioClipPtr* clip;
    };
    const AudioClipPtr none;
    // One value for each band: 0.1 is too weak for a knock, 0.2 is low, 0.45 medium, and from 0.6
    // on the high clip is used with no upper end.
    for (Case c : {Case{0.1f, &none}, {0.2f, &clips.knockLow}, {0.45f, &clips.knockMedium}, {0.6f, &clips.knockHigh},
                   {2.0f, &clips.knockHigh}})
        EXPECT_EQ(sfx->KnockFor(c.x), *c.clip) << c.x;
    sfx->HighSuspensionClip = nullptr;
    EXPECT_EQ(sfx->KnockFor(0.7f), clips.knockMedium) << "a missing clip falls to the next";

    Wheel* w = FirstWheel();
    ASSERT_TRUE(w && w->WheelCollider());
    // Sets a strength x by inverting the same scaling as in the mix test, then runs one suspension
    // update without advancing time.
    auto jolt = [&](float x) {
        w->SuspensionPosDiff = x / (w->WheelCollider()->suspensionDistance * 10);
        sfx->UpdateSuspension();
    };
    AudioSource* other = sfx->OtherEffectsSource.get();
    Step(0.2f);  // knocks wait for the car to settle
    jolt(0.7f);
    EXPECT_EQ(other->OneShotCount(), 0) << "only while driven";
    car->IsPlayerVehicle = true;
    // The pulse counter runs on across jolts, so the check further down compares with this
    // starting value.
    const int pulses = Haptics::Count(HapticType::Heavy);
    jolt(0.7f);
    // The high clip was removed above, so a jolt of 0.7 plays the medium one. The later jolt of
    // 0.25 plays the low clip, which is why it is not held back by the first.
    ASSERT_EQ(other->OneShotCount(), 1);
    EXPECT_NEAR(other->Voices().back()->volumeScale, 1.0f, 1e-5f) << "clamp01(x + 0.4)";
    jolt(0.7f);
    EXPECT_EQ(other->OneShotCount(), 1) << "same clip within 0.2 s";
    jolt(0.25f);
    EXPECT_EQ(other->OneShotCount(), 2) << "another clip has its own time";
    // 0.25 + 0.4 = 0.65 stays under the clamp, whereas 0.7 + 0.4 = 1.1 was cut to 1.
    EXPECT_NEAR(other->Voices().back()->volumeScale, 0.65f, 1e-5f);
    // Three jolts came after the count was taken, and the one that stayed silent pulsed as well.
    EXPECT_EQ(Haptics::Count(HapticType::Heavy), pulses + 3) << "a pulse whether or not it played";
    Time::time += 0.25f;
    jolt(0.7f);
    EXPECT_EQ(other->OneShotCount(), 3);
}

TEST_F(VehicleSfxTest, GlassPlaysOncePerKindInHalfASecond) {
    using GT = VehicleSFX::GlassShardsType;
    // Adds up the one-shots of every active source below the component, so the result does not
    // depend on which source plays the glass.
    auto played = [&] {
        int n = 0;
        for (auto* s : sfx->gameObject()->GetComponentsInChildren<AudioSource>()) n += s->OneShotCount();
        return n;
    };
    const Vector3 at = car->transform()->position() + Vector3(0.8f, 1, 0);
    sfx->PlayGlassShards(GT::None, at);
    EXPECT_EQ(played(), 0);
    sfx->PlayGlassShards(GT::Easy, at);
    sfx->PlayGlassShards(GT::Easy, at);
    EXPECT_EQ(played(), 1);
    sfx->PlayGlassShards(GT::Medium, at);
    EXPECT_EQ(played(), 2) << "each kind has its own limit";
    // The glass limit runs on real time, not on Time::time as the hit and knock limits do, so this
    // is the clock to advance.
    Time::realtimeSinceStartup += 0.6;
    sfx->PlayGlassShards(GT::Easy, at);
    EXPECT_EQ(played(), 3);

    // A pane of the car that breaks plays its kind where it is.
    Time::realtimeSinceStartup += 0.6;
    auto* pane = CreateGameObject("Pane", car->transform())->AddComponent<GlassDO>();
    pane->SoundShardsType = GT::Hard;
    // Breaking the pane must reach the car's sounds through the hierarchy; the test makes no call
    // to PlayGlassShards here.
    pane->Kill();
    EXPECT_EQ(played(), 4);
}

TEST_F(VehicleSfxTest, TurboFollowsTheBoostPressureAndBlowsOffAtMostOncePerInterval) {
    car->Engine.EnableTurbo = true;
    car->CurrentTurbo = 0.5f;
    car->CurrentAcceleration = 1;
    sfx->UpdateTurbo();
    AudioSource* turbo = sfx->TurboSource.get();
    EXPECT_NEAR(turbo->volume, 0.25f, 1e-5f);
    EXPECT_NEAR(turbo->pitch, 1.0f, 1e-5f);
    EXPECT_EQ(sfx->OtherEffectsSource->OneShotCount(), 0) << "on throttle: no blow-off";
    car->CurrentAcceleration = 0;
    // Two updates off the throttle at the same instant must give one blow-off.
    sfx->UpdateTurbo();
    sfx->UpdateTurbo();
    ASSERT_EQ(sfx->OtherEffectsSource->OneShotCount(), 1);
    EXPECT_NEAR(sfx->OtherEffectsSource->Voices().back()->volumeScale, 0.25f, 1e-5f);
    Time::realtimeSinceStartup += 1.1;
    // The interval has passed, so silence here comes from the low pressure. The next update plays
    // without further waiting, which shows that the refused attempt did not start a new interval.
    car->CurrentTurbo = 0.2f;
    sfx->UpdateTurbo();
    EXPECT_EQ(sfx->OtherEffectsSource->OneShotCount(), 1) << "too little pressure";
    car->CurrentTurbo = 0.9f;
    sfx->UpdateTurbo();
    EXPECT_EQ(sfx->OtherEffectsSource->OneShotCount(), 2);
}

TEST_F(VehicleSfxTest, WindRisesFromItsStartSpeedForThePlayersCarOnly) {
    VehicleSFX::SoundFXConfig c;
    // The amount rises in a straight line from 20 to 100, so 60 gives 40 / 80 = 0.5; speeds
    // outside are clamped to 0 and 1.
    for (auto [speed, a] : {std::pair{10.0f, 0.0f}, {20.0f, 0.0f}, {60.0f, 0.5f}, {100.0f, 1.0f}, {140.0f, 1.0f}})
        EXPECT_NEAR(CarSFX::WindAmount(c, speed), a, 1e-5f) << speed;
    c.WindSoundMaxSpeed = c.WindSoundStartSpeed;
    EXPECT_EQ(CarSFX::WindAmount(c, 60), 0.0f) << "no range: silent, not a division by zero";

    car->RB()->SetUseGravity(false);
    car->RB()->SetVelocity({0, 0, 60});
    Steps(1);
    car->IsPlayerVehicle = true;
    sfx->UpdateWind();
    AudioSource* wind = sfx->SpeedWindSource.get();
    EXPECT_TRUE(wind->isPlaying());
    // Computed from the speed and the configuration the component itself uses, so the check holds
    // if the step changed the speed. An amount of 0.5 would give a pitch of 0.95.
    const float a = CarSFX::WindAmount(*sfx->currentConfig, car->CurrentSpeed());
    EXPECT_NEAR(wind->pitch, 0.4f + a * 1.1f, 1e-4f);
    // The speed is unchanged, so the stop can come from nothing but this flag.
    car->IsPlayerVehicle = false;
    sfx->UpdateWind();
    EXPECT_FALSE(wind->isPlaying());
}

TEST_F(VehicleSfxTest, NitroSoundsWhileBoostingAndTheIndicatorClicksUnlessBroken) {
    car->Engine.EnableBoost = true;
    car->InBoost = true;
    sfx->UpdateBoost();
    EXPECT_TRUE(sfx->BoostSource->isPlaying());
    car->InBoost = false;
    sfx->UpdateBoost();
    EXPECT_FALSE(sfx->BoostSource->isPlaying());

    AudioSource* other = sfx->OtherEffectsSource.get();
    lights->signal.Invoke(true, TurnsStates::Right);
    lights->signal.Invoke(false, TurnsStates::Right);
    ASSERT_EQ(other->OneShotCount(), 2);
    EXPECT_EQ(other->Voices()[0]->clip, clips.signalOn);
    EXPECT_EQ(other->Voices()[1]->clip, clips.signalOff);
    // The scale is above 1, so the one-shot's volume must not be clamped to the unit range.
    EXPECT_NEAR(other->Voices()[0]->volumeScale, 1.5f, 1e-5f);
    sfx->SetEnabled(false);
    lights->signal.Invoke(true, TurnsStates::Right);
    EXPECT_EQ(other->OneShotCount(), 2) << "a disabled component hears no indicator";
    sfx->SetEnabled(true);
    car->SetCarBroken(true);
    lights->signal.Invoke(true, TurnsStates::Right);
    EXPECT_EQ(other->OneShotCount(), 2) << "a broken-down car clicks no more";
    car->SetCarBroken(false);
    lights->signal.Invoke(true, TurnsStates::Right);
    // Exactly one more click: the handler is attached again after the component was disabled, and
    // not twice, which would give 4.
    EXPECT_EQ(other->OneShotCount(), 3);
}

TEST_F(VehicleSfxTest, TheChosenVolumeSetScalesTheSounds) {
    sfx->internalConfig.CollisionVolume = 0.3f;
    // The collision volume was changed in a set that is not selected yet, so the result is still
    // 1.
    EXPECT_NEAR(sfx->HitSound(0, 40).second, 1.0f, 1e-5f);
    // The selection is a pointer to the component's own set, so the later change to
    // HighSpeedCollisionVolume takes effect without selecting again: 0.5 * 0.4 = 0.2.
    sfx->currentConfig = &sfx->internalConfig;
    EXPECT_NEAR(sfx->HitSound(0, 40).second, 0.3f, 1e-5f);
    sfx->internalConfig.HighSpeedCollisionVolume = 0.4f;
    sfx->PlayHighSpeedCollisionSound(0.5f);
    EXPECT_NEAR(sfx->OtherEffectsSource->Voices().back()->volumeScale, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace vehicle_test
