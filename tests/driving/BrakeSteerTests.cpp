/*
 * Steps a car's brakes, traction control and steering by hand and checks the values that end up on
 * the wheels and the body. A test sets pedals, gear and velocity on a rig whose car component is
 * disabled, then calls the step functions itself. Where VehicleStep is used it comes before the
 * engine, brake and steer steps, and EngineStep comes before BrakeStep. Tests that loop over a
 * table reset the runtime and build a new rig for each row, so no slip, gear or speed carries
 * over.
 */
#include <cmath>

#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {

class BrakeSteerTest : public VehicleTest {
protected:
    // With the component disabled, the car advances only through the steps a test calls, so each
    // result belongs to known inputs.
    static Rig Manual() {
        Rig r = MakeRig(true, true);
        r.car->SetEnabled(false);
        return r;
    }
};

TEST_F(BrakeSteerTest, AbsReleasesOnlyWheelsAboveTheThreshold) {
    struct Case {
        float slip;
        float brake;
        bool abs;
    };
    // With the pedal fully down, a slip of 1.6 still brakes at 1 and 1.7 drops the wheel to 0.
    // Wheel 1 stays at 1 in every row, so the release is per wheel, while one slipping wheel is
    // enough to set the flag of the whole car.
    const Case cases[] = {{1.7f, 0, true}, {1.6f, 1, false}, {0.5f, 1, false}};
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = Manual();
        r.car->Steer.ABS = 1;
        r.control->brakeReverse = 1;
        r.car->SetCurrentGear(2);
        r.wheels[0]->slip = c.slip;
        r.car->RB()->SetVelocity({0, 0, 20});
        r.car->VehicleStep();
        r.car->BrakeStep();
        EXPECT_FLOAT_EQ(r.wheels[0]->brake, c.brake) << c.slip;
        EXPECT_FLOAT_EQ(r.wheels[1]->brake, 1) << c.slip;
        EXPECT_EQ(r.car->ABSIsActive, c.abs) << c.slip;
    }
}

TEST_F(BrakeSteerTest, BurnoutStateBrakeAndHandBrake) {
    struct Case {
        const char* name;
        float speed;  // m/s
        float throttle, brake;
        bool stateBrake, handBrake;
        float driveBrake, otherBrake;
        bool hand;
    };
    // With both pedals down, the driven wheels are let go at 3 m/s so they can spin, but brake
    // like the others at 6 m/s. The -1 values are fillers: with the hand brake on, the loop skips
    // the brake check.
    const Case cases[] = {
        {"burnout at 3 m/s", 3, 1, 1, false, false, 0, 1, false},
        {"both pedals at 6 m/s", 6, 1, 1, false, false, 1, 1, false},
        {"state brake", 10, 0, 0, true, false, 1, 1, false},
        {"state brake with hand brake", 10, 0, 0, true, true, -1, -1, true},
        {"half pedal", 10, 0, 0.5f, false, false, 0.5f, 0.5f, false},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = Manual();
        r.car->SetCurrentGear(1);
        r.control->acceleration = c.throttle;
        r.control->brakeReverse = c.brake;
        r.control->handBrake = c.handBrake;
        r.car->StateBrake = c.stateBrake;
        r.car->RB()->SetVelocity({0, 0, c.speed});
        r.car->VehicleStep();
        r.car->EngineStep(Time::fixedDeltaTime);
        r.car->BrakeStep();
        for (auto* w : r.wheels) {
            EXPECT_EQ(w->handBrake, c.hand) << c.name;
            if (c.hand) continue;
            EXPECT_FLOAT_EQ(w->brake, w->DriveWheel ? c.driveBrake : c.otherBrake) << c.name;
        }
    }
}

TEST_F(BrakeSteerTest, TractionControlFactor) {
    struct Case {
        float slip, factor;
    };
    // The factor falls in a straight line between slip 1 and 1.5, so 1.25 gives 1 - 0.25 / 0.5 =
    // 0.5, and it stays at 0 beyond that.
    for (const Case& c : {Case{0.5f, 1}, Case{1.0f, 1}, Case{1.25f, 0.5f}, Case{1.5f, 0}, Case{2.0f, 0}}) {
        Runtime::Reset();
        Rig r = Manual();
        r.car->Steer.TCS = 1;
        r.car->SetCurrentGear(1);
        // The throttle comes from the AI fields here; the rig's control is left alone.
        r.car->AIAccelerationMode = true;
        r.car->AIAcceleration = 1;
        for (auto* w : r.wheels) w->slip = c.slip;
        r.car->EngineStep(Time::fixedDeltaTime);
        EXPECT_NEAR(r.car->TCSMultiplayer, c.factor, 1e-5f) << c.slip;
    }
}

