// Lamps: emission maths, the signal state machine and its events, brake and
// reverse, pending switches, night multipliers and the lamp without a light.
#include <gtest/gtest.h>

#include <cmath>

#include "CarSystemsSupport.h"
#include "base/hub/TimeEvents.h"
#include "core/time/TimeManager.h"

namespace systest {
namespace {

using LT = CarLightType;

// Fixture with five lamp groups, each owning one material slot of the body, 3 to 7, so a test can
// tell from the slot alone which group glows. Soft switching stays on unless a test turns it off,
// and then a lamp needs frames to reach its strength.
class Lighting : public CarSystems {
protected:
    void SetUp() override {
        CarSystems::SetUp();
        lighting = car.root->AddComponent<CarLightingSystem>();
        car.lighting = lighting;
        // The back pointer is set by hand and has to be there before Init, which reads the car's
        // record.
        lighting->_car = &car;
        auto part = [&](LT t, int slot, bool light = true) {
            CarLightingSystem::LightPart p;
            p.lightType = t;
            p.materialIndexes = {slot};
            // Passing false for light gives a group that has only a material and no scene light.
            if (light) {
                auto* go = engine::CreateGameObject("L", car.root->transform());
                auto* l = go->AddComponent<engine::Light>();
                l->intensity = 2;
                l->range = 8;
                p.sceneLightObjects.emplace_back(l);
            }
            // With the base intensity of 2 and range of 8 these give 6 and 12 at night.
            p.nightIntensityMultiplier = 3;
            p.nightRangeMultiplier = 1.5f;
            return p;
        };
        lighting->lights = {part(LT::Front, 3), part(LT::Brake, 4), part(LT::TurnLeft, 5), part(LT::TurnRight, 6),
                            part(LT::Reverse, 7)};
        // Both handlers are attached before Init runs, so whatever Init reports lands in the lists
        // too. The Init helper below empties them for that reason.
        lighting->OnSetActiveLight.Add(this, [this](LT t, bool on) { events.push_back({t, on}); });
        lighting->signalAction.Add(this, [this](bool on, TurnsStates s) { signals.push_back({on, s}); });
    }
    engine::Color Emission(int slot) const {
        return bodyR->sharedMaterials()[(size_t)slot]->GetColor("_EmissionColor");
    }
    // Starts the system and drops the events of the start, so a test can index events and signals
    // from 0.
    void Init() {
        lighting->Init();
        events.clear();
        signals.clear();
    }
    CarLightingSystem* lighting = nullptr;
    std::vector<std::pair<LT, bool>> events;
    std::vector<std::pair<bool, TurnsStates>> signals;
};

// The factors are powers of two applied to the lamp colour: 4096 is 2^12, 128 is 2^7, 73.5 is
// about 2^6.2 and 104 about 2^6.7. A brake lamp has two strengths, the weaker as a tail lamp and
// the stronger while braking.
TEST_F(Lighting, EmissionExponents) {
    Init();
    struct Case {
        LT type;
        bool brakeSwitch;
        float factor;
    } cases[] = {{LT::Front, false, 4096}, {LT::TurnLeft, false, 128}, {LT::Reverse, false, 128},
                 {LT::Brake, false, 73.5f}, {LT::Brake, true, 104.0f}};
    for (const auto& c : cases) {
        CarLightingSystem::LightPart p;
        p.lightType = c.type;
        const engine::Color light = lighting->GetPartLightColor(p);
        const engine::Color e = lighting->GetPartEmissionColor(p, 1, 1, c.brakeSwitch);
        // The factor is found by dividing by the lamp's own colour, so the channel must not be
        // zero there. Brake lamps are measured on red, the others on green.
        const float channel = c.type == LT::Brake ? e.r : e.g;
        const float base = c.type == LT::Brake ? light.r : light.g;
        EXPECT_NEAR(channel / base, c.factor, c.factor * 0.005f) << (int)c.type;
        // Half way from black: half the target, alpha included.
        const engine::Color half = lighting->GetPartEmissionColor(p, 0.5f, 1, c.brakeSwitch);
        // The fade starts at opaque black, so alpha runs from 1 to the target and half way is
        // their mean.
        EXPECT_NEAR(half.a, (1 + e.a) / 2, 1e-3f);
        // A third argument of 0 gives zero in all four channels, even with a progress of 3, which
        // lies past the end of the fade.
        EXPECT_EQ(lighting->GetPartEmissionColor(p, 3.0f, 0, c.brakeSwitch), engine::Color(0, 0, 0, 0));
    }
}

TEST_F(Lighting, InitLeavesEverythingDarkAndTakesTheRecordColour) {
    car.data->headLightColorHex = "FF8000";
    Init();
    for (int slot = 3; slot <= 7; ++slot) {
        const engine::Color e = Emission(slot);
        EXPECT_EQ(e.r + e.g + e.b, 0.0f) << slot;
    }
    // The hex pairs are divided by 255: FF gives 1, 80 is 128 and gives 128/255, 00 gives 0. Alpha
    // is filled in as 1.
    EXPECT_EQ(lighting->frontLightColor, engine::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_FALSE(lighting->lights[0].sceneLightObjects[0]->enabled());
    auto empty = std::make_shared<CarData>();
    empty->headLightColorHex = "";
    car.data = empty;
    auto* other = car.root->AddComponent<CarLightingSystem>();
    other->_car = &car;
    other->Init();
    EXPECT_EQ(other->frontLightColor, engine::Color(0, 1, 0, 1));  // the model's own
}

TEST_F(Lighting, LampWithoutSceneLightDoesNotBreakInit) {
    CarLightingSystem::LightPart bare;
    bare.lightType = LT::Front;
    bare.materialIndexes = {3};
    // Replaces the front group with one whose list of scene lights is empty, so code that reads
    // the first light without looking would fail here.
    lighting->lights[0] = bare;
    Init();
    EXPECT_TRUE(lighting->isInit);
    lighting->softSwitch = false;
    lighting->SetActiveMainLights(true, false);
    EXPECT_GT(Emission(3).r, 4000.0f);
}

TEST_F(Lighting, MainLightsGlowAndBrakePartsAtTailStrength) {
    Init();
    // The second argument forces the switch, so the full strength is there without running a
    // frame.
    lighting->SetActiveMainLights(true, true);
    EXPECT_NEAR(Emission(3).g, 4096, 1);
    // Brake lamps double as tail lamps: they come on with the main lights at 73.5, not at the
    // braking strength of 104.
    EXPECT_NEAR(Emission(4).r, 73.5f, 0.2f);
    EXPECT_TRUE(lighting->lights[0].sceneLightObjects[0]->enabled());
    EXPECT_TRUE(bodyR->sharedMaterials()[3]->IsKeywordEnabled("_EMISSION"));
    // Only the front group is reported. The brake lamps changed as well, but their tail glow
    // raises no event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(LT::Front, true));
}

TEST_F(Lighting, SoftSwitchFadesOverFramesAndForcedIsImmediate) {
    Init();
    // Neither forced nor with soft switching off, so this call only starts a fade and Frames has
    // to carry it on.
    lighting->SetActiveMainLights(true, false);
    EXPECT_TRUE(lighting->mainSwitchRunning());
    EXPECT_LT(Emission(3).g, 4096.0f);
    Frames(3);
    const float mid = Emission(3).g;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 4096.0f);
    Frames(12);  // a sixth of a second and a bit
    EXPECT_FALSE(lighting->mainSwitchRunning());
    EXPECT_NEAR(Emission(3).g, 4096, 1);
    // With soft switching off an unforced call takes effect at once as well.
    lighting->softSwitch = false;
    lighting->SetActiveMainLights(false, false);
    EXPECT_EQ(Emission(3), engine::Color(0, 0, 0, 0));
}

TEST_F(Lighting, BrakeInNeutralStaysDarkFirstGearLights) {
    Init();
    lighting->softSwitch = false;
    // Gear index 1 is neutral and keeps the lamps dark whichever brake input is set. In the other
    // gears tried, stateBrake or a pedal above 0 is enough, as the row with 0.3 shows. The last
    // row has neither and must put out what the row before it lit.
    struct Case {
        int gear;
        bool stateBrake;
        float pedal;
        bool lit;
    } cases[] = {{1, true, 0, false}, {1, false, 1, false}, {2, true, 0, true}, {2, false, 0.3f, true},
                 {0, false, 1, true}, {3, false, 0, false}};
    for (const auto& c : cases) {
        car.drive->gearIndex = c.gear;
        car.drive->stateBrake = c.stateBrake;
        car.drive->brake = c.pedal;
        // The system looks at the drive state during the frame, so a changed field shows only
        // after one has run.
        Frames(1);
        EXPECT_EQ(lighting->brakeLightsOn(), c.lit) << c.gear << " " << c.stateBrake << " " << c.pedal;
        if (c.lit) {
            EXPECT_NEAR(Emission(4).r, 104.0f, 0.5f);
        }
    }
}

TEST_F(Lighting, ReleasingTheBrakeWithLightsOnReturnsToTailStrength) {
    Init();
    lighting->softSwitch = false;
    // Puts the brake lamps at tail strength first, which is the level the release has to find
    // again.
    lighting->SetActiveMainLights(true, true);
    car.drive->stateBrake = true;
    Frames(1);
    EXPECT_NEAR(Emission(4).r, 104.0f, 0.5f);
    car.drive->stateBrake = false;
    Frames(1);
    EXPECT_NEAR(Emission(4).r, 73.5f, 0.3f);
    // The flag means braking, not glowing: it is false although the lamps still shine at 73.5.
    EXPECT_FALSE(lighting->brakeLightsOn());
    // With the lights off the release turns the brake lamps dark.
    lighting->SetActiveMainLights(false, true);
    car.drive->stateBrake = true;
    Frames(1);
    car.drive->stateBrake = false;
    Frames(1);
    EXPECT_EQ(Emission(4), engine::Color(0, 0, 0, 0));
}

TEST_F(Lighting, ReverseFollowsTheGearChange) {
    Init();
    lighting->softSwitch = false;
    // Reverse is driven by the gear event and not by polling, so the lamp changes inside Invoke
    // and no frame is needed. The first argument is the new gear, -1 for reverse.
    car.drive->OnChangeGearAction.Invoke(-1, false);
    EXPECT_NEAR(Emission(7).r, 128, 0.5f);
    car.drive->OnChangeGearAction.Invoke(1, true);
    EXPECT_EQ(Emission(7), engine::Color(0, 0, 0, 0));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(LT::Reverse, true));
    EXPECT_EQ(events[1], std::make_pair(LT::Reverse, false));
}

TEST_F(Lighting, SignalStateMachineAndItsEvents) {
    Init();
    lighting->softSwitch = false;
    lighting->TurnsEnable(TurnsStates::Left);
    // The state machine toggles: a new state replaces the old one, and asking for the current
    // state again switches it off. The first blink phase is lit, so the lamp glows before a frame
    // has run.
    EXPECT_EQ(lighting->currentTurnsState(), TurnsStates::Left);
    EXPECT_NEAR(Emission(5).r, 128, 0.5f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(LT::TurnLeft, true));
    // Blinks: off after half a second of game time, on again after another.
    Frames(33);
    EXPECT_EQ(Emission(5), engine::Color(0, 0, 0, 0));
    Frames(30);
    EXPECT_NEAR(Emission(5).r, 128, 0.5f);
    // Left then right: the left goes off (signal Off reported) and the right blinks from on.
    signals.clear();
    lighting->TurnsEnable(TurnsStates::Right);
    EXPECT_EQ(Emission(5), engine::Color(0, 0, 0, 0));
    EXPECT_NEAR(Emission(6).r, 128, 0.5f);
    ASSERT_GE(signals.size(), 2u);
    // The change passes through Off, so listeners hear Off before Right. The flag is true in both
    // reports, which means it does not tell whether a lamp is lit.
    EXPECT_EQ(signals[0], std::make_pair(true, TurnsStates::Off));
    EXPECT_EQ(signals[1], std::make_pair(true, TurnsStates::Right));
    // The same button again: off.
    events.clear();
    lighting->TurnsEnable(TurnsStates::Right);
    EXPECT_EQ(lighting->currentTurnsState(), TurnsStates::Off);
    EXPECT_EQ(Emission(6), engine::Color(0, 0, 0, 0));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(LT::TurnRight, false));
    // A value outside the known states is refused with an exception and not treated as Off.
    EXPECT_THROW(lighting->TurnsEnable(static_cast<TurnsStates>(4)), std::invalid_argument);
}

