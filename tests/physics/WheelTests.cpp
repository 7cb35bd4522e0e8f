/*
 * Puts a four-wheeled car on flat ground, a slope, a bump and a triangle mesh, and checks
 * suspension, tyre slip, wheel speed and long-run stability. SetUp builds the ground and the car
 * for each test; the tests command it through Drive, Brake and Steer, step the world, and read the
 * wheels and the body. Wheel state such as grounding and slip is read after a step, so a change to
 * a wheel is followed by Step or Steps before it is checked. Tests that need other ground reset
 * the runtime and build a new car, since the old pointers belong to the cleared world.
 */
#include "tests/physics/PhysicsFixture.h"

#include <algorithm>

namespace physics_test {
namespace {

class WheelTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Large enough that the long drives at speed do not run off the edge.
        Ground(4000.0f);
        // Starts 5 cm above its resting height, so the springs have to settle; tests that need a
        // calm car step first.
        car = MakeCar({0, TestCar::RestHeight() + 0.05f, 0});
    }
    TestCar car;
};

// The five numbers put the peak of 1.0 at slip 0.4 and the tail of 0.5 at slip 0.8, scaled by a
// stiffness of 1.
TEST_F(WheelTest, FrictionCurveShape) {
    WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    EXPECT_EQ(c.Evaluate(0), 0.0f);
    EXPECT_NEAR(c.Evaluate(0.4f), 1.0f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.8f), 0.5f, 1e-6f);
    // Past the asymptote the curve stays flat instead of falling on towards zero.
    EXPECT_NEAR(c.Evaluate(3.0f), 0.5f, 1e-6f);
    // The curve works on the size of the slip; the caller has to supply the direction.
    EXPECT_NEAR(c.Evaluate(-0.4f), 1.0f, 1e-6f);
    // A straight line from zero to the peak would give exactly 0.5 here, so the rise has to bulge
    // above it.
    EXPECT_GT(c.Evaluate(0.2f), 0.5f);
    EXPECT_LT(c.Evaluate(0.6f), 1.0f);
    EXPECT_GT(c.Evaluate(0.6f), 0.5f);
}

TEST_F(WheelTest, SettlesAtTheSuspensionTarget) {
    Step(3.0f);
    for (auto* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        // An even split of 1200 kg is 300 per wheel. The wide tolerance leaves room for a centre
        // of mass that is not midway between the axles; the sum below is held much tighter.
        EXPECT_NEAR(w->sprungMass(), 300.0f, 40.0f);
        EXPECT_NEAR(w->compression(), TestCar::kTravel * 0.5f, 0.01f) << w->gameObject()->name;
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(hit.collider, GameObject::Find("Ground")->GetComponent<Collider>());
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, TestCar::kRadius, 0.01f);  // the tyre touches the ground
    }
    float total = 0;
    for (auto* w : car.wheels) total += w->sprungMass();
    EXPECT_NEAR(total, 1200.0f, 1.0f);
    EXPECT_NEAR(car.root->transform()->position().y, TestCar::RestHeight(), 0.01f);
    EXPECT_LT(car.rb->velocity().magnitude(), 0.01f);
}

TEST_F(WheelTest, ParkedCarDoesNotCreep) {
    Step(2.0f);
    Vector3 start = car.root->transform()->position();
    Step(20.0f);
    Vector3 end = car.root->transform()->position();
    // Only drift in the ground plane counts, so leftover spring movement along y cannot fail the
    // test.
    EXPECT_LT(Vector2(end.x - start.x, end.z - start.z).magnitude(), 0.01f);
}

TEST_F(WheelTest, BrakedCarHoldsOnASlope) {
    Runtime::Reset();
    float slope = 8.0f;  // degrees, rising towards +z
    StaticBox("Slope", {0, -0.5f, 0}, {400, 1, 400}, Quaternion::Euler(-slope, 0, 0));
    car = MakeCar({0, TestCar::RestHeight() + 0.1f, 0}, Quaternion::Euler(-slope, 0, 0));
    car.Brake(1500.0f);
    // Lets the car drop the last 10 cm and the springs settle before the reference position is
    // taken.
    Step(2.0f);
    Vector3 start = car.root->transform()->position();
    Step(10.0f);
    EXPECT_LT(Vector3::Distance(car.root->transform()->position(), start), 0.02f);
    car.Brake(0.0f);
    Step(3.0f);
    EXPECT_LT(car.root->transform()->position().z, start.z - 1.0f);  // rolls back down once released
}

