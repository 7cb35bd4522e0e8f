/*
 * Checks the car's engine: rev limiter, torque factors, nitro, fuel, starting and stopping, damage
 * notices and turbo. Each test builds a rig with MakeRig, whose first argument asks for a scripted
 * control source and whose second asks for a running engine. It then sets pedals or fields,
 * advances by Steps (a count of fixed steps) or Step (seconds), and reads the car's state back.
 * Tests about messages call Listen before the event they expect, because only notices sent after
 * that are collected.
 */
#include <algorithm>
#include <cmath>

#include "base/hub/HubNotices.h"
#include "engine/resources/Localization.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

class EngineTest : public VehicleTest {
protected:
    std::vector<std::string> notices;
    // Also checks that each notice asks to be shown for 6 s. The handler is registered under the
    // fixture, so calling this again without clearing the event first could count a notice twice.
    void Listen() {
        EventManager::NewNotification.Add(this, [this](std::string text, float seconds) {
            notices.push_back(text);
            EXPECT_FLOAT_EQ(seconds, 6.0f);
        });
    }
};

TEST_F(EngineTest, LimiterBouncesBetweenCutOffAndTarget) {
    Rig r = MakeRig(false, true);
    r.car->AIAccelerationMode = true;  // full throttle in neutral, no control source
    // With automatic shifting off the car stays in neutral, so the revs climb freely to the
    // limiter.
    r.car->Gearbox.AutomaticGearBox = false;
    r.car->AIAcceleration = 1;
    int backfires = 0;
    // At probability 1 chance plays no part, which is what lets the count be compared with the
    // cuts below.
    r.car->Engine.ProbabilityBackfire = 1;
    r.car->BackFireAction.Add(&backfires, [&] { ++backfires; });
    float peak = 0, lowInCut = 1e9f, firstAfterCut = 0;
    int cuts = 0;
    bool was = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        peak = std::max(peak, r.car->EngineRPM);
        // Counts only the step on which the cut begins; was holds the state of the step before.
        if (r.car->InCutOff && !was) ++cuts;
        if (r.car->InCutOff) lowInCut = std::min(lowInCut, r.car->EngineRPM);
        // The test for 0 keeps just the first step after the first cut.
        if (!r.car->InCutOff && was && firstAfterCut == 0) firstAfterCut = r.car->EngineRPM;
        was = r.car->InCutOff;
    }
    EXPECT_FLOAT_EQ(r.car->Engine.CutOffRPM(), 6650);
    EXPECT_FLOAT_EQ(r.car->Engine.TargetCutOffRPM(), 5985);
    // The revs may pass the limit within a step before the cut takes hold, so the peak lies at or
    // a little over 6650.
    EXPECT_GE(peak, 6650);
    EXPECT_LT(peak, 7000);
    // Eased towards 5985 during the 0.1 s hold, then set to 5985 and revved
    // again in the same step: (5985 + 1000 - 5985) x 15 x 0.02 above it.
    EXPECT_GT(lowInCut, 5985);
    EXPECT_LT(lowInCut, 6150);
    EXPECT_NEAR(firstAfterCut, 5985 + 300, 1.0f);
    EXPECT_GE(cuts, 3);
    EXPECT_GE(backfires, cuts);  // every hit of the limit tries one
}

