/*
 * Exercises one VQ::Wheel at a time on a complete test car: how it judges slip, sets grip and
 * brake torque on its collider, senses the ground, draws its view and breaks off. Some tests write
 * the wheel's slip or torque fields and call one method directly, so no simulation step can
 * replace the values in between. Others step the simulation and read what the wheel worked out
 * from its collider. Wheels 0 and 1 are the front pair, 2 and 3 the rear.
 */
#include "DrivingFixture.h"

namespace driving_test {
using VQ::GroundType;
using VQ::Wheel;

using WheelTest = DrivingTest;

TEST_F(WheelTest, SlipThresholdsDependOnAxle) {
    GameCar car = MakeGameCar({0, 5, 0});
    Wheel* front = car.wheels[0];
    Wheel* rear = car.wheels[2];
    float sideAsym = front->WheelCollider()->sidewaysFriction.asymptoteSlip;
    float fwdAsym = front->WheelCollider()->forwardFriction.asymptoteSlip;
    struct Case {
        Wheel* wheel;
        float share;
        bool slips;
    };
    // Slip counts from a share of the curve's asymptote slip that is higher in front. The cases
    // bracket it: between 0.65 and 0.8 for the front axle, between 0.45 and 0.55 for the rear.
    for (Case c : {Case{front, 0.8f, true}, Case{front, 0.65f, false}, Case{rear, 0.45f, false},
                   Case{rear, 0.55f, true}}) {
        c.wheel->CurrentSidewaysSlip = c.share * sideAsym;
        c.wheel->CurrentForwardSlip = c.share * fwdAsym;
        EXPECT_EQ(c.wheel->HasSideSlip(), c.slips) << c.wheel->IsFrontWheel << " " << c.share;
        EXPECT_EQ(c.wheel->HasForwardSlip(), c.slips) << c.wheel->IsFrontWheel << " " << c.share;
    }
    // The drift test scales the threshold by 1.4 on the front axle only.
    front->CurrentSidewaysSlip = 0.4f * sideAsym;
    // Both wheels get 0.4 of the asymptote slip. The front limit is 0.3 × 1.4 = 0.42, so it does
    // not count as slipping, while the rear limit stays 0.3 and is passed.
    rear->CurrentSidewaysSlip = 0.4f * sideAsym;
    EXPECT_FALSE(front->HasSideSlipF(0.3f));
    EXPECT_TRUE(rear->HasSideSlipF(0.3f));
}

// Side grip is ground stiffness times a factor that is 1 up to a normalized forward slip of 1,
// then drops: 0.65 at 1.5 gives 0.65 × 0.8 = 0.52, and at 3 it is down to 0.3. Forward grip keeps
// the plain ground value.
TEST_F(WheelTest, SideGripFollowsForwardSlip) {
    GameCar car = MakeGameCar({0, 5, 0});
    Wheel* w = car.wheels[2];
    w->GroundStiffness = 0.8f;
    for (auto [slip, factor] : {std::pair{1.5f, 0.65f}, {0.5f, 1.0f}, {3.0f, 0.3f}, {1.0f, 1.0f}}) {
        w->ForwardSlipNormalized = slip;
        w->ApplyStiffness();
        EXPECT_NEAR(w->WheelCollider()->sidewaysFriction.stiffness, factor * 0.8f, 1e-6f) << slip;
        EXPECT_FLOAT_EQ(w->WheelCollider()->forwardFriction.stiffness, 0.8f);
    }
}

TEST_F(WheelTest, BrakeAppliesWithEasingAndReleasesAtOnce) {
    GameCar car = MakeGameCar({0, 5, 0});
    Wheel* w = car.wheels[0];
    w->MaxBrakeTorque = 2000;
    w->SetBrakeTorque(1.0f);
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        // Recorded before each ApplyBrake, so the first entry is the untouched collider. Each call
        // closes 4% of the gap to 2000 at 0.02 s: 80, then 80 + 1920 × 0.04 = 156.8.
        seen.push_back(w->WheelCollider()->brakeTorque);
        w->ApplyBrake(0.02f);
    }
    EXPECT_FLOAT_EQ(seen[0], 0);
    EXPECT_FLOAT_EQ(seen[1], 80);
    EXPECT_FLOAT_EQ(seen[2], 156.8f);
    w->SetBrakeTorque(0.0f);
    // Releasing skips the easing, so a single call must bring the collider to exactly 0.
    w->ApplyBrake(0.02f);
    EXPECT_EQ(w->WheelCollider()->brakeTorque, 0);

