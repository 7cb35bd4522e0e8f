// Car sound: the effect volume tables, EV silence, the set by camera preset,
// the per-frame feed with throttle masking, and the suspension mute.
#include <gtest/gtest.h>

#include "CarSystemsSupport.h"

namespace systest {
namespace {

// Stands in for the camera rig. A test picks the preset through active, and placed counts only the
// updates requested with fast set, so a slow update leaves it unchanged.
class Presets : public DrivingCameraControllerBase {
public:
    int PresetCount() const override { return 3; }
    int ActivePresetIndex() const override { return active; }
    void UpdateActiveCamera(bool fast) override { placed += fast ? 1 : 0; }
    int active = 0, placed = 0;
};

// Gives the car two complete sound sets, "Out" and "In", each a voice with two whines and a shift
// sound on one object. All references are assigned before Init runs. Loading the sound data is
// left to the tests, because some of them change the data or the car's own volumes first.
class Sound : public CarSystems {
protected:
    void SetUp() override {
        CarSystems::SetUp();
        auto* rig = engine::CreateGameObject("Rig");
        cams = engine::CreateGameObject("Cams", rig->transform())->AddComponent<Presets>();
        sc = car.root->AddComponent<CarSoundController>();
        auto set = [&](const char* tag) {
            auto* go = engine::CreateGameObject(tag, car.root->transform());
            auto* v = go->AddComponent<engine::EngineSoundVoice>();
            auto* g = go->AddComponent<engine::EngineWhine>();
            auto* c = go->AddComponent<engine::EngineWhine>();
            auto* s = go->AddComponent<engine::GearShiftSound>();
            // The three companions point at the voice of their own set, never at the other set's
            // voice.
            g->voice = c->voice = s->voice = v;
            return std::make_tuple(v, g, c, s);
        };
        // The tuple order is voice, gearbox whine, supercharger whine, shift sound. Both whines
        // have the same type, so swapping them here would still compile.
        std::tie(ev, eg, ec, es) = set("Out");
        std::tie(iv, ig, ic, is) = set("In");
        sc->resExternal = ev;
        sc->_straightCutGearboxExternal = eg;
        sc->_superChargerExternal = ec;
        sc->_shiftingSoundExternal = es;
        sc->resInternal = iv;
        sc->_straightCutGearboxInternal = ig;
        sc->_superChargerInternal = ic;
        sc->_shiftingSoundInternal = is;
        sc->carController = car.drive;
        sc->_car = &car;
        sc->_cameraController = cams;
        sc->Init();
    }
    // Follows the CurrentConfig pointer on each call, so after a set change it returns the other
    // set's table.
    SoundFXConfig& Cur() { return *car.drive->sfx.CurrentConfig; }
    // The interior multiplier of 0.25 differs on purpose from the 0.5 used in the table test,
    // which lets that test tell which of the two went into a volume.
    std::shared_ptr<CarSoundData> Data() {
        auto d = std::make_shared<CarSoundData>();
        d->masterVolume = 0.8f;
        d->internalVolumeMultiplier = 0.25f;
        d->TurboVolume = 2;
        d->BoostVolume = 0.7f;
        d->pitchMultiplier = 1.2f;
        return d;
    }
    Presets* cams = nullptr;
    CarSoundController* sc = nullptr;
    engine::EngineSoundVoice *ev = nullptr, *iv = nullptr;
    engine::EngineWhine *eg = nullptr, *ec = nullptr, *ig = nullptr, *ic = nullptr;
    engine::GearShiftSound *es = nullptr, *is = nullptr;
};

TEST_F(Sound, EffectVolumeTables) {
    SoundFXConfig& own = car.drive->sfx.ownConfig;
    own.CollisionVolume = 1.0f;
    own.FrictionVolume = 0.5f;
    own.SignalVolume = 0.6f;
    own.HighSpeedCollisionVolume = 0.8f;
    own.WindSoundVolume = 0.4f;
    own.SuspensionVolume = 0.9f;
    own.BackFireVolume = 0.4f;
    sc->SetSoundData(Data());
    // The interior table is expected with 0.5 although the data carries 0.25, so it has to be
    // worked out before the data's multiplier takes over. Friction shows the difference: 0.5 * 0.5
    // * 0.8 = 0.2, where 0.25 would give 0.1.
    const float m = 0.5f;  // the model's multiplier before the data replaces it
    const SoundFXConfig& ex = car.drive->sfx.ExternalConfig;
    const SoundFXConfig& in = car.drive->sfx.InternalConfig;
    // Exterior rows keep the car's own volume, while interior rows scale it by m and often by a
    // factor per effect. The signal is the one interior row without m: 0.6 * 0.9 = 0.54.
    struct Row {
        const char* name;
        float got, want;
    } rows[] = {{"turbo cur", own.MaxTurboVolume, 0.6f},     {"pitch cur", own.MaxTurboPith, 3.0f},
                {"boost cur", own.MaxBoostVolume, 0.7f},     {"collision ex", ex.CollisionVolume, 1.0f},
                {"collision in", in.CollisionVolume, m * 0.7f}, {"friction in", in.FrictionVolume, m * 0.5f * 0.8f},
                {"signal in", in.SignalVolume, 0.6f * 0.9f}, {"boost ex", ex.MaxBoostVolume, 0.7f},
                {"boost in", in.MaxBoostVolume, m * 0.7f * 0.5f}, {"backfire in", in.BackFireVolume, m * 0.4f * 0.75f},
                {"turbo ex", ex.MaxTurboVolume, 0.6f},       {"turbo in", in.MaxTurboVolume, m * 0.6f},
                {"blowoff ex", ex.MaxBlowOffVolume, 0.6f},   {"high in", in.HighSpeedCollisionVolume, m * 0.8f * 0.55f},
                {"wind in", in.WindSoundVolume, m * 0.4f * 0.7f}, {"suspension ex", ex.SuspensionVolume, 0.9f},
                {"suspension in", in.SuspensionVolume, m * 0.9f}, {"suspension cur", own.SuspensionVolume, 0}};
    for (const auto& r : rows) EXPECT_NEAR(r.got, r.want, 1e-5f) << r.name;
    // Loading leaves the live suspension volume at 0, so the real values must be kept in these two
    // fields for the mute to restore later.
    EXPECT_FLOAT_EQ(sc->_tempExternalSuspensionVolume, 0.9f);
    EXPECT_FLOAT_EQ(sc->_tempInternalSuspensionVolume, m * 0.9f);
    // Voices: volumes, pitch factor, tags, distances; everything silent until the engine starts.
    EXPECT_FLOAT_EQ(ev->volume(), 0.8f);
    // The voice, unlike the effect table, does use the new multiplier: 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(iv->volume(), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(ev->settings.pitchMultiplier, 1.2f);
    EXPECT_TRUE(iv->gameObject()->CompareTag("InternalRES"));
    EXPECT_FLOAT_EQ(ev->settings.maxDistance, 100);
    EXPECT_FALSE(ev->enabled());
    EXPECT_FALSE(ic->enabled());
    EXPECT_FALSE(eg->enabled());
    EXPECT_FLOAT_EQ(es->volume, 0.8f * 0.6f);
    // The interior shift sound follows the quieter interior voice and also has a smaller factor,
    // 0.5 against 0.6 outside, giving 0.1 against 0.48.
    EXPECT_FLOAT_EQ(is->volume, 0.8f * 0.25f * 0.5f);
}

TEST_F(Sound, ElectricCarsHaveSilentEngines) {
    auto d = Data();
    d->EV = true;
    sc->SetSoundData(d);
    // Both parts are fitted so that a silent whine cannot be explained by the car lacking the
    // part.
    car.drive->supercharger = car.drive->straightCut = true;
    sc->ChangeCurrentRes(0);
    EXPECT_FLOAT_EQ(ev->volume(), 0);
    EXPECT_FLOAT_EQ(iv->volume(), 0);
    EXPECT_FLOAT_EQ(ec->volume, 0);
    EXPECT_FLOAT_EQ(eg->volume, 0);
    EXPECT_GT(es->volume, 0.0f);  // the shift still clunks
}

TEST_F(Sound, SetByCameraPresetAndOnlyTheCurrentSetsCompanions) {
    sc->SetSoundData(Data());
    car.drive->supercharger = true;
    // The presets run 0, 2, 1 so that the set changes in both directions, outside to inside and
    // back.
    struct Case {
        int preset;
        bool inside;
    } cases[] = {{0, false}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        sc->ChangeCurrentRes(c.preset);
        EXPECT_EQ(sc->InsideSetCurrent(), c.inside) << c.preset;
        EXPECT_EQ(ev->enabled(), !c.inside);
        EXPECT_EQ(iv->enabled(), c.inside);
        EXPECT_EQ(es->enabled(), !c.inside);
        EXPECT_EQ(ec->enabled(), !c.inside);
        EXPECT_EQ(ic->enabled(), c.inside);
        EXPECT_FALSE(eg->enabled());  // no straight-cut gearbox
        // The effect table has to switch together with the voices, otherwise collisions and wind
        // would keep the volumes of the view just left.
        EXPECT_EQ(car.drive->sfx.CurrentConfig,
                  c.inside ? &car.drive->sfx.InternalConfig : &car.drive->sfx.ExternalConfig);
    }
    // With the interior voice at 0.2 these come to 0.014 and 0.044. The companions' volumes are
    // set even while the exterior set is the one playing.
    EXPECT_FLOAT_EQ(ic->volume, iv->volume() * 0.07f);
    EXPECT_FLOAT_EQ(ig->volume, iv->volume() * 0.22f);
    EXPECT_LT(ic->volume, ec->volume);
    // The loop ended on preset 1, so the exterior voice was running and the check below sees a
    // real switch-off.
    sc->EngineOff();
    EXPECT_FALSE(ev->enabled());
}

TEST_F(Sound, EngineStartChoosesTheSetOnTheNextFrame) {
    sc->SetSoundData(Data());
    // No test line calls ChangeCurrentRes here, so the set can only come from the preset the
    // camera stub reports.
    cams->active = 2;
    car.drive->OnStartEngineAction.Invoke();
    EXPECT_FALSE(iv->enabled());
    Frames(2);
    EXPECT_TRUE(iv->enabled());
    EXPECT_FLOAT_EQ(iv->maxRPMLimit, 6650);
    // A preset change while the engine runs takes effect at once, with no frame in between.
    cams->OnPresetChanged.Invoke(0);
    EXPECT_TRUE(ev->enabled());
    car.drive->OnStopEngineAction.Invoke();
    EXPECT_FALSE(ev->enabled());
}

TEST_F(Sound, FeedMasksTheThrottleDuringShifts) {
    sc->SetSoundData(Data());
    sc->ChangeCurrentRes(0);
    // Row two lifts the pedal because the car is shifting with release on. Row three keeps it down
    // with release off, and row four shows that release alone does not report a shift.
    struct Case {
        float load;
        bool shifting, release, pressing, shiftingFlag;
    } cases[] = {{1, false, true, true, false}, {1, true, true, false, true}, {1, true, false, true, true},
                 {0, false, true, false, false}};
    for (const auto& c : cases) {
        car.drive->load = c.load;
        car.drive->shifting = c.shifting;
        sc->releaseLoadDuringShifting = c.release;
        car.drive->rpm = 3100;
        car.drive->speed = 55;
        // Gear index 0 is what the voice must see as reversing.
        car.drive->gearIndex = 0;
        Frames(1);
        EXPECT_EQ(ev->gasPedalPressing, c.pressing);
        EXPECT_EQ(ev->isShifting, c.shiftingFlag);
        EXPECT_FLOAT_EQ(ev->engineCurrentRPM, 3100);
        EXPECT_TRUE(ev->isReversing);
        EXPECT_FLOAT_EQ(ev->carCurrentSpeed, 55);
    }
}

TEST_F(Sound, SuspensionSilentForTheFirstSecondAfterGettingIn) {
    // Must be set before the data is loaded, since loading derives the tables and sets the 0.9
    // aside.
    car.drive->sfx.ownConfig.SuspensionVolume = 0.9f;
    sc->SetSoundData(Data());
    sc->ChangeCurrentRes(0);
    sc->EnterDriveState();
    EXPECT_EQ(cams->placed, 1);
    EXPECT_FLOAT_EQ(Cur().SuspensionVolume, 0);
    Frames(50);  // 0.83 s
    EXPECT_FLOAT_EQ(Cur().SuspensionVolume, 0);
    // Brings the total to 62 frames, about 1.03 s, just past the one-second mute.
    Frames(12);
    EXPECT_FLOAT_EQ(Cur().SuspensionVolume, 0.9f);
    // Leaving early restores at once and stops the delay.
    sc->EnterDriveState();
    sc->ExitDriveState();
    EXPECT_FLOAT_EQ(Cur().SuspensionVolume, 0.9f);
    EXPECT_FALSE(sc->suspensionDelayRunning());
    // A set change during the delay restores the current set's value.
    sc->EnterDriveState();
    // The exterior set is the one being left here. Its table must get its 0.9 back rather than
    // stay muted for the next time it is used.
    sc->ChangeCurrentRes(2);
    EXPECT_FLOAT_EQ(car.drive->sfx.ExternalConfig.SuspensionVolume, 0.9f);
}

}  // namespace
}  // namespace systest