// Measures each factor as a ratio of two torques at the same revs, so the rig's own torque figures
// drop out. Between 80 % of the limit and the limit the torque falls in a straight line: at 180 of
// 200 it is (200 - 180) / 40 = 0.5, at 190 it is 0.25. The reverse rows use a limit of 0, which
// must not cut anything.
TEST_F(EngineTest, TorqueFactors) {
    struct Case {
        const char* name;
        float speedKmh, limit;
        int gear;
        float rpm;
        float factor;
    };
    const Case cases[] = {
        {"below 80 % of the limit", 150, 200, 1, 3000, 1},
        {"at 80 % of the limit", 160, 200, 1, 3000, 1},
        {"at 180 of 200", 180, 200, 1, 3000, 0.5f},
        {"at 190 of 200", 190, 200, 1, 3000, 0.25f},
        {"at the limit", 200, 200, 1, 3000, 0},
        {"above the limit", 230, 200, 1, 3000, 0},
        {"reverse, low revs", 0, 0, -1, 3000, 0.5f},
        {"reverse above MaxRPM / 2.25", 0, 0, -1, 3200, 0.05f},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = MakeRig(false, true);
        r.car->SetCurrentGear(c.gear);
        // The velocity is set before VehicleStep so that the step sees it, and the revs after it
        // so that they are exactly the row's value.
        r.car->RB()->SetVelocity({0, 0, c.speedKmh / 3.6f});
        r.car->VehicleStep();
        r.car->EngineRPM = c.rpm;
        float free = r.car->CurrentMotorTorque();
        r.car->Engine.SpeedLimit = c.limit;
        float limited = r.car->CurrentMotorTorque();
        // In reverse both readings above already carry the reverse factor and would cancel out, so
        // the free torque is taken again with the reverse gear switched off.
        if (c.gear < 0) {
            r.car->Gearbox.HasRGear = false;  // no reverse factor without a reverse gear
            free = r.car->CurrentMotorTorque();
            r.car->Gearbox.HasRGear = true;
        }
        EXPECT_NEAR(limited / free, c.factor, 1e-3f) << c.name;
    }
}

// The add-ons stay on as they are added, which shows that they multiply: 1.1, then 1.1 x 1.1 =
// 1.21, then 1.21 x 1.2 = 1.452 with a full turbo.
TEST_F(EngineTest, AddOnTorqueFactors) {
    Rig r = MakeRig(false, true);
    r.car->EngineRPM = 3000;
    float base = r.car->CurrentMotorTorque();
    r.car->Gearbox.StraightCutGearbox = true;
    EXPECT_NEAR(r.car->CurrentMotorTorque() / base, 1.1f, 1e-4f);
    r.car->Engine.EnableSupercharger = true;
    EXPECT_NEAR(r.car->CurrentMotorTorque() / base, 1.21f, 1e-4f);
    // Written directly and read without a step, so spooling has no part in the result.
    r.car->CurrentTurbo = 1;
    EXPECT_NEAR(r.car->CurrentMotorTorque() / base, 1.21f * 1.2f, 1e-4f);
}

// A charge of 3 lasts 3 s: still flowing at 2.9 s, spent at 3.1 s. The remainder must end at
// exactly 0, not slightly below, and the car's record must agree.
TEST_F(EngineTest, NitroFlowsForItsChargeInSeconds) {
    Rig r = MakeRig(true, true);
    r.car->Engine.EnableBoost = true;
    r.car->BoostAmount = 3;
    r.control->boost = true;
    Step(2.9f);
    EXPECT_TRUE(r.car->InBoost);
    Step(0.2f);
    EXPECT_FALSE(r.car->InBoost);
    EXPECT_FLOAT_EQ(r.car->BoostAmount, 0);
    EXPECT_FLOAT_EQ(r.record->data->nosValue, 0);
}

TEST_F(EngineTest, NoNitroWithoutAControlSource) {
    Rig r = MakeRig(false, true);
    r.car->Engine.EnableBoost = true;
    r.car->BoostAmount = 3;
    // Asking for boost through the AI flag is not enough without a control source, and the charge
    // must stay untouched.
    r.car->BoostAI = true;
    Steps(10);
    EXPECT_FALSE(r.car->InBoost);
    EXPECT_FLOAT_EQ(r.car->BoostAmount, 3);
}

