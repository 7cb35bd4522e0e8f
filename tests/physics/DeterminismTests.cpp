/*
 * Runs one busy scene twice from a reset runtime and requires both recordings to match bit for
 * bit. RunScene drives everything from the step index and fixed constants, so a difference can
 * only come from the simulation or from state that survives the reset.
 */
#include "tests/physics/PhysicsFixture.h"

#include <cstring>
#include <vector>

namespace physics_test {
namespace {

using DeterminismTest = PhysicsTest;

// A car driving into a stack of boxes, a swinging hinge and a ball: every
// pose after every step.
std::vector<float> RunScene() {
    Runtime::Reset();
    Ground(1000.0f);
    TestCar car = MakeCar({0, TestCar::RestHeight(), 0});
    std::vector<Rigidbody*> bodies{car.rb};
    // Odd crates sit 0.3 m to the side, so the stack is uneven when the car reaches it.
    for (int i = 0; i < 6; ++i) bodies.push_back(DynamicBox("Crate", {0.3f * (i % 2), 0.5f + i, 15}, {1, 1, 1}, 30));
    bodies.push_back(DynamicSphere("Ball", {2, 3, 5}, 0.3f, 5));
    Rigidbody* bob = DynamicBox("Bob", {-3, 3, 8}, {0.3f, 0.3f, 0.3f}, 5);
    auto* hinge = bob->gameObject()->AddComponent<HingeJoint>();
    hinge->anchor = {1, 1, 0};
    hinge->axis = Vector3::forward();
    bodies.push_back(bob);
    std::vector<float> out;
    // 600 steps of 0.02 s make 12 s: throttle until 5, steering after 3, brakes after 8.
    for (int i = 0; i < 600; ++i) {
        float t = i * 0.02f;
        car.Drive(t < 5 ? 500.0f : 0.0f);
        car.Steer(t > 3 ? 10.0f * std::sin(t) : 0.0f);
        car.Brake(t > 8 ? 2000.0f : 0.0f);
        Runtime::Current().Step(0.02f);
        for (Rigidbody* rb : bodies) {
            Vector3 p = rb->transform()->position();
            Quaternion q = rb->transform()->rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        for (auto* w : car.wheels) out.push_back(w->rpm());
    }
    return out;
}

TEST_F(DeterminismTest, SameInputsGiveTheSamePoses) {
    std::vector<float> a = RunScene();
    std::vector<float> b = RunScene();
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, so even a difference in the last bit fails.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // The scene did something worth comparing.
    EXPECT_GT(std::fabs(a[a.size() - 1]) + std::fabs(a[a.size() - 40]), 0.0f);
}

}  // namespace
}  // namespace physics_test