TEST_F(WheelTest, AcceleratesWithRpmFollowingSpeed) {
    Step(1.0f);
    car.Drive(400.0f);
    Step(6.0f);
    float speed = car.ForwardSpeed();
    // 800 N·m over 0.34 m and 1200 kg is about 1.96 m/s², so six seconds give some 11.8 m/s before
    // losses.
    EXPECT_GT(speed, 8.0f);
    EXPECT_LT(speed, 14.0f);  // about 2 m/s² from 2 × 400 N·m on 0.34 m wheels
    for (auto* w : car.wheels) {
        // Turns revolutions per minute into the speed of the tyre's rim, to compare with the road
        // speed: 11.8 m/s on a 0.34 m wheel is about 331 rpm.
        float rim = w->rpm() * 2.0f * Mathf::PI / 60.0f * w->radius;
        // Driven wheels run a little ahead of the road; free wheels roll with it.
        float slack = w->motorTorque > 0 ? 0.15f : 0.02f;
        EXPECT_GE(rim, speed * 0.99f) << w->gameObject()->name;
        EXPECT_NEAR(rim, speed, slack * speed) << w->gameObject()->name;
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
    }
    WheelHit rear;
    // Wheel 2 is one of the driven pair; an undriven wheel would show almost no slip.
    car.wheels[2]->GetGroundHit(rear);
    EXPECT_LT(rear.forwardSlip, 0.0f);  // driving slip is negative
    EXPECT_GT(rear.forwardSlip, -0.15f);
    EXPECT_NEAR(car.root->transform()->position().x, 0.0f, 0.05f);  // straight ahead
}

TEST_F(WheelTest, ReversingTurnsTheWheelsBackwards) {
    Step(1.0f);
    car.Drive(-300.0f);
    Step(3.0f);
    EXPECT_LT(car.ForwardSpeed(), -2.0f);
    for (auto* w : car.wheels) EXPECT_LT(w->rpm(), 0.0f) << w->gameObject()->name;
}

TEST_F(WheelTest, DisabledWheelIsNotGrounded) {
    Step(1.0f);
    EXPECT_TRUE(car.wheels[0]->isGrounded());
    car.wheels[0]->SetEnabled(false);
    // Grounding is refreshed by the step, so both the disabling and the enabling need one before
    // the wheel is read.
    Steps(1);
    EXPECT_FALSE(car.wheels[0]->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(car.wheels[0]->GetGroundHit(hit));
    car.wheels[0]->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(car.wheels[0]->isGrounded());
}

TEST_F(WheelTest, WheelSpinsUpInTheAirAndStopsUnderBrake) {
    // A kinematic body hangs in the air without falling, which leaves the wheels free to spin.
    car.rb->SetIsKinematic(true);
    car.root->transform()->SetPosition({0, 3, 0});
    car.Drive(100.0f);
    Step(0.5f);
    EXPECT_FALSE(car.wheels[2]->isGrounded());
    // Free wheel: 100 N·m on 0.5 × 20 × 0.34² kg·m².
    float inertia = 0.5f * 20.0f * TestCar::kRadius * TestCar::kRadius;
    // Close to torque / inertia × time; the bearing damping takes a little.
    float undamped = 100.0f / inertia * 0.5f * 60.0f / (2 * Mathf::PI);
    // The inertia is 1.156 kg·m², so 100 N·m for 0.5 s gives about 43 rad/s or 413 rpm without
    // damping.
    EXPECT_LT(car.wheels[2]->rpm(), undamped);
    EXPECT_GT(car.wheels[2]->rpm(), 0.9f * undamped);
    EXPECT_EQ(car.wheels[0]->rpm(), 0.0f);  // undriven
    car.Drive(0.0f);
    car.Brake(500.0f);
    // The brake removes 500 N·m × 0.1 s = 50 N·m·s, just what the drive put in over half a second.
    // Damping has already taken some of that, so five steps are enough.
    Steps(5);
    // Exactly zero: the brake must stop the wheel and not drive it backwards past standstill.
    EXPECT_EQ(car.wheels[2]->rpm(), 0.0f);
    Vector3 pos;
    Quaternion rot;
    car.wheels[2]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 3 + TestCar::kWheelY - TestCar::kTravel, 1e-3f);  // hangs fully extended
}

