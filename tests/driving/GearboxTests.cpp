/*
 * Checks the gearbox: the ratio table, the automatic shift rules, the hold in neutral and the
 * torque sent to the wheels. Manual builds a rig with a running engine, which gear changes need,
 * and disables the car so that nothing steps it in the background. A test then writes wheel speeds
 * and engine revs itself and calls the car's sub-steps, either together through Tick or singly.
 * Reverse and neutral come first in AllGearsRatio, so gear g is found at index g + 1.
 */
#include <cmath>

#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

class GearboxTest : public VehicleTest {
protected:
    // Runs the car's sub-steps by hand so the wheels' figures stay as set.
    static void Tick(Rig& r, int n = 1) {
        // Tests that need the revs to stay exactly as written leave Tick aside and call
        // VehicleStep and TransmissionStep without EngineStep.
        for (int i = 0; i < n; ++i) {
            r.car->VehicleStep();
            r.car->EngineStep(Time::fixedDeltaTime);
            r.car->TransmissionStep(Time::fixedDeltaTime);
            r.car->BrakeStep();
        }
    }
    static Rig Manual(bool control = false) {
        Rig r = MakeRig(control, true);
        r.car->SetEnabled(false);  // the test steps it
        return r;
    }
};

TEST_F(GearboxTest, RatioTableAndPadding) {
    Rig r = Manual();
    r.car->Gearbox.GearsRatio = {3.5f, 2.1f, 1.4f, 1.0f};
    r.car->Gearbox.MainRatio = 3.0f;
    ASSERT_TRUE(r.car->CalculateAllGearsRatio());
    const std::vector<float> expect{-10.5f, 0, 10.5f, 6.3f, 4.2f, 3.0f};
    ASSERT_EQ(r.car->AllGearsRatio.size(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(r.car->AllGearsRatio[i], expect[i], 1e-4f) << i;

    r.car->SetGearCount(6);
    const std::vector<float> padded{3.5f, 2.1f, 1.4f, 1.0f, 0.75f, 0.5625f};
    ASSERT_EQ(r.car->Gearbox.GearsRatio.size(), padded.size());
    for (size_t i = 0; i < padded.size(); ++i) EXPECT_NEAR(r.car->Gearbox.GearsRatio[i], padded[i], 1e-5f);
    r.car->SetGearCount(3);
    EXPECT_EQ(r.car->Gearbox.GearsRatio.size(), 3u);
}

// When the limit is exceeded, the main ratio itself is rewritten and the gears keep theirs. With
// turbo 0.2 the limit is 12 / 1.2 = 10: 2.5 x 3 = 7.5 passes, but 2.5 x 5 = 12.5 does not, so the
// main ratio becomes 10 / 2.5 = 4. A peak of 2 without turbo allows 6, hence 2.4.
TEST_F(GearboxTest, MainRatioIsLimitedByTheThirdGear) {
    struct Case {
        const char* name;
        float main, turbo, peak, expect;
    };
    // Limit 12 / (1 x peak x (1 + turbo)) on the overall third-gear ratio 2.5 x main.
    const Case cases[] = {
        {"within the limit", 3.0f, 0.2f, 1.0f, 3.0f},
        {"above the limit", 5.0f, 0.2f, 1.0f, 4.0f},
        {"stronger curve", 5.0f, 0.0f, 2.0f, 2.4f},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = Manual();
        r.car->Gearbox.GearsRatio = {4.0f, 3.0f, 2.5f};
        r.car->Gearbox.MainRatio = c.main;
        r.car->Engine.TurboAdditionalTorque = c.turbo;
        r.car->Engine.MotorTorqueFromRpmCurve = AnimationCurve{{0.0f, 0.5f}, {5.0f, c.peak}};
        ASSERT_TRUE(r.car->CalculateAllGearsRatio());
        EXPECT_NEAR(r.car->Gearbox.MainRatio, c.expect, 1e-4f) << c.name;
    }
}

TEST_F(GearboxTest, TooFewRatiosAreRefusedAndTheLastTableStays) {
    Rig r = Manual();
    auto good = r.car->AllGearsRatio;
    int errors = 0;
    // The listener writes to a local by reference, so it has to be removed before this function
    // ends; that happens before the first check that follows.
    int id = Debug::AddListener([&](LogType t, const std::string&) { errors += t == LogType::Error; });
    r.car->Gearbox.GearsRatio = {3.0f, 2.0f};
    EXPECT_FALSE(r.car->CalculateAllGearsRatio());
    Debug::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(r.car->AllGearsRatio, good);
    r.car->SetCurrentGear(5);  // top gear of the old table still drives
    r.car->EngineRPM = 3000;
    // GearsRatio now holds two entries while the full table keeps its old length. Nothing is
    // checked afterwards: the step just has to run through without reaching past the shorter list.
    Tick(r);
}

TEST_F(GearboxTest, UpShiftAt5700EndsEarlyBelow4088) {
    Rig r = Manual();
    r.car->SetCurrentGear(3);
    float ratio3 = r.car->AllGearsRatio[4];
    // Wheel speed x ratio gives 5700 again, so wheels and engine agree and no slip or excess speed
    // disturbs the shift.
    SetWheelRpm(r, 5700 / ratio3);
    r.car->EngineRPM = 5700;
    r.car->AIAccelerationMode = true;
    r.car->AIAcceleration = 1;
    Tick(r);
    EXPECT_EQ(r.car->CurrentGear(), 4);
    EXPECT_NEAR(r.car->ChangeGearTimer, 0.3f, 1e-5f);
    // The first tick starts the shift; the torque is looked at one tick later, while the timer is
    // running.
    Tick(r);
    for (auto* w : r.wheels) {
        if (w->DriveWheel) {
            EXPECT_FLOAT_EQ(w->motor, 0) << "no drive torque during the shift";
        }
    }
    // The early end lies a fifth of the way from the down-shift to the up-shift point: 3710 + 0.2
    // x (5600 - 3710) = 4088.
    const float band = r.car->Engine.RPMToPrevGear() +
                       0.2f * (r.car->Engine.RPMToNextGear() - r.car->Engine.RPMToPrevGear());
    EXPECT_FLOAT_EQ(band, 4088);
    // Above the band the shift runs on; below it, it ends at once.
    float timer = r.car->ChangeGearTimer;
    // At 4100 the timer loses just one time step; at 4080 the rest of the shift is dropped, as the
    // revs have already fallen enough for the new gear.
    r.car->EngineRPM = 4100;
    r.car->TransmissionStep(Time::fixedDeltaTime);
    EXPECT_NEAR(r.car->ChangeGearTimer, timer - Time::fixedDeltaTime, 1e-5f);
    r.car->EngineRPM = 4080;
    r.car->TransmissionStep(Time::fixedDeltaTime);
    EXPECT_LE(r.car->ChangeGearTimer, 0);
}

// First gear follows a rule of its own: 700 rpm is far below the usual down-shift point of 3710,
// yet it holds, and only at 690 does it drop to neutral. Other gears step down one at a time.
TEST_F(GearboxTest, AutomaticRules) {
    struct Case {
        const char* name;
        int gear;
        float rpm, slip;
        int expect;
    };
    const Case cases[] = {
        {"up above 5600", 3, 5700, 0, 4},
        {"slip blocks the up-shift", 3, 5700, 1.0f, 3},
        {"down below 3710", 3, 3000, 0, 2},
        {"first holds at idle", 1, 700, 0, 1},
        {"first to neutral only at MinRPM - 10", 1, 690, 0, 0},
        {"top gear stays", 4, 6000, 0, 4},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = Manual();
        r.car->SetCurrentGear(c.gear);
        for (auto* w : r.wheels) {
            w->slip = c.slip;
            // Keeps the wheels turning at the speed the engine's revs imply; fabs matters only for
            // a negative ratio such as reverse.
            w->rpm = c.rpm / std::fabs(r.car->AllGearsRatio[(size_t)c.gear + 1]);
        }
        r.car->EngineRPM = c.rpm;
        r.car->VehicleStep();
        r.car->TransmissionStep(Time::fixedDeltaTime);
        EXPECT_EQ(r.car->CurrentGear(), c.expect) << c.name;
    }
}

// A slipping wheel may shift up only if the road speed alone would turn the engine faster than
// idle. In second at half share that is 2850 rpm, so it shifts despite the slip; in third at a
// tenth it is 570, so it holds. Without slip the road speed is not held against the shift:
// AutomaticRules shifts up at slip 0 and never gives the body a velocity.
TEST_F(GearboxTest, UpShiftsFollowTheRoadSpeedNotASpinningWheel) {
    // Engine at 5700 (over the 5600 up-shift point) through wheels of 0.32 m; the
    // body's speed says how much of that the road really turns. Idle is the rig's MinRPM.
    struct Case {
        const char* name;
        int gear;
        float roadShare;  // engine rpm the road speed gives, over the engine's rpm
        float slip;
        int expect;
    };
    // Taken from the default configuration so that the two rows around idle stay 3 % to either
    // side of it if the default changes.
    const float kIdle = CarController::EngineConfig{}.MinRPM;
    const Case cases[] = {
        {"first, spinning at a standstill on grass", 1, 0.01f, 0.5f, 1},
        {"third, spinning at walking pace", 3, 0.1f, 0.5f, 3},
        {"first, road just under idle", 1, 0.97f * kIdle / 5700, 0.3f, 1},
        {"first, road just over idle", 1, 1.03f * kIdle / 5700, 0.3f, 2},
        {"second, drifting: the road turns only half the engine", 2, 0.5f, 0.6f, 3},
        {"first, a launch with the usual slip", 1, 0.9f, 0.3f, 2},
        {"third, rolling with the wheels", 3, 1.0f, 0.0f, 4},
    };
    const float radius = 0.32f, engineRpm = 5700;
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = Manual();
        r.car->SetCurrentGear(c.gear);
        const float ratio = std::fabs(r.car->AllGearsRatio[(size_t)c.gear + 1]);
        for (auto* w : r.wheels) {
            w->radius = radius;
            w->slip = c.slip;
            w->rpm = engineRpm / ratio;
        }
        // Turns the share back into a body speed: engine rpm / ratio is wheel rpm, / 60 gives
        // turns per second, and x 2 pi x radius gives m/s.
        const float speed = c.roadShare * engineRpm / ratio / 60.0f * 2.0f * Mathf::PI * radius;
        r.root->GetComponent<Rigidbody>()->SetVelocity(r.root->transform()->forward() * speed);
        r.car->EngineRPM = engineRpm;
        r.car->VehicleStep();
        r.car->TransmissionStep(Time::fixedDeltaTime);
        EXPECT_EQ(r.car->CurrentGear(), c.expect) << c.name << " at " << speed * 3.6f << " km/h";
    }
}

// The revs in the lower gear are the present revs x the ratio between the two gears. Third at 3600
// gives 3600 x 7.59 / 4.95 = 5520, over 5440, so the shift is held; at 3500 it gives 5367 and goes
// ahead.
TEST_F(GearboxTest, NoDownShiftThatWouldShiftStraightBackUp) {
    // A wide-stepped box (6800 rpm, up-shift at 5440, down-shift under 3604;
    // overall ratios 13.2, 7.59, 4.95, 3.795): just after an up-shift the
    // engine sits under the down-shift point, and the gear below would be over
    // the up-shift point.
    struct Case {
        const char* name;
        int gear;
        float rpm;
        int expect;
    };
    const Case cases[] = {
        {"third at 3600: second would run 5520", 3, 3600, 3},
        {"third at 3500: second runs 5367", 3, 3500, 2},
        {"second at 3500: first would run 6087", 2, 3500, 2},
        {"second at 3000: first runs 5217", 2, 3000, 1},
        {"first to neutral is not held", 1, 790, 0},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = Manual();
        r.car->Gearbox.GearsRatio = {4.0f, 2.3f, 1.5f, 1.15f};
        r.car->Gearbox.MainRatio = 3.3f;
        r.car->Engine.MaxRPM = 6800;
        r.car->Engine.MinRPM = 800;
        r.car->Engine.PercentNextGearRPM = 0.8f;
        // The table is worked out from the ratios set above, so it must be rebuilt before the gear
        // and wheel speeds are derived from it.
        ASSERT_TRUE(r.car->CalculateAllGearsRatio());
        r.car->SetCurrentGear(c.gear);
        for (auto* w : r.wheels) w->rpm = c.rpm / r.car->AllGearsRatio[(size_t)c.gear + 1];
        r.car->EngineRPM = c.rpm;
        r.car->VehicleStep();
        r.car->TransmissionStep(Time::fixedDeltaTime);
        EXPECT_EQ(r.car->CurrentGear(), c.expect) << c.name;
    }
}

TEST_F(GearboxTest, NextAndPrevAtTheEnds) {
    Rig r = Manual();
    r.car->SetCurrentGear(4);
    r.car->NextGear();
    EXPECT_EQ(r.car->CurrentGear(), 4);
    r.car->SetCurrentGear(-1);
    r.car->PrevGear();
    EXPECT_EQ(r.car->CurrentGear(), -1);
    r.car->SetCurrentGear(0);
    r.car->PrevGear();
    EXPECT_EQ(r.car->CurrentGear(), -1);
}

// The event fires only on a real change: the repeated 2 adds nothing, so two entries remain, and
// the flag is true when the new gear is higher. With the engine off a change is dropped, and the
// index stays at gear + 1 = 2.
TEST_F(GearboxTest, GearEventAndEngineOffIgnoresChanges) {
    Rig r = Manual();
    std::vector<std::pair<int, bool>> seen;
    r.car->OnChangeGearAction.Add(&seen, [&](int g, bool up) { seen.emplace_back(g, up); });
    r.car->SetCurrentGear(2);
    r.car->SetCurrentGear(2);
    r.car->SetCurrentGear(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(2, true));
    EXPECT_EQ(seen[1], std::make_pair(1, false));
    r.car->SetEngineOn(false);
    r.car->SetCurrentGear(3);
    EXPECT_EQ(r.car->CurrentGear(), 1);
    EXPECT_EQ(r.car->CurrentGearIndex(), 2);
}

TEST_F(GearboxTest, NeutralHoldThenFirstOrReverseWithThePedalSwap) {
    struct Case {
        const char* name;
        bool throttle;
        int gear;
    };
    for (const Case& c : {Case{"throttle", true, 1}, Case{"brake", false, -1}}) {
        Runtime::Reset();
        Rig r = Manual(true);
        (c.throttle ? r.control->acceleration : r.control->brakeReverse) = 1;
        float held = 0;
        // The one-second bound ends the loop if the gear never engages, and the check below then
        // reports it.
        while (r.car->CurrentGear() == 0 && held < 1.0f) {
            Tick(r);
            held += Time::fixedDeltaTime;
            // From the second tick on, the pedal is held back while neutral lasts, so the engine
            // does not rev up and the brake does not bite before a gear is in.
            if (r.car->CurrentGear() == 0 && held > Time::fixedDeltaTime) {
                EXPECT_FLOAT_EQ(r.car->CurrentAcceleration, 0) << c.name;
                EXPECT_FLOAT_EQ(r.car->CurrentBrake, 0) << c.name;
            }
        }
        EXPECT_EQ(r.car->CurrentGear(), c.gear) << c.name;
        // The tolerance allows the hold to end one fixed step earlier or later.
        EXPECT_NEAR(held, 0.32f, 0.021f) << c.name;
        Tick(r, 2);
        if (c.throttle) {
            EXPECT_FLOAT_EQ(r.car->CurrentAcceleration, 1);
            EXPECT_GT(r.wheels[2]->motor, 0);
        } else {
            // In reverse the brake pedal drives and the throttle brakes.
            EXPECT_FLOAT_EQ(r.car->CurrentAcceleration, 1);
            EXPECT_LT(r.wheels[2]->motor, 0);
            EXPECT_FLOAT_EQ(r.car->CurrentBrake, 0);
            // Both pedals are now down: the brake pedal keeps asking for drive, and the throttle
            // must come through as full brake.
            r.control->acceleration = 1;
            Tick(r);
            EXPECT_FLOAT_EQ(r.car->CurrentBrake, 1);
        }
    }
}

TEST_F(GearboxTest, OverSpeedWheelIsHeldBack) {
    Rig r = Manual();
    r.car->SetCurrentGear(1);
    r.car->AIAccelerationMode = true;
    r.car->AIAcceleration = 1;
    r.car->Gearbox.AutomaticGearBox = false;
    float ratio = r.car->AllGearsRatio[2];
    r.car->EngineRPM = 3000;
    // First reading with the wheel in step with the engine, to show that the torque is positive
    // before the wheel is made to overrun.
    SetWheelRpm(r, 3000 / ratio);
    r.car->CurrentAcceleration = 1;
    r.car->VehicleStep();
    r.car->TransmissionStep(Time::fixedDeltaTime);
    float normal = r.wheels[2]->motor;
    EXPECT_GT(normal, 0);
    // q is wheel speed over the speed the engine allows, which is its revs plus 400, divided by
    // the ratio. At 1.5 the torque is multiplied by -0.5, so it turns against the wheel.
    SetWheelRpm(r, (3000 + 400) / ratio * 1.5f);  // q = 1.5: torque x (1 - q)
    r.car->TransmissionStep(Time::fixedDeltaTime);
    EXPECT_LT(r.wheels[2]->motor, 0);
}

TEST_F(GearboxTest, TheHoldBackNeverSpinsAWheelPastTheEnginesSpeed) {
    // The hold-back x (1 - q) grows without bound; on a wheel of known inertia it
    // only takes away the excess speed within the step.
    const struct {
        float inertia;  // kg·m²
        float q;
    } rows[] = {{0.0f, 1.5f}, {0.0f, 3.0f}, {0.8f, 1.02f}, {0.8f, 1.5f}, {0.8f, 3.0f}, {2.5f, 3.0f}};
    const float dt = Time::fixedDeltaTime;
    for (const auto& row : rows) {
        Rig r = Manual();
        r.car->SetCurrentGear(1);
        r.car->AIAccelerationMode = true;
        r.car->AIAcceleration = 1;
        const float ratio = r.car->AllGearsRatio[2];
        r.car->EngineRPM = 3000;
        r.car->CurrentAcceleration = 1;
        for (auto* w : r.wheels) w->inertia = row.inertia;
        const float limit = (3000 + 400) / ratio;  // wheel rpm the engine allows
        SetWheelRpm(r, limit * row.q);
        r.car->TransmissionStep(dt);
        // The torque before the hold-back. At q = 3 the plain rule would give -2 x this value,
        // which on a light wheel could do more than remove the excess within one step.
        const float full = r.car->CurrentMotorTorque() * r.car->MaxMotorTorque * ratio;
        const float plain = full * (1 - row.q);
        const float motor = r.wheels[2]->motor;
        EXPECT_LE(motor, 0) << row.inertia << ", q " << row.q;
        // An inertia of 0 means unknown: no limit can be worked out, so the plain rule applies
        // unchanged.
        if (row.inertia == 0) {
            EXPECT_FLOAT_EQ(motor, plain) << "unknown inertia, q " << row.q;
        } else {
            const float excess = limit * (row.q - 1) * 2.0f * Mathf::PI / 60.0f;  // rad/s
            // The torque that removes the excess in exactly one step is inertia x excess / dt;
            // anything stronger would carry the wheel below the engine's speed. The factor 1.0001
            // leaves room for rounding.
            EXPECT_GE(motor, -row.inertia * excess / dt * 1.0001f) << row.inertia << ", q " << row.q;
            // The limit may only weaken the hold-back, never make it stronger than the plain rule.
            EXPECT_GE(motor, plain) << row.inertia << ", q " << row.q;
        }
    }
}

}  // namespace
}  // namespace vehicle_test
