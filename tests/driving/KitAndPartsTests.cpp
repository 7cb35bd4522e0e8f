/*
 * Builds cars from one fixed data record and checks the figures that the default, racing and drift
 * kits derive from it, then checks the parts that ride along with a vehicle. The kit tests go
 * through a common set-up that gives the engine a torque curve, applies the record, and leaves
 * separate default, racing and drift copies on the car. Switching kits makes one of those copies
 * live, so tests read either the stored copies or the live engine, gearbox and steering. The later
 * tests step the physics to watch down force, trailer coupling and a bike crash play out over
 * time.
 */
#include <cmath>

#include "driving/vehicle/CarTemplate.h"
#include "driving/vehicle/WheelLinks.h"
#include "tests/driving/VehicleFixture.h"

namespace vehicle_test {
namespace {
using Kit = CarData::CarKit;

class KitTest : public VehicleTest {
protected:
    // The racing kit is set to 0.5 and the drift kit to 1.0, so one record exercises both a
    // partial and a full-strength kit. Tests that need another strength or rev limit change their
    // own copy of the record.
    static CarData Record() {
        CarData d;
        d.maxEngineTorque = 300;
        d.maxRPM = 7000;
        d.lowRPM = 800;
        d.maxSpeed = 200;
        d.GearsRatio = {3.6f, 2.2f, 1.5f, 1.1f, 0.9f};
        d.gearboxRatio = 3.4f;
        d.turboPower = 0.2f;
        d.RacingKitGeneralPercent = 0.5f;
        d.DriftKitGeneralPercent = 1.0f;
        return d;
    }
    static Rig Setup(const CarData& d) {
        Rig r = MakeRig(true, true);
        // The curve has to be in place before the record is applied, because applying it makes the
        // per-kit copies and stretches their keys from the 0 to 1 range to thousands of rpm.
        r.car->Engine.MotorTorqueFromRpmCurve = AnimationCurve{{0.0f, 0.6f}, {0.5f, 1.0f}, {1.0f, 0.8f}};
        ApplyCarRecord(*r.car, d);
        return r;
    }
};

TEST_F(KitTest, RacingKitAtHalfStrength) {
    Rig r = Setup(Record());
    const auto& e = r.car->_racingKitEngine;
    // Half strength gives 300 * 1.3 = 390 for torque, while revs and speed limit gain a tenth:
    // 7000 becomes 7700, 800 becomes 880 and 200 becomes 220.
    EXPECT_NEAR(e.MaxMotorTorque, 390, 1e-3f);
    EXPECT_NEAR(e.MaxRPM, 7700, 1e-2f);
    EXPECT_NEAR(e.MinRPM, 880, 1e-2f);
    EXPECT_NEAR(e.SpeedLimit, 220, 1e-3f);
    EXPECT_NEAR(e.MotorTorqueMultiplier, 1.1f, 1e-5f);
    // Full-strength drift kit: torque x1.6, revs unchanged.
    EXPECT_NEAR(r.car->_driftKitEngine.MaxMotorTorque, 480, 1e-3f);
    EXPECT_NEAR(r.car->_driftKitEngine.MaxRPM, 7000, 1e-3f);
    // The record's turbo power of 0.2 comes out half as large again, 0.3, in the full-strength
    // drift engine.
    EXPECT_NEAR(r.car->_driftKitEngine.TurboAdditionalTorque, 0.3f, 1e-5f);
    // Curves re-timed over 1000 rpm by each copy's MaxRPM.
    ASSERT_EQ(r.car->TorqueAnimationCurveDefaultTimeKeys, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // The last key sat at 1.0, so it lands at 7000 / 1000 = 7.0 here and at 7700 / 1000 = 7.7 in
    // the racing copy.
    EXPECT_NEAR(r.car->_defaultEngine.MotorTorqueFromRpmCurve.keys()[2].time, 7.0f, 1e-5f);
    EXPECT_NEAR(e.MotorTorqueFromRpmCurve.keys()[2].time, 7.7f, 1e-4f);
}

TEST_F(KitTest, GearboxCopies) {
    CarData d = Record();
    // Full strength lets the divisors below be compared directly, with no partial blend in
    // between.
    d.RacingKitGeneralPercent = 1;
    Rig r = Setup(d);
    const auto& base = r.car->_defaultGearbox;
    const auto& racing = r.car->_racingKitGearbox;
    const auto& drift = r.car->_driftKitGearbox;
    EXPECT_NEAR(racing.ChangeUpGearTime, base.ChangeUpGearTime / 2.5f, 1e-5f);
    EXPECT_NEAR(racing.ChangeGearZeroTime, base.ChangeGearZeroTime / 1.75f, 1e-5f);
    EXPECT_NEAR(racing.MainRatio, base.MainRatio / 1.5f, 1e-5f);
    EXPECT_NEAR(drift.ChangeDownGearTime, base.ChangeDownGearTime / 3.5f, 1e-5f);
    EXPECT_NEAR(drift.MainRatio, base.MainRatio * 1.35f, 1e-4f);
    // The record lists five forward ratios. The racing copy gains a sixth, three quarters of the
    // fifth: 0.9 * 0.75 = 0.675.
    ASSERT_EQ(racing.GearsRatio.size(), 6u);
    EXPECT_NEAR(racing.GearsRatio[5], 0.9f * 0.75f, 1e-6f);

    ASSERT_TRUE(r.car->SetCarKit(Kit::RacingKit));
    EXPECT_EQ(r.car->AllGearsRatio.size(), 8u);  // six forward gears
}

// The drift kit zeroes the live ABS and TCS, yet the values asked for must be remembered apart
// from the live steering, or the later switch to racing could not bring them back. Turbo, turned
// on while drifting, has to carry over to each kit chosen afterwards.
TEST_F(KitTest, AddOnsSurviveKitSwitchesAndDriftDropsAbsAndTcs) {
    Rig r = Setup(Record());
    r.car->SetABS(1);
    r.car->SetTCS(1);
    ASSERT_TRUE(r.car->SetCarKit(Kit::DriftKit));
    EXPECT_FLOAT_EQ(r.car->Steer.ABS, 0);
    EXPECT_FLOAT_EQ(r.car->Steer.TCS, 0);
    r.car->EnableTurbo(true);
    ASSERT_TRUE(r.car->SetCarKit(Kit::RacingKit));
    EXPECT_TRUE(r.car->Engine.EnableTurbo);
    EXPECT_FLOAT_EQ(r.car->Steer.ABS, 1);
    EXPECT_FLOAT_EQ(r.car->Steer.TCS, 1);
    ASSERT_TRUE(r.car->SetCarKit(Kit::DefaultKit));
    EXPECT_TRUE(r.car->Engine.EnableTurbo);
    EXPECT_FLOAT_EQ(r.car->Steer.ABS, 1);
}

TEST_F(KitTest, KitChangeEventAndDriftSteer) {
    Rig r = Setup(Record());
    int changes = 0;
    r.car->OnEngineKitChangeAction.Add(&changes, [&] { ++changes; });
    ASSERT_TRUE(r.car->SetCarKit(Kit::DriftKit));
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(r.car->Steer.MaxSteerAngle, 30, 1e-4f);
    EXPECT_NEAR(r.car->Steer.HelpDriftIntensity, 0.4f, 1e-6f);
    EXPECT_EQ(r.car->Steer._kit, Kit::DriftKit);
    // The car's own torque figure is half of the kit engine's 480, so 240.
    EXPECT_NEAR(r.car->MaxMotorTorque, 480.0f / 2, 1e-3f);
}

TEST_F(KitTest, InvalidKitChangesNothing) {
    Rig r = Setup(Record());
    // Starting from the racing kit makes a silent fallback visible: a reset to default would drop
    // the torque from 390 to 300 and change the gear list.
    ASSERT_TRUE(r.car->SetCarKit(Kit::RacingKit));
    float torque = r.car->Engine.MaxMotorTorque;
    auto ratios = r.car->AllGearsRatio;
    int errors = 0;
    int id = Debug::AddListener([&](LogType t, const std::string& m) {
        if (t == LogType::Error) {
            ++errors;
            EXPECT_NE(m.find("kit"), std::string::npos);
        }
    });
    // Four values through four setters make 16 calls and 16 errors, so SetCarKit must not add
    // further errors by passing a bad kit on to the part setters.
    for (Kit k : {Kit::None, Kit::ABS, Kit::Turbo, (Kit)42}) {
        EXPECT_FALSE(r.car->SetCarKit(k));
        EXPECT_FALSE(r.car->SetEngine(k));
        EXPECT_FALSE(r.car->SetGearbox(k));
        EXPECT_FALSE(r.car->SetSteer(k));
    }
    // The listener holds references to locals of this test, so it is removed before they go out of
    // scope.
    Debug::RemoveListener(id);
    EXPECT_EQ(errors, 16);
    EXPECT_FLOAT_EQ(r.car->Engine.MaxMotorTorque, torque);
    EXPECT_EQ(r.car->AllGearsRatio, ratios);
}

TEST_F(KitTest, CurvesAreCopiedPerCar) {
    Rig a = Setup(Record());
    CarData other = Record();
    other.maxRPM = 5000;
    Rig b = MakeRig(true, true);
    b.car->Engine.MotorTorqueFromRpmCurve = AnimationCurve{{0.0f, 0.9f}, {1.0f, 0.4f}};
    ApplyCarRecord(*b.car, other);
    EXPECT_EQ(a.car->_defaultEngine.MotorTorqueFromRpmCurve.length(), 3);
    EXPECT_EQ(b.car->_driftKitEngine.MotorTorqueFromRpmCurve.length(), 2);
    // The peak key at 0.5 moves to 0.5 * 7000 / 1000 = 3.5, where car a must still read 1.0 after
    // car b was set up with another curve.
    EXPECT_NEAR(a.car->_driftKitEngine.MotorTorqueFromRpmCurve.Evaluate(3.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(b.car->_racingKitEngine.MotorTorqueFromRpmCurve.keys()[1].time, 5.0f * 1.1f, 1e-4f);  // racing at half strength
    // Editing one copy leaves the others.
    a.car->_racingKitEngine.MotorTorqueFromRpmCurve.SetKeys({{0, 0}});
    EXPECT_EQ(a.car->_defaultEngine.MotorTorqueFromRpmCurve.length(), 3);
}

TEST_F(KitTest, ZeroSteerAngleIsMendedOnSetUp) {
    Rig r = MakeRig(true, true);
    // Zeroed before the record is applied, so both the live steering and the drift copy must come
    // out with a usable angle.
    r.car->Steer.MaxSteerAngle = 0;
    ApplyCarRecord(*r.car, Record());
    EXPECT_GT(r.car->Steer.MaxSteerAngle, 0);
    EXPECT_GT(r.car->_driftKitSteer.MaxSteerAngle, 0);
}

// ---------------------------------------------------------------- companions

class PartsTest : public VehicleTest {};

TEST_F(PartsTest, DownForceGrowsWithSpeedUpToMaxSpeed) {
    struct Case {
        float speed, force;
    };
    // Force rises by 10 per m/s up to 100 m/s, then holds: 50 gives 500, and 150 still gives 1000.
    for (const Case& c : {Case{0, 0}, Case{50, 500}, Case{100, 1000}, Case{150, 1000}}) {
        Runtime::Reset();
        Rig r = MakeRig(false, false);
        auto* aero = r.root->AddComponent<AerodynamicForce>();
        Steps(1);
        r.car->RB()->SetVelocity({0, 0, c.speed});
        // Stepping the vehicle directly computes the force from the velocity just set, without a
        // whole physics step in between.
        r.car->VehicleStep();
        Vector3 f = aero->CurrentForce();
        EXPECT_NEAR(f.y, -c.force, 1e-2f) << c.speed;
        EXPECT_NEAR(f.x, 0, 1e-3f);
    }
}

TEST_F(PartsTest, MissingVehicleOrBodyRemovesTheComponent) {
    int errors = 0;
    int id = Debug::AddListener([&](LogType t, const std::string&) { errors += t == LogType::Error; });
    GameObject* go = CreateGameObject("Loose");
    go->AddComponent<AerodynamicForce>();
    go->AddComponent<SetCOMRB>();
    // Neither component finds a vehicle or body on this object, so each logs one error and removes
    // itself.
    Steps(2);
    Debug::RemoveListener(id);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(go->GetComponent<AerodynamicForce>(), nullptr);
    EXPECT_EQ(go->GetComponent<SetCOMRB>(), nullptr);
}

TEST_F(PartsTest, TrailerCouplesAndParksWithItsLegDown) {
    GameObject* ground = CreateGameObject("Ground");
    // The box is 1 high, so centring it at -0.5 puts the road surface at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    CarData d;
    auto* car = CreateDrivableCar(d, {0, 0.65f, 0}, Quaternion::identity());
    auto* trailer = CreateTrailer({0, 0.65f, -4.65f}, Quaternion::identity());
    Step(1.0f);
    int events = 0;
    car->OnConnectTrailer.Add(&events, [&] { ++events; });
    car->TryConnectDisconnectTrailer();  // nothing near
    EXPECT_EQ(events, 0);
    car->NearestTrailer = trailer;
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(car->ConnectedTrailer.get(), trailer);
    ASSERT_NE(trailer->ConfigurableJoint.get(), nullptr);
    Step(1.0f);
    // The joint's slack is drawn in over time, so the limit is read only after a second of
    // stepping.
    EXPECT_NEAR(trailer->ConfigurableJoint->linearLimit.limit, 0, 0.01f);
    Transform* leg = trailer->TrailerSupportObject->transform();
    EXPECT_NEAR(leg->localPosition().y, trailer->ConnectedSupportPosition.y, 1e-4f);
    // Uncouple at a standstill: full brake, the leg goes down at 1 m/s.
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(car->ConnectedTrailer.get(), nullptr);
    Steps(5);
    EXPECT_EQ(trailer->ConfigurableJoint.get(), nullptr);
    // Lowering is measured from the raised position. The tolerance leaves room for a small
    // difference in when the leg starts to move.
    float travelled = trailer->ConnectedSupportPosition.y - leg->localPosition().y;
    EXPECT_NEAR(travelled, 5 * Time::fixedDeltaTime, 0.021f);
    Step(1.0f);
    EXPECT_NEAR(leg->localPosition().y, trailer->DisconnectedSupportPosition.y, 1e-4f);
    for (auto& w : trailer->Wheels) {
        // Full brake asked for; the collider eases toward it.
        Wheel* wheel = static_cast<WheelDriveLink*>(w.get())->wheel.get();
        ASSERT_NE(wheel, nullptr);
        EXPECT_FLOAT_EQ(wheel->CurrentBrakeTorque, wheel->MaxBrakeTorque);
        EXPECT_GT(wheel->WheelCollider()->brakeTorque, 0.8f * wheel->MaxBrakeTorque);
    }
}

TEST_F(PartsTest, BikeCrashesRollingBackAndResetClearsIt) {
    GameObject* ground = CreateGameObject("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    auto* bike = CreateBike({0, 0.65f, 0}, Quaternion::identity());
    int crashes = 0;
    bike->OnCrashAction.Add(&crashes, [&] { ++crashes; });
    Step(1.0f);
    EXPECT_FALSE(bike->InCrash);
    EXPECT_TRUE(bike->VehicleIsGrounded());
    // Rolling backwards at 4 m/s is what brings on the crash. The count must stay at one over both
    // steps, although the bike remains crashed.
    bike->RB()->SetVelocity({0, 0, -4});
    Steps(2);
    EXPECT_TRUE(bike->InCrash);
    EXPECT_EQ(crashes, 1);
    EXPECT_TRUE(bike->BlockControl);
    bike->ResetVehicle();
    EXPECT_FALSE(bike->InCrash);
    EXPECT_FALSE(bike->BlockControl);
}

}  // namespace
}  // namespace vehicle_test