TEST_F(EngineTest, FuelBurnsEachSecondAndStopsOnAnEmptyTank) {
    Listen();
    Rig r = MakeRig(true, false);
    // Without the start delay the engine runs almost at once, which keeps the one-second burns in
    // line with the times stepped below.
    r.car->StartEngineDellay = 0;
    r.car->fuelValue = 0.5f;
    r.car->fuelConsumption = 0.25f;
    r.car->StartEngine();
    // Fuel is taken in whole-second portions, not continuously: nothing is gone at 0.99 s, and
    // 0.25 goes at once by 1.01 s. The second portion empties the tank and stops the engine.
    Step(0.99f);
    EXPECT_TRUE(r.car->EngineIsOn());
    EXPECT_FLOAT_EQ(r.car->fuelValue, 0.5f);
    Step(0.02f);
    EXPECT_FLOAT_EQ(r.car->fuelValue, 0.25f);
    EXPECT_FLOAT_EQ(r.record->data->fuelValue, 0.25f);
    EXPECT_TRUE(r.car->EngineIsOn());
    Step(1.05f);
    EXPECT_FLOAT_EQ(r.car->fuelValue, 0);
    EXPECT_FALSE(r.car->EngineIsOn());
    EXPECT_FALSE(r.car->FuelRoutineRunning());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], Localization::Get("car_out_of_fuel"));
}

TEST_F(EngineTest, RefusedStartNotifiesOncePerPress) {
    struct Case {
        const char* name;
        bool broken;
        float fuel;
        const char* notice;
        bool brakePedal;
    };
    const Case cases[] = {
        {"empty tank, throttle", false, 0, "car_out_of_fuel", false},
        {"empty tank, brake pedal", false, 0, "car_out_of_fuel", true},
        {"broken car", true, 50, "car_broken", false},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        // Drops the handler of the previous row before Listen adds it again, so one notice is
        // counted once.
        EventManager::NewNotification.Clear();
        notices.clear();
        Listen();
        Rig r = MakeRig(true, false);
        r.car->fuelValue = c.fuel;
        // Breaking the car sends a notice of its own, which is thrown away so that the count
        // covers only the refused start.
        if (c.broken) {
            r.car->SetCarBroken(true);
            notices.clear();
        }
        (c.brakePedal ? r.control->brakeReverse : r.control->acceleration) = 1;
        // The pedal is held for 20 steps and still yields a single notice, so it is the press that
        // counts, not the held pedal.
        Steps(20);
        EXPECT_FALSE(r.car->EngineIsOn()) << c.name;
        EXPECT_FALSE(r.car->StartRampRunning()) << c.name;
        ASSERT_EQ(notices.size(), 1u) << c.name;
        EXPECT_EQ(notices[0], Localization::Get(c.notice)) << c.name;
        r.control->acceleration = r.control->brakeReverse = 0;
        // The pedal must be seen released before the next push counts as a new press.
        Steps(2);
        (c.brakePedal ? r.control->brakeReverse : r.control->acceleration) = 1;
        Steps(5);
        EXPECT_EQ(notices.size(), 2u) << c.name << ": a new press notifies again";
    }
}

TEST_F(EngineTest, EngineCanOnFalseIgnoresStartsSilently) {
    Listen();
    Rig r = MakeRig(true, false);
    r.car->EngineCanOn = false;
    // An empty tank would normally send a notice on the throttle, so silence here shows that
    // EngineCanOn is considered first.
    r.car->fuelValue = 0;
    r.control->acceleration = 1;
    Steps(10);
    EXPECT_FALSE(r.car->EngineIsOn());
    EXPECT_TRUE(notices.empty());
}

