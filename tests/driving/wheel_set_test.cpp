/*
 * Exercises WheelController, which keeps default, racing and drift settings for the front and rear
 * axles and passes them to four wheels and their colliders. Settings travel in stages: a test
 * edits the per-axle fields or the transmission type, ResetSteerKitConfig works out the effective
 * kits, and SetWheel hands the chosen kit to the wheels, so the order of those calls matters.
 * Drifting adds a blend between the rear default and drift grip, which DriftTransitionStep
 * advances by a given time. Results are mostly read straight after the calls; just the parked-car
 * test lets the simulation run.
 */
#include "DrivingFixture.h"

namespace driving_test {
using Kit = CarData::CarKit;
using TS = WheelController::TransmissionSystemType;

using WheelSetTest = DrivingTest;

// The default spring becomes 10 times the stiffness and the damper equals it, then the kits are
// multiplied by new default over old. With 1000 the spring goes from 20000 to 10000 and the damper
// from 2000 to 1000, a ratio of 0.5 for both, so the kits' 30000 becomes 15000 and their 2500
// becomes 1250.
TEST_F(WheelSetTest, StiffnessScalesKitsByTheirRatioToTheDefault) {
    GameCar car = MakeGameCar({0, 5, 0});
    WheelController* s = car.set;
    s->frontDefaultWheel.spring = s->rearDefaultWheel.spring = 20000;
    s->frontDefaultWheel.damper = s->rearDefaultWheel.damper = 2000;
    for (auto* k : {&s->frontRacingKitWheel, &s->rearRacingKitWheel, &s->frontDriftKitWheel, &s->rearDriftKitWheel}) {
        k->spring = 30000;
        k->damper = 2500;
    }
    ASSERT_TRUE(s->SetStiffness(1000));
    EXPECT_FLOAT_EQ(s->frontDefaultWheel.spring, 10000);
    EXPECT_FLOAT_EQ(s->rearDefaultWheel.damper, 1000);
    for (auto* k : {&s->frontRacingKitWheel, &s->rearRacingKitWheel, &s->frontDriftKitWheel, &s->rearDriftKitWheel}) {
        EXPECT_FLOAT_EQ(k->spring, 15000);
        EXPECT_FLOAT_EQ(k->damper, 1250);
    }
}

TEST_F(WheelSetTest, ZeroDefaultSpringIsRefused) {
    GameCar car = MakeGameCar({0, 5, 0});
    // One zero among the defaults is enough. The old default is the divisor of the kit ratio, so
    // going on would produce infinite or undefined values; the check has to come before the first
    // write, which the unchanged 30000 shows.
    car.set->rearDefaultWheel.damper = 0;
    car.set->frontRacingKitWheel.spring = 30000;
    LogCapture log;
    EXPECT_FALSE(car.set->SetStiffness(1000));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("[WheelController] SetStiffness: a default spring or damper is 0, stiffness left unchanged"),
              1);
    EXPECT_FLOAT_EQ(car.set->frontRacingKitWheel.spring, 30000);
    EXPECT_TRUE(std::isfinite(car.set->frontDriftKitWheel.spring));
}

TEST_F(WheelSetTest, DriveLayoutReachesTheWheelsAtTheNextKitSwitch) {
    struct Case {
        TS type;
        Kit kit;
        std::array<bool, 4> drive;  // FL FR RL RR
    };
    // The drift kit drives the rear axle whatever the transmission type, as the last two cases
    // show for FWD and AWD. The default and racing kits follow the type.
    for (Case c : {Case{TS::RWD, Kit::DefaultKit, {false, false, true, true}},
                   Case{TS::AWD, Kit::RacingKit, {true, true, true, true}},
                   Case{TS::FWD, Kit::DefaultKit, {true, true, false, false}},
                   Case{TS::FWD, Kit::DriftKit, {false, false, true, true}},
                   Case{TS::AWD, Kit::DriftKit, {false, false, true, true}}}) {
        Runtime::Reset();
        GameCar car = MakeGameCar({0, 5, 0});
        LogCapture log;
        car.set->SetTransmissionSystem(c.type);
        car.set->ResetSteerKitConfig();
        car.set->SetWheel(c.kit);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(car.wheels[i]->DriveWheel, c.drive[i]) << (int)c.type << " " << i;
        // Counted over the whole sequence, so changing the type and rebuilding the kits must add
        // no further resets to the one the switch needs.
        EXPECT_EQ(car.vehicle->resetDriveWheelsCalls, 1);
        EXPECT_EQ(car.set->currentKit, c.kit);
        EXPECT_TRUE(log.Lines().empty());  // our wheel drives the front axle too
    }
}