TEST_F(WheelTest, LocksUnderAHardBrake) {
    Step(1.0f);
    car.Drive(600.0f);
    // Capped at 1000 steps, or 20 s, so a car that cannot reach the speed fails the assert below
    // instead of looping for ever.
    for (int i = 0; i < 1000 && car.ForwardSpeed() < 20.0f; ++i) Steps(1);
    ASSERT_GE(car.ForwardSpeed(), 20.0f);
    car.Drive(0.0f);
    car.Brake(5000.0f);
    Step(0.3f);
    for (auto* w : car.wheels) {
        EXPECT_EQ(w->rpm(), 0.0f) << w->gameObject()->name;
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // Braking slip is positive, the opposite sign to driving slip. A locked wheel lies beyond
        // the asymptote, up to 1 for a tyre that does not turn at all.
        EXPECT_GT(hit.forwardSlip, w->forwardFriction.asymptoteSlip);
        EXPECT_LE(hit.forwardSlip, 1.0f);
    }
    float before = car.ForwardSpeed();
    Step(1.0f);
    // Sliding on the asymptote: about half of g.
    EXPECT_NEAR(before - car.ForwardSpeed(), 0.5f * 9.81f, 1.0f);
    // Around 13 m/s remain at this point, which 4.9 m/s² uses up in under three seconds.
    Step(5.0f);
    EXPECT_LT(car.rb->velocity().magnitude(), 0.05f);
}

TEST_F(WheelTest, HardSteeringAtSpeedBuildsSideSlip) {
    Step(1.0f);
    car.Drive(600.0f);
    for (int i = 0; i < 1000 && car.ForwardSpeed() < 20.0f; ++i) Steps(1);
    ASSERT_GE(car.ForwardSpeed(), 20.0f);
    car.Drive(0.0f);
    car.Steer(30.0f);
    // Keeps the peak over one second, because the slip rises and falls while the car turns in; the
    // absolute value makes the side irrelevant.
    float front = 0, rear = 0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        WheelHit hit;
        if (car.wheels[0]->GetGroundHit(hit)) front = std::max(front, std::fabs(hit.sidewaysSlip));
        if (car.wheels[2]->GetGroundHit(hit)) rear = std::max(rear, std::fabs(hit.sidewaysSlip));
    }
    // Past the extremum the front tyres really slide, whereas the rear ones only have to show that
    // they follow the turn.
    EXPECT_GT(front, car.wheels[0]->sidewaysFriction.extremumSlip);
    EXPECT_GT(rear, 0.02f);
    EXPECT_GT(car.rb->angularVelocity().y, 0.15f);  // turning right
    EXPECT_GT(car.root->transform()->position().x, 0.5f);
}

TEST_F(WheelTest, LocalPoseTiltsTheSuspensionAxis) {
    // A cambered wheel carries the car along its own tilted axis.
    auto* w = car.wheels[0];
    // Rolling the mount by -5 degrees swings its downward direction towards -x, which is outwards
    // for this left wheel.
    w->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -5));
    w->transform()->SetLocalPosition({-0.9f, TestCar::kWheelY, 1.35f});  // wider track
    Step(2.0f);
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.x, car.root->transform()->TransformPoint({-0.9f, 0, 0}).x -
                           std::sin(5.0f * Mathf::Deg2Rad) * (TestCar::kTravel - w->compression() - TestCar::kWheelY),
                0.05f);
    Vector3 axle = rot * Vector3::right();
    // The axle is the wheel's own x axis; it must lean by the mount's 5 degrees against the body,
    // whatever the body's own tilt.
    EXPECT_NEAR(Vector3::Angle(axle, car.root->transform()->right()), 5.0f, 0.5f);
    EXPECT_TRUE(w->isGrounded());
}