TEST_F(EngineTest, StatesOffStartingRunningOff) {
    Rig r = MakeRig(true, false);
    int starts = 0, stops = 0;
    // Starts at -1 so that the 0.5 below can only have come from the event.
    float delay = -1;
    r.car->OnStartEngineAction.Add(&starts, [&] { ++starts; });
    r.car->OnStartEngineActionDelay.Add(&delay, [&](float d) { delay = d; });
    r.car->OnStopEngineAction.Add(&stops, [&] { ++stops; });
    r.control->acceleration = 1;  // the pedal starts the engine
    Steps(1);
    EXPECT_TRUE(r.car->StartRampRunning());
    EXPECT_FALSE(r.car->EngineIsOn());
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(delay, 0.5f);
    // Halfway through the 0.5 s ramp the revs are rising but still under idle, and the engine does
    // not count as on until the ramp is over.
    Step(0.25f);
    EXPECT_GT(r.car->EngineRPM, 0);
    EXPECT_LT(r.car->EngineRPM, r.car->Engine.MinRPM);
    Step(0.3f);
    EXPECT_TRUE(r.car->EngineIsOn());
    EXPECT_FALSE(r.car->StartRampRunning());
    r.car->StopEngine();
    EXPECT_FALSE(r.car->EngineIsOn());
    EXPECT_FLOAT_EQ(r.car->EngineRPM, 0);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(r.car->FuelRoutineRunning());
}

TEST_F(EngineTest, ZeroDelayStartsAtIdleOnTheFirstFrame) {
    Rig r = MakeRig(true, false);
    r.car->StartEngineDellay = 0;
    r.car->StartEngine();
    Steps(1);
    EXPECT_TRUE(r.car->EngineIsOn());
}

// Starting a running engine must not add a second fuel routine. After a little over 3 s at 1 per
// second, one routine leaves 7 of 10; a second would have taken more.
TEST_F(EngineTest, SecondStartDoesNotDoubleTheBurn) {
    Rig r = MakeRig(true, false);
    r.car->StartEngineDellay = 0;
    r.car->fuelValue = 10;
    r.car->fuelConsumption = 1;
    r.car->StartEngine();
    Steps(2);
    r.car->StartEngine();
    r.car->StartEngine();
    Step(3.1f);
    EXPECT_FLOAT_EQ(r.car->fuelValue, 7);
}

TEST_F(EngineTest, StopDuringTheRampStopsTheRampToo) {
    Rig r = MakeRig(false, false);
    r.car->fuelValue = 10;
    r.car->fuelConsumption = 1;
    r.car->StartEngine();
    Step(0.2f);
    r.car->StopEngine();
    EXPECT_FALSE(r.car->StartRampRunning());
    // Long enough for a surviving ramp to finish and burn fuel, so an untouched tank proves that
    // it was cancelled.
    Step(2.0f);
    EXPECT_FALSE(r.car->EngineIsOn());
    EXPECT_FLOAT_EQ(r.car->fuelValue, 10);
    // A later start runs normally and burns.
    r.car->StartEngine();
    // Covers the 0.5 s ramp and one burn, but not a second one.
    Step(1.6f);
    EXPECT_TRUE(r.car->EngineIsOn());
    EXPECT_FLOAT_EQ(r.car->fuelValue, 9);
}

TEST_F(EngineTest, BrokenAndRepairedNotices) {
    Listen();
    Rig r = MakeRig(false, true);
    r.car->SetCarBroken(true);
    EXPECT_TRUE(r.car->IsCarBroken());
    r.car->SetCarBroken(false);
    EXPECT_FALSE(r.car->IsCarBroken());
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], Localization::Get("car_broken"));
    EXPECT_EQ(notices[1], Localization::Get("car_repaired"));
}

TEST_F(EngineTest, TurboSpoolsWithRevsAndDropsOffThrottle) {
    Rig r = MakeRig(false, true);
    r.car->Engine.EnableTurbo = true;
    r.car->Gearbox.AutomaticGearBox = false;  // stays in neutral
    r.car->AIAccelerationMode = true;
    r.car->AIAcceleration = 1;
    Step(1.0f);
    float spooled = r.car->CurrentTurbo;
    EXPECT_GT(spooled, 0.3f);
    EXPECT_LE(spooled, 1.0f);
    // The revs do not drop to nothing at once, so it is the lifted throttle that must empty the
    // turbo within half a second.
    r.car->AIAcceleration = 0;
    Step(0.5f);
    EXPECT_LT(r.car->CurrentTurbo, 0.05f);
}

}  // namespace
}  // namespace vehicle_test