TEST_F(WheelSetTest, OutOfRangeValuesThrowBeforeAnyChange) {
    GameCar car = MakeGameCar({0, 5, 0});
    car.set->ResetSteerKitConfig();
    // Kit::Nos has no wheel settings and 7 names no transmission type. Both must be rejected
    // before a field is written, or the car would be left with a half-applied change.
    EXPECT_THROW(car.set->SetWheel(Kit::Nos), std::out_of_range);
    EXPECT_EQ(car.set->currentKit, Kit::DefaultKit);
    bool before = car.set->frontDefaultWheel.isDriveWheel;
    EXPECT_THROW(car.set->SetTransmissionSystem((TS)7), std::out_of_range);
    EXPECT_EQ(car.set->frontDefaultWheel.isDriveWheel, before);
}

TEST_F(WheelSetTest, KitConversionBlendsFromTheDefaultsEveryTime) {
    GameCar car = MakeGameCar({0, 5, 0});
    WheelController* s = car.set;
    s->frontDefaultWheel.antiRollBar = 1000;
    s->frontRacingKitWheel.antiRollBar = 3000;
    s->rearDriftKitWheel.sidewaysExtremumValue = 0.6f;
    s->rearDefaultWheel.sidewaysExtremumValue = 1.0f;
    car.vehicle->racingPercent = 0.5f;
    car.vehicle->driftPercent = 0.25f;
    s->ResetSteerKitConfig();
    EXPECT_FLOAT_EQ(s->frontRacingKitWheel.antiRollBar, 2000);
    EXPECT_FLOAT_EQ(s->rearDriftKitWheel.sidewaysExtremumValue, 0.9f);
    s->ResetSteerKitConfig();
    EXPECT_FLOAT_EQ(s->frontRacingKitWheel.antiRollBar, 2000);
    EXPECT_FLOAT_EQ(s->rearDriftKitWheel.sidewaysExtremumValue, 0.9f);
}

TEST_F(WheelSetTest, KitValuesReachTheColliders) {
    GameCar car = MakeGameCar({0, 5, 0});
    WheelController* s = car.set;
    s->rearRacingKitWheel.spring = 42000;
    s->rearRacingKitWheel.forwardAsymptoteSlip = 1.1f;
    s->rearRacingKitWheel.antiRollBar = 5000;
    s->ResetSteerKitConfig();
    // Set before the switch on purpose: SetWheel must carry over the curve's slips and values but
    // leave stiffness alone, since the wheel computes that from ground and slip.
    car.body.wheels[2]->forwardFriction.stiffness = 0.7f;
    s->SetWheel(Kit::RacingKit);
    EXPECT_FLOAT_EQ(car.body.wheels[2]->suspensionSpring.spring, 42000);
    EXPECT_FLOAT_EQ(car.body.wheels[3]->forwardFriction.asymptoteSlip, 1.1f);
    EXPECT_FLOAT_EQ(car.body.wheels[2]->forwardFriction.stiffness, 0.7f);  // the wheel's own
    EXPECT_FLOAT_EQ(car.wheels[3]->AntiRollBar, 5000);
    s->SetBrakeTorque(1500);
    for (auto* w : car.wheels) EXPECT_FLOAT_EQ(w->MaxBrakeTorque, 1500);
}