TEST_F(BrakeSteerTest, CounterSteerFollowsTheSlide) {
    struct Case {
        const char* name;
        float angle;  // degrees of slide
        int gear;
        float steer;  // settled steer angle
    };
    // The settled angle is 0.8 of the slide: 30 degrees give 24, and 40 would give 32 but stop at
    // the limit of 25, which is reached at 31.25.
    const Case cases[] = {
        {"30 degrees in second", 30, 2, 24},
        {"31.25 and wider stay at the limit", 40, 2, 25},
        {"sliding left", -30, 2, -24},
        {"no help in neutral", 30, 0, 0},
        {"no help in reverse", 30, -1, 0},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        Rig r = Manual();
        r.car->SetCurrentGear(c.gear);
        float rad = c.angle * Mathf::Deg2Rad;
        for (int i = 0; i < 100; ++i) {
            // A speed of 10 turned away from straight ahead: 30 degrees give about (5, 0, 8.66).
            // Velocity and spin are put back in every round, so the slide stays constant while the
            // steering settles.
            r.car->RB()->SetVelocity({10 * std::sin(rad), 0, 10 * std::cos(rad)});
            r.car->RB()->SetAngularVelocity(Vector3::zero());
            r.car->VehicleStep();
            r.car->SteerStep(Time::fixedDeltaTime);
        }
        EXPECT_NEAR(r.car->CurrentSteerAngle, c.steer, 0.05f) << c.name;
        EXPECT_FLOAT_EQ(r.wheels[0]->steer, r.car->CurrentSteerAngle) << c.name;
    }
}

TEST_F(BrakeSteerTest, StandstillSpinWithBothPedals) {
    Rig r = Manual();
    r.car->SetCurrentGear(1);
    r.control->acceleration = 1;
    r.control->brakeReverse = 1;
    r.control->horizontal = 1;
    r.car->VehicleStep();
    r.car->EngineStep(Time::fixedDeltaTime);
    r.car->BrakeStep();
    r.car->SteerStep(Time::fixedDeltaTime);
    float yaw = r.car->RB()->angularVelocity().y;
    // One SteerStep from rest, so the spin is a single step's share, with the curve read at speed
    // 0.
    EXPECT_NEAR(yaw, 5 * Time::fixedDeltaTime * r.car->Steer.HandBrakeAngularHelpCurve.Evaluate(0), 1e-5f);
    EXPECT_GT(yaw, 0);  // to the right
    r.control->horizontal = -1;
    // The spin to the right is cleared first, or what is left of it could hide the turn to the
    // left.
    r.car->RB()->SetAngularVelocity(Vector3::zero());
    r.car->SteerStep(Time::fixedDeltaTime);
    EXPECT_LT(r.car->RB()->angularVelocity().y, 0);
}

TEST_F(BrakeSteerTest, SteeringIsLimitedBySpeedAndDriftingReadsTheWheels) {
    Rig r = Manual();
    r.control->horizontal = 1;
    r.car->SetCurrentGear(1);
    for (int i = 0; i < 100; ++i) {
        // Held at 15 straight ahead without spin, so the limit curve is read at one speed and no
        // slide builds up to bring in counter-steering.
        r.car->RB()->SetVelocity({0, 0, 15});
        r.car->RB()->SetAngularVelocity(Vector3::zero());
        r.car->VehicleStep();
        r.car->SteerStep(Time::fixedDeltaTime);
    }
    EXPECT_NEAR(r.car->CurrentSteerAngle, 25 * r.car->Steer.SteerLimitCurve.Evaluate(15), 0.05f);
    EXPECT_FALSE(r.car->Drifting());
    // One sliding wheel is enough for the whole car to count as drifting.
    r.wheels[3]->sideSlip = true;
    EXPECT_TRUE(r.car->Drifting());
}

}  // namespace
}  // namespace vehicle_test
