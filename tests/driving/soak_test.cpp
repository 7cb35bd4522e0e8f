/*
 * Drives a physics car over the generated town ground and checks the long-run behaviour: finite
 * state, repeatable motion, no damage from ordinary driving, and grip that depends on the surface.
 * Soak holds the random drive shared by two tests; it rebuilds the world and the random sequence
 * at its start, then applies one set of inputs per second of simulated time and records the pose.
 * The other tests build the ground themselves and steer directly or just inspect it.
 */
#include <cstring>
#include <set>

#include "DrivingFixture.h"
#include "scenes/SceneKit.h"

namespace driving_test {

namespace {
constexpr float kWall = 60.0f;  // m, half size of the walled test area

// Builds two walls across x (i = 0, 1) and two across z (i = 2, 3), with s choosing the side. The
// centres sit at 60.5 m and the boxes are 1 m thick, so the inner faces lie exactly at kWall. A
// length of 122 m closes the corners.
void Walls() {
    for (int i = 0; i < 4; ++i) {
        float s = i % 2 ? 1.0f : -1.0f;
        Vector3 pos = i < 2 ? Vector3(s * (kWall + 0.5f), 1.5f, 0) : Vector3(0, 1.5f, s * (kWall + 0.5f));
        Vector3 size = i < 2 ? Vector3(1, 3, 2 * kWall + 2) : Vector3(2 * kWall + 2, 3, 1);
        StaticBox("Wall", pos, size);
    }
}

struct Inputs {
    float throttle = 0, steer = 0, brake = 0;
    bool hand = false;
};

// Throttle is a fraction of 900 torque units, so the random range of -0.6 to 1 gives -540 to 900.
void Apply(GameCar& car, const Inputs& in) {
    for (VQ::Wheel* w : car.wheels) {
        w->SetMotorTorque(in.throttle * 900.0f);
        w->SetSteerAngle(in.steer);
        w->SetBrakeTorque(in.brake);
        if (in.hand) w->SetHandBrake(true);
    }
}

// Drives a car with random inputs over the town's surfaces; returns the
// car's pose after every second.
std::vector<float> Soak(float seconds, bool check) {
    // The reset and the fixed seed must both come before anything is built or drawn. Without them
    // a second call would inherit the first run's world and random position, and the bit-for-bit
    // comparison would fail.
    Runtime::Reset();
    Random::InitState(42);
    scenekit::BuildTownGround();
    Walls();
    GameCar car = MakeGameCar({0, TestCar::RestHeight() + 0.1f, 2});
    car.body.root->AddComponent<VQ::VehicleDamageController>();
    std::vector<float> poses;
    Inputs in;
    for (int second = 0; second < (int)seconds; ++second) {
        in.throttle = Random::Range(-0.6f, 1.0f);
        in.steer = Random::Range(-30.0f, 30.0f);
        in.brake = Random::value() < 0.15f ? 1.0f : 0.0f;
        in.hand = Random::value() < 0.1f;
        Apply(car, in);
        Runtime::Current().StepFrames(50, Time::fixedDeltaTime);
        Transform* t = car.body.root->transform();
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        // Seven floats per second, so a 60 second run returns 420.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        if (!check) continue;
        EXPECT_TRUE(Finite(p) && Finite(car.body.rb->velocity())) << second;
        EXPECT_GT(p.y, 0.0f) << second;  // never below the ground
        for (VQ::Wheel* w : car.wheels) {
            Vector3 wp = w->transform()->position();
            EXPECT_LT(std::fabs(wp.x), kWall) << second;
            EXPECT_LT(std::fabs(wp.z), kWall) << second;
            EXPECT_TRUE(std::isfinite(w->SlipNormalized) && std::isfinite(w->WheelTemperature)) << second;
        }
        // Stops at the first bad second, because a car that has left the valid range would fail
        // the checks again for the rest of the run.
        if (::testing::Test::HasFailure()) break;
    }
    return poses;
}
}  // namespace

using DrivingSoakTest = DrivingTest;

TEST_F(DrivingSoakTest, TenMinutesOfRandomDrivingStayFiniteAboveGroundAndInsideTheWalls) {
    Debug::SetEnabled(false);
    Soak(600.0f, true);
    // The EXPECT checks inside Soak do not leave the function, so this line is reached after a
    // failure too.
    Debug::SetEnabled(true);
}

TEST_F(DrivingSoakTest, SameInputsGiveTheSamePoseBitForBit) {
    std::vector<float> a = Soak(60.0f, false);
    std::vector<float> b = Soak(60.0f, false);
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, not values, so even 0.0 against -0.0 counts as a difference. The size check
    // above keeps memcmp within both buffers.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

TEST_F(DrivingSoakTest, DrivingOverRoadBumpsGrassAndGravelDoesNoDamage) {
    scenekit::BuildTownGround();
    GameCar car = MakeGameCar({-40, TestCar::RestHeight() + 0.1f, 2}, Quaternion::Euler(0, 90, 0));
    auto* damage = car.body.root->AddComponent<VQ::VehicleDamageController>();
    Steps(50);
    // East along the road over both bumps, then left onto the grass and
    // into the gravel yard, at about 8 m/s.
    std::set<VQ::GroundType> seen;
    int onDamage = 0;
    damage->OnDamage.Add(&onDamage, [&onDamage] { ++onDamage; });
    Transform* t = car.body.root->transform();
    // The limit of 3000 steps ends the loop if the car gets stuck; the check on z afterwards tells
    // arrival from running out of steps.
    for (int i = 0; i < 3000 && t->position().z < 24.0f; ++i) {
        float torque = car.body.ForwardSpeed() < 8.0f ? 600.0f : 0.0f;
        // Past x = 28 the car steers left until its forward z reaches 0.95, about 18 degrees short
        // of straight along z, then runs straight into the yard.
        float steer = t->position().x > 28.0f && t->forward().z < 0.95f ? -25.0f : 0.0f;
        for (VQ::Wheel* w : car.wheels) {
            w->SetMotorTorque(torque);
            w->SetSteerAngle(steer);
        }
        Steps(1);
        seen.insert(car.wheels[2]->CurrentGroundConfig()->GroundType);
    }
    EXPECT_GE(t->position().z, 24.0f);
    EXPECT_TRUE(car.vehicle->reports.empty());
    EXPECT_EQ(onDamage, 0);
    EXPECT_TRUE(seen.count(VQ::GroundType::Asphalt));
    EXPECT_TRUE(seen.count(VQ::GroundType::Ground));
    EXPECT_TRUE(seen.count(VQ::GroundType::Gravel));
}

}  // namespace driving_test

namespace driving_test {

TEST_F(DrivingSoakTest, EveryTownSurfaceIsTaggedAsGround) {
    scenekit::BuildTownGround();
    auto entities = FindObjectsOfType<VQ::ObjectGroundEntity>();
    ASSERT_GE(entities.size(), 4u);
    std::set<std::string> tags;
    for (auto* e : entities) {
        tags.insert(e->gameObject()->tag);
        EXPECT_NE(e->GetComponent<Collider>(), nullptr) << e->gameObject()->name;
    }
    // Sets are compared whole, so an extra tag fails as well as a missing one. Several entities
    // may share a tag.
    EXPECT_EQ(tags, (std::set<std::string>{"Road", "Ground", "SpeedBump"}));
}

}  // namespace driving_test

namespace driving_test {

TEST_F(DrivingSoakTest, HardLaunchSpinsTheWheelsMoreOnGravelThanOnTheRoad) {
    auto launch = [](const Vector3& at) {
        Runtime::Reset();
        scenekit::BuildTownGround();
        GameCar car = MakeGameCar({at.x, TestCar::RestHeight() + 0.1f, at.z});
        Steps(50);
        float peak = 0;
        for (int i = 0; i < 50; ++i) {
            for (VQ::Wheel* w : car.wheels) w->SetMotorTorque(2500.0f);
            Steps(1);
            // Keeps the highest slip of the 50 steps, since the wheel may regain grip before the
            // last one. Slip and stiffness are read from the same wheel.
            peak = std::max(peak, car.wheels[2]->ForwardSlipNormalized);
        }
        return std::pair{peak, car.wheels[2]->GroundStiffness};
    };
    auto [roadSlip, roadGrip] = launch({-10, 0, 2});
    auto [gravelSlip, gravelGrip] = launch({35, 0, 22});
    EXPECT_FLOAT_EQ(roadGrip, 1.0f);
    EXPECT_FLOAT_EQ(gravelGrip, 0.8f);
    EXPECT_GT(gravelSlip, roadSlip);
}

}  // namespace driving_test