    // The hand brake acts only on hand-brake wheels.
    w->SetHandBrake(true);
    EXPECT_EQ(w->CurrentBrakeTorque, 0);
    car.wheels[2]->SetHandBrake(true);
    EXPECT_EQ(car.wheels[2]->CurrentBrakeTorque, car.wheels[2]->MaxBrakeTorque);
}

TEST_F(WheelTest, OffRoadBumpsGrowWithSpeedAndNeverOnAsphalt) {
    GameCar car = MakeGameCar({0, 5, 0});
    Wheel* w = car.wheels[1];
    car.body.rb->SetUseGravity(false);
    float spring = w->WheelCollider()->suspensionSpring.spring;
    float base = w->OffRoadSuspensionForce;
    Steps(1);
    struct Case {
        GroundType ground;
        float speed;  // m/s
        float lo, hi; // share of spring × base
    };
    // The force lies between 1 and 2 times spring × base at 10 m/s, half of that at 5 m/s, and no
    // higher at 30 m/s. Standing still or on asphalt it is 0.
    for (Case c : {Case{GroundType::Asphalt, 20, 0, 0}, Case{GroundType::Gravel, 0, 0, 0},
                   Case{GroundType::Gravel, 5, 0.5f, 1.0f}, Case{GroundType::Ground, 10, 1, 2},
                   Case{GroundType::Sand, 30, 1, 2}}) {
        // No step may run between this and the force calls, because stepping a car in the air puts
        // the default ground back.
        w->SetCurrentGroundConfig(VQ::GroundDetection::GetGroundConfig(c.ground));
        car.body.rb->SetVelocity({0, 0, c.speed});
        // The force may vary from call to call within its band, so several calls are checked
        // against both ends.
        for (int i = 0; i < 20; ++i) {
            float f = w->ApplyOffRoadForce();
            EXPECT_GE(f, c.lo * spring * base - 1e-3f) << (int)c.ground << " " << c.speed;
            EXPECT_LE(f, c.hi * spring * base + 1e-3f) << (int)c.ground << " " << c.speed;
        }
    }
}

TEST_F(WheelTest, GroundUnderTheWheelSetsItsGrip) {
    VQ::GroundDetection::CreateDefault();
    GameObject* gravel = StaticBox("Gravel", {0, -0.5f, 0}, {50, 1, 50});
    gravel->tag = "Ground";
    gravel->AddComponent<VQ::ObjectGroundEntity>()->GroundType = GroundType::Gravel;
    // Starting 0.05 above the rest height lets the suspension settle within the second that
    // follows.
    GameCar car = MakeGameCar({0, TestCar::RestHeight() + 0.05f, 0});
    Step(1.0f);
    for (Wheel* w : car.wheels) {
        EXPECT_TRUE(w->IsGrounded());
        EXPECT_EQ(w->CurrentGroundConfig()->GroundType, GroundType::Gravel);
        EXPECT_FLOAT_EQ(w->GroundStiffness, 0.8f);
        EXPECT_GT(w->SuspensionPos, 0.0f);
        EXPECT_LT(w->SuspensionPos, 1.0f);
    }
    // A dead wheel is never grounded, even on the ground.
    car.wheels[0]->Health = 0;
    // The collider still reports contact, so it is the wheel's own health check that makes
    // IsGrounded false.
    EXPECT_TRUE(car.wheels[0]->WheelCollider()->isGrounded());
    EXPECT_FALSE(car.wheels[0]->IsGrounded());
}