TEST_F(Lighting, HazardCancelReportsBothSidesOff) {
    Init();
    lighting->softSwitch = false;
    // The hazard state drives both turn groups together.
    lighting->TurnsEnable(TurnsStates::Alarm);
    EXPECT_NEAR(Emission(5).r, 128, 0.5f);
    EXPECT_NEAR(Emission(6).r, 128, 0.5f);
    events.clear();
    lighting->TurnsEnable(TurnsStates::Alarm);
    EXPECT_EQ(Emission(5), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Emission(6), engine::Color(0, 0, 0, 0));
    // Cancelling reports one event per side, left first. Comparing the whole list also rules out
    // further events.
    std::vector<std::pair<LT, bool>> want = {{LT::TurnLeft, false}, {LT::TurnRight, false}};
    EXPECT_EQ(events, want);
}

TEST_F(Lighting, BrakeDuringASignalFadeCompletesTheFadeFirst) {
    Init();
    lighting->TurnsEnable(TurnsStates::Left);  // soft: a fade starts
    EXPECT_TRUE(lighting->switchRunning());
    EXPECT_LT(Emission(5).r, 128.0f);
    // The brake comes on while the left signal is still fading. The two switches share the running
    // fade, so the older one is brought to its end before the new one starts, otherwise the signal
    // would stay half lit.
    car.drive->stateBrake = true;
    Frames(1);
    EXPECT_NEAR(Emission(5).r, 128, 0.5f);  // completed at once by the brake switch
    EXPECT_TRUE(lighting->switchRunning());  // the brake's own fade
}