TEST_F(WheelSetTest, DriftBlendTiming) {
    GameCar car = MakeGameCar({0, 5, 0});
    WheelController* s = car.set;
    s->rearDriftKitWheel.sidewaysExtremumValue = 0.5f;
    s->rearDefaultWheel.sidewaysExtremumValue = 1.0f;
    s->ResetSteerKitConfig();
    s->SetWheel(Kit::DriftKit);
    const float dt = 0.02f;
    car.vehicle->handBrake = true;
    // The hand brake takes the blend to 1 in a single step, without easing, and at 1 the rear
    // collider has the full drift value of 0.5.
    s->DriftTransitionStep(dt);
    EXPECT_EQ(s->_driftTransitionValue, 1.0f);
    EXPECT_FLOAT_EQ(car.body.wheels[2]->sidewaysFriction.extremumValue, 0.5f);
    car.vehicle->handBrake = false;
    // No slip: held for 2 s, then down at 15 per second.
    int steps = 0;
    // At 0.02 s a step the hold lasts about 100 steps, then each step takes off 0.3, so four more
    // reach 0: about 2.08 s in all. The cap of 1000 steps ends the loop if the blend never falls.
    while (s->_driftTransitionValue > 0.0f && steps < 1000) {
        s->DriftTransitionStep(dt);
        ++steps;
        // Half a step of margin keeps rounding in the summed time from deciding the result: steps
        // up to 99 must still read 1, and step 100 is left open.
        if (steps * dt < 2.0f - dt * 0.5f) {
            ASSERT_EQ(s->_driftTransitionValue, 1.0f) << steps;
        }
    }
    float seconds = steps * dt;
    EXPECT_GT(seconds, 2.0f + 1.0f / 15.0f - dt);
    EXPECT_LT(seconds, 2.0f + 1.0f / 15.0f + 2 * dt);
    EXPECT_FLOAT_EQ(car.body.wheels[2]->sidewaysFriction.extremumValue, 1.0f);

    // A rear slide brings it back within about 1/37 s.
    car.wheels[2]->CurrentSidewaysSlip = 10;
    s->DriftTransitionStep(dt);
    // One step adds 0.75, a rate of 37.5 per second. The second would reach 1.5 and has to stop at
    // exactly 1.
    EXPECT_NEAR(s->_driftTransitionValue, 0.75f, 1e-5f);
    s->DriftTransitionStep(dt);
    EXPECT_EQ(s->_driftTransitionValue, 1.0f);
}

TEST_F(WheelSetTest, NoBlendOutsideDriveOrWithoutTheDriftKit) {
    for (auto [kit, drive] : {std::pair{Kit::DriftKit, false}, {Kit::DefaultKit, true}, {Kit::RacingKit, true}}) {
        Runtime::Reset();
        GameCar car = MakeGameCar({0, 5, 0});
        car.set->ResetSteerKitConfig();
        car.set->SetWheel(kit);
        car.vehicle->drive = drive;
        // Hand brake and rear slide are both set, so if the blend stays at 0 it is the kit or the
        // drive flag that holds it there.
        car.vehicle->handBrake = true;
        car.wheels[2]->CurrentSidewaysSlip = 10;
        car.set->DriftTransitionStep(0.02f);
        EXPECT_EQ(car.set->_driftTransitionValue, 0.0f) << (int)kit;
    }
}

TEST_F(WheelSetTest, ParkedCarKeepsDrawingItsWheels) {
    GameCar car = MakeGameCar({0, 5, 0});
    WheelController* s = car.set;
    s->EnableWheelCollider(false);
    EXPECT_TRUE(s->ParkedDrawingRuns());
    for (auto* w : car.wheels) {
        EXPECT_FALSE(w->enabled());
        EXPECT_FALSE(w->WheelCollider()->enabled());
    }
    // Parking a second time checks that the parked drawing can be started again after it was
    // stopped.
    s->EnableWheelCollider(true);
    EXPECT_FALSE(s->ParkedDrawingRuns());
    EXPECT_TRUE(car.wheels[0]->enabled());
    s->EnableWheelCollider(false);
    EXPECT_TRUE(s->ParkedDrawingRuns());
    // The parked drawing moves the views toward the collider pose.
    Transform* view = car.wheels[0]->WheelView.get();
    view->SetLocalPosition({0, 3, 0});
    Step(0.6f);
    EXPECT_LT(view->localPosition().y, 3.0f);
}

TEST_F(WheelSetTest, SizeAndTrackWidth) {
    GameCar car = MakeGameCar({0, 5, 0});
    EXPECT_FLOAT_EQ(car.set->GetWheelsRadius(), TestCar::kRadius);
    EXPECT_FLOAT_EQ(car.set->GetFrontWheelsTrackWidth(), -0.8f);
    car.set->SetWheelsSize(1.1f);
    EXPECT_FLOAT_EQ(car.body.wheels[3]->radius, TestCar::kRadius * 1.1f);
    // With no wheels to measure, the radius falls back to 0.25 instead of reading a missing wheel.
    auto* empty = CreateGameObject("No wheels")->AddComponent<WheelController>();
    EXPECT_FLOAT_EQ(empty->GetWheelsRadius(), 0.25f);
}

}  // namespace driving_test