TEST_F(WheelTest, InTheAirAllSlipsAreZeroAndTheGroundIsTheDefault) {
    GameCar car = MakeGameCar({0, 20, 0});
    Wheel* w = car.wheels[3];
    // Stale slips and a sand ground are planted first; otherwise zeros and the default ground
    // would prove nothing, as a new wheel might have them already.
    w->CurrentForwardSlip = w->SlipNormalized = 3;
    w->SetCurrentGroundConfig(VQ::GroundDetection::GetGroundConfig(GroundType::Sand));
    Steps(2);
    EXPECT_FALSE(w->IsGrounded());
    EXPECT_EQ(w->CurrentForwardSlip, 0);
    EXPECT_EQ(w->SlipNormalized, 0);
    EXPECT_EQ(w->SuspensionPos, 0);
    EXPECT_EQ(w->CurrentGroundConfig(), w->DefaultGroundConfig());
}

TEST_F(WheelTest, ScriptedSpinIsKeptForOneDrawing) {
    GameCar car = MakeGameCar({0, 5, 0});
    Wheel* w = car.wheels[0];
    Transform* view = w->WheelView.get();
    Quaternion scripted = Quaternion::AngleAxis(33, Vector3::right());
    view->SetLocalRotation(scripted);
    w->_isAnimationPlaying = true;
    // An angle other than the scripted 33 degrees makes an ordinary drawing visible: had the flag
    // been ignored, the view would have turned away from the scripted rotation.
    w->CurrentRotateAngle = 90;
    Steps(1);  // late-frame drawing keeps the spin and clears the flag
    EXPECT_FALSE(w->_isAnimationPlaying);
    EXPECT_EQ(view->localRotation(), scripted);
    Steps(1);
    EXPECT_NE(view->localRotation(), scripted);

    // Not visible: nothing drawn.
    car.vehicle->visible = false;
    view->SetLocalRotation(scripted);
    Steps(1);
    EXPECT_EQ(view->localRotation(), scripted);
}

TEST_F(WheelTest, DeathDropsTheWheelAndRestoreBringsItBack) {
    GameCar car = MakeGameCar({0, TestCar::RestHeight() + 0.05f, 0});
    Ground();
    Wheel* w = car.wheels[0];
    Transform* view = w->WheelView.get();
    Transform* rim = view->children()[0];
    // Kept before any damage, as the restored rim must match this rotation exactly, not just
    // nearly.
    Quaternion rim0 = rim->localRotation();
    w->SetDamage(50);  // bent rim: half of 5 degrees
    EXPECT_NEAR(Quaternion::Angle(rim0, rim->localRotation()), 2.5f, 1e-3f);
    // Together with the first 50 this exceeds the full health of 100, so the wheel dies: component
    // and collider go off, and the view is detached and gets its own Rigidbody to fall with.
    w->SetDamage(60);
    EXPECT_FALSE(w->enabled());
    EXPECT_FALSE(w->WheelCollider()->enabled());
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_NE(view->gameObject()->GetComponent<Rigidbody>(), nullptr);
    Steps(2);
    EXPECT_FALSE(w->IsGrounded());

    // Restoring must undo each part of the death, including the view's parent. The same view and
    // rim pointers are used afterwards, so the original objects have to come back rather than
    // copies.
    w->RestoreObject();
    EXPECT_TRUE(w->enabled());
    EXPECT_TRUE(w->WheelCollider()->enabled());
    EXPECT_EQ(view->parent(), w->transform());
    EXPECT_EQ(rim->localRotation(), rim0);
    EXPECT_FLOAT_EQ(w->Health, 100);
    Steps(20);
    EXPECT_TRUE(w->IsGrounded());
}

TEST_F(WheelTest, WheelWithoutCarRemovesItself) {
    LogCapture log;
    GameObject* go = CreateGameObject("Loose wheel");
    go->AddComponent<WheelCollider>();
    go->AddComponent<Wheel>();
    // The wheel looks for its car once the simulation runs. It then removes just its own
    // component; the object stays, which is why it can still be queried below.
    Steps(1);
    EXPECT_TRUE(log.ContainsExact("[Wheel] Parents without CarController"));
    EXPECT_EQ(go->GetComponent<Wheel>(), nullptr);
}

}  // namespace driving_test