TEST_F(WheelTest, TenMinuteDriveStaysSane) {
    StaticBox("Bump", {0, 0.06f, 30}, {6, 0.12f, 1.5f});
    // At 0.02 s per step this is 30000 steps.
    int steps = (int)(600.0f / Time::fixedDeltaTime);
    float minClearance = 1e9f;
    float maxSpeed = 0;
    int airborne = 0;
    for (int i = 0; i < steps; ++i) {
        float t = i * Time::fixedDeltaTime;
        float phase = std::fmod(t, 60.0f);
        float speed = car.ForwardSpeed();
        // One minute of pedal work: full to 20 s, half to 30 s, nothing to 45 s, then reverse. The
        // brake below covers 30 to 34 s and so never works against the throttle.
        float throttle = phase < 20.0f ? 1.0f : (phase < 30.0f ? 0.5f : (phase > 45.0f ? -0.5f : 0.0f));
        // Cuts the drive above 18 m/s, which is what keeps the top speed under the limit of 25
        // checked at the end.
        if (speed > 18.0f) throttle = 0;
        car.Drive(throttle * 500.0f);
        car.Brake(phase >= 30.0f && phase < 34.0f ? 3000.0f : 0.0f);
        // The straight start uses t and not phase, so it happens once: the car runs straight over
        // the bump at z = 30 before the turns begin.
        float steer = t < 8.0f ? 0.0f : (phase < 20.0f ? 15.0f : (phase < 40.0f ? -25.0f : 10.0f));
        car.Steer(steer);
        Steps(1);
        Vector3 p = car.root->transform()->position();
        // An assert, not an expect: a bad number would spread to the following steps and bury the
        // first failing time.
        ASSERT_TRUE(Finite(p) && Finite(car.rb->velocity()) && Finite(car.rb->angularVelocity())) << "t=" << t;
        for (auto* w : car.wheels) ASSERT_TRUE(std::isfinite(w->rpm())) << "t=" << t;
        // The lowest corner of the body box.
        float low = 1e9f;
        for (int c = 0; c < 8; ++c) {
            // The three low bits of c pick the signs of x, y and z, so 0 to 7 visits the eight
            // corners; c = 5 gives (0.9, -0.25, 2.1).
            Vector3 corner((c & 1) ? 0.9f : -0.9f, (c & 2) ? 0.25f : -0.25f, (c & 4) ? 2.1f : -2.1f);
            low = std::min(low, car.root->transform()->TransformPoint(corner).y);
        }
        minClearance = std::min(minClearance, low);
        maxSpeed = std::max(maxSpeed, car.rb->velocity().magnitude());
        bool anyGrounded = false;
        for (auto* w : car.wheels) anyGrounded |= w->isGrounded();
        // Counts steps with no wheel on the ground; the limit of 50 allows one second in ten
        // minutes.
        if (!anyGrounded) ++airborne;
    }
    EXPECT_GT(minClearance, -0.02f);
    EXPECT_GT(maxSpeed, 10.0f);
    EXPECT_LT(maxSpeed, 25.0f);
    EXPECT_LT(airborne, 50);
    EXPECT_GT(car.root->transform()->up().y, 0.9f);  // still on its wheels
}

TEST_F(WheelTest, DrivesOverATriangleMesh) {
    // Removes the flat ground made in SetUp, so the wheels have nothing but the mesh to stand on.
    Runtime::Reset();
    // A 40 m square of gently waved ground, two triangles per 2 m cell.
    auto mesh = std::make_shared<CollisionMesh>();
    const int n = 20;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            // 21 × 21 vertices, 2 m apart, from -20 to 20, with x following i and z following j.
            float x = -20.0f + 2.0f * i, z = -20.0f + 2.0f * j;
            mesh->vertices.push_back({x, 0.05f * std::sin(x) * std::cos(z), z});
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            int a = i * (n + 1) + j;
            // Each row holds n + 1 = 21 vertices, so the first cell gives the triangles 0, 1, 21
            // and 21, 1, 22. Keep the order of the indices, since it sets which side faces up.
            mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, a + n + 1, a + n + 1, a + 1, a + n + 2});
        }
    CreateGameObject("Field")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    car = MakeCar({0, TestCar::RestHeight() + 0.1f, -10});
    Step(1.0f);
    for (auto* w : car.wheels) EXPECT_TRUE(w->isGrounded());
    // The waves reach 5 cm up and down, so the usual 1 cm tolerance would be too tight here.
    EXPECT_NEAR(car.root->transform()->position().y, TestCar::RestHeight(), 0.06f);
    car.Drive(300.0f);
    Step(3.0f);
    EXPECT_GT(car.ForwardSpeed(), 3.0f);
    EXPECT_GT(car.root->transform()->position().y, TestCar::RestHeight() - 0.1f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Field");
}

TEST_F(WheelTest, WheelsIgnoreTheirOwnCarAndTriggers) {
    // A trigger under the car and the car's own body must not hold the wheels up.
    GameObject* zone = StaticBox("Zone", {0, 0.2f, 0}, {10, 0.4f, 10});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    // A child of the car, wide enough to lie under the wheels.
    GameObject* skirt = CreateGameObject("Skirt", car.root->transform());
    skirt->transform()->SetLocalPosition({0, -0.4f, 0});
    skirt->AddComponent<BoxCollider>()->SetSize({2.0f, 0.05f, 4.0f});
    skirt->GetComponent<Collider>()->SetIsTrigger(true);
    Step(2.0f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
}

}  // namespace
}  // namespace physics_test