TEST_F(Lighting, GroupWithoutMaterialsLogsAndKeepsLamps) {
    // Reverse is the last group in the fixture's list, so removing the last entry leaves no lamp
    // for gear -1.
    lighting->lights.pop_back();  // no reverse lamps
    Init();
    logs.clear();
    car.drive->OnChangeGearAction.Invoke(-1, false);
    EXPECT_TRUE(Logged("Materials are not suitable for soft switch"));
}

TEST_F(Lighting, NightStrengthensSceneLights) {
    // The time manager is created before Init, because the lights already have their night
    // strength when Init returns.
    auto* timeGo = engine::CreateGameObject("Time");
    timeGo->tag = "Time";
    auto* tm = timeGo->AddComponent<TimeManager>();
    tm->isNight = true;
    Init();
    auto* l = lighting->lights[0].sceneLightObjects[0].get();
    EXPECT_FLOAT_EQ(l->intensity, 6);
    EXPECT_FLOAT_EQ(l->range, 12);
    // The flag is cleared before the event goes out, so that listeners find day when they are
    // called.
    tm->isNight = false;
    EventManager::TimeEvents.OnEndDay.Invoke();
    // The lights return to exactly the 2 and 8 they were built with.
    EXPECT_FLOAT_EQ(l->intensity, 2);
    EXPECT_FLOAT_EQ(l->range, 8);
}

}  // namespace
}  // namespace systest
