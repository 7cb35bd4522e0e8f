/*
 * Runs rigid bodies through short simulations and compares their pose, velocity and ray hits with
 * hand-worked numbers. A test builds bodies with the fixture's helpers, configures or pushes them,
 * advances time with Step in seconds or Steps in fixed steps, and reads the result back. The
 * figures rest on a fixed step of 0.02 s, so Step(1.0f) is 50 physics steps. Order matters: pose
 * changes made through the transform reach the body at the next step, while an impulse shows in
 * velocity() at once, which the explosion test relies on by never stepping.
 */
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxFallsAndRestsOnThePlane) {
    Ground();
    Rigidbody* box = DynamicBox("Box", {0, 5, 0}, {1, 1, 1}, 10);
    // Half a second of free fall from y = 5 covers a little over 1.2 m, so the box is near 3.7 and
    // still clear of the plane.
    Step(0.5f);
    EXPECT_LT(box->transform()->position().y, 4.0f);  // falling
    Step(3.0f);
    // The box is 1 m high, so its centre rests half a metre above the plane; the tolerance allows
    // a small contact overlap.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(box->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(Quaternion::Angle(box->transform()->rotation(), Quaternion::identity()), 0.0f, 1.0f);
}

// Mass divides Force and Impulse, and step time scales Force and Acceleration. With a push of 10,
// 2 kg and 0.02 s the rows come to 0.1, 0.2, 5 and 10 m/s.
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step from a push of 10 on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        // Each mode starts from a reset runtime, because the boxes are created at the same spot
        // and would otherwise overlap.
        Runtime::Reset();
        Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, {1, 1, 1}, 2);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << (int)c.mode;
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
    }
}

TEST_F(RigidbodyTest, TorqueAndRelativeForceFollowTheBody) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    rb->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Steps(1);  // the body takes the new pose at the step
    rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);  // local forward is world +x
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-3f);
    // VelocityChange leaves the moment of inertia out, so a torque of 2 about y becomes a spin of
    // 2 rad/s.
    rb->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicSwitchKeepsThePose) {
    Ground();
    Rigidbody* rb = DynamicBox("Box", {0, 5, 0}, {1, 1, 1}, 1);
    // Stops the fall half way, when the box moves at about 3.9 m/s, so the switch has a real speed
    // to deal with.
    Step(0.4f);
    Vector3 held = rb->transform()->position();
    rb->SetIsKinematic(true);
    // Exact equality: the switch itself must not write a new pose, not even a rounded one.
    EXPECT_EQ(rb->transform()->position(), held);
    Step(1.0f);
    EXPECT_NEAR(Vector3::Distance(rb->transform()->position(), held), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(rb->position(), held), 0.0f, 1e-5f);
    rb->SetIsKinematic(false);
    EXPECT_NEAR(Vector3::Distance(rb->position(), held), 0.0f, 1e-5f);
    Steps(1);
    EXPECT_LT(rb->transform()->position().y, held.y);  // falls again from where it was held
    // One step from rest drops 9.81 × 0.02², about 0.004 m. Had the old 3.9 m/s survived the
    // kinematic phase, the drop would be near 0.08 m and break this bound.
    EXPECT_GT(rb->transform()->position().y, held.y - 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndMovePosition) {
    Rigidbody* rb = DynamicBox("Mover", {0, 1, 0}, {1, 1, 1}, 1);
    rb->SetIsKinematic(true);
    // A kinematic body can be placed in two ways: by writing its transform, as here, or by
    // MovePosition and MoveRotation below. Both are read after one step.
    rb->transform()->SetPosition({3, 1, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-5f);
    rb->MovePosition({4, 1, 0});
    rb->MoveRotation(Quaternion::Euler(0, 45, 0));
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(rb->transform()->eulerAngles().y, 45.0f, 0.01f);
    // The world sees it there.
    RaycastHit hit;
    // The ray goes through the collision world and not the transform, so it shows that the
    // collider moved along with the pose.
    EXPECT_TRUE(Physics::Raycast({4, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(RigidbodyTest, TeleportedTransformMovesTheBody) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    rb->transform()->SetPosition({20, 10, 0});
    Steps(1);
    // The step first adopts the new position and then integrates: 20 + 1 m/s × 0.02 s = 20.02. A
    // body that ignored the teleport would be at 0.04.
    EXPECT_NEAR(rb->transform()->position().x, 20.02f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);  // velocity kept
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, {1, 1, 1}, 1);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The push acts half a metre above and in front of the centre, so without the frozen rotation
    // it would spin the box. Along x it gives 5 m/s, about 2.5 m in the half second.
    rb->AddForceAtPosition({5, 0, 0}, {0, 10.5f, 0.5f}, ForceMode::Impulse);
    Step(0.5f);
    EXPECT_NEAR(rb->transform()->position().y, 10.0f, 1e-4f);  // gravity frozen out too
    EXPECT_GT(rb->transform()->position().x, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, PointVelocityAddsTheSpin) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    rb->SetAngularVelocity({0, 2, 0});
    Vector3 p = rb->worldCenterOfMass() + Vector3(0, 0, 1);
    Vector3 v = rb->GetPointVelocity(p);
    // The cross product (0,2,0) × (0,0,1) is (2,0,0), so the point one metre ahead moves at 3 m/s
    // along x.
    Vector3 expected = Vector3(1, 0, 0) + Vector3::Cross({0, 2, 0}, {0, 0, 1});
    EXPECT_NEAR(Vector3::Distance(v, expected), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, CentreOfMassIsSetAndMovedWithoutMovingTheBody) {
    Rigidbody* rb = DynamicBox("Box", {2, 10, 0}, {2, 1, 1}, 1);
    rb->SetUseGravity(false);
    EXPECT_NEAR(rb->centerOfMass().magnitude(), 0.0f, 1e-5f);
    // The centre is given in body space: the box at x = 2 with an offset of 0.5 has its world
    // centre at 2.5, while position() keeps naming the object's origin.
    rb->SetCenterOfMass({0.5f, 0, 0});
    EXPECT_NEAR(Vector3::Distance(rb->worldCenterOfMass(), {2.5f, 10, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(rb->position(), {2, 10, 0}), 0.0f, 1e-5f);
    // Stepping would expose a pose written back from the centre of mass instead of the origin,
    // which would shift the box by half a metre.
    Steps(2);
    EXPECT_NEAR(Vector3::Distance(rb->transform()->position(), {2, 10, 0}), 0.0f, 1e-5f);
    // A push through the new centre does not spin the body.
    rb->AddForceAtPosition({0, 0, 1}, rb->worldCenterOfMass(), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.0f, 1e-5f);
    // Drops the value set by hand and goes back to the centre worked out from the collider, which
    // is zero for a centred box.
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().magnitude(), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneBody) {
    Ground();
    GameObject* root = CreateGameObject("Dumbbell");
    root->transform()->SetPosition({0, 3, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = CreateGameObject("End", root->transform());
        end->transform()->SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->SetRadius(0.25f);
    }
    // The body is added after the children, so it has to gather colliders that already exist
    // further down the hierarchy.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(2);
    EXPECT_EQ(rb->colliders().size(), 2u);
    // Two equal spheres at x = -1 and x = 1 balance at the root's origin.
    EXPECT_NEAR(rb->centerOfMass().magnitude(), 0.0f, 1e-5f);
    for (auto* c : root->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->attachedRigidbody(), rb);
    Step(3.0f);
    EXPECT_NEAR(root->transform()->position().y, 0.25f, 0.02f);  // rests on both ends
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.collider->transform()->parent(), root->transform());
    // The hit names two objects: collider is the child sphere that was struck, while transform()
    // is that of the body owning it.
    EXPECT_EQ(hit.transform(), root->transform());
}

TEST_F(RigidbodyTest, DragSlowsLinearMotion) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    rb->SetDrag(1.0f);
    rb->SetVelocity({10, 0, 0});
    // Fifty steps divide the speed by 1.02 each time, and 10 / 1.02^50 is about 3.72 m/s.
    Step(1.0f);
    // v /= (1 + drag * dt) per step.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

TEST_F(RigidbodyTest, SleepsAtRestAndWakesOnForce) {
    Ground();
    // Starts at its resting height, so the four seconds are spent at rest and not on falling and
    // bouncing.
    Rigidbody* rb = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
    Step(4.0f);
    EXPECT_TRUE(rb->IsSleeping());
    // An impulse of 100 on 1 kg gives 100 m/s, about 2 m in one step, far beyond the 0.6 checked
    // below. The body must be awake before that step runs.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(1);
    EXPECT_GT(rb->transform()->position().y, 0.6f);
    // Sleep is forced here while the body is still in flight, so it does not depend on the body
    // being slow.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, InterpolatedPoseLiesBetweenSteps) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetVelocity({1, 0, 0});
    Steps(3);
    Runtime::Current().Step(0.01f);  // half a fixed step: no new physics step
    Vector3 p;
    Quaternion q;
    // After three steps the last two poses are x = 0.04 and 0.06; half a step later the blend lies
    // at 0.05.
    rb->GetInterpolatedPose(p, q);
    EXPECT_NEAR(p.x, 0.05f, 2e-3f);
    EXPECT_NEAR(rb->transform()->position().x, p.x, 1e-5f);  // drawn there
    Steps(1);
    // The fourth step ends at 4 × 0.02 = 0.08. If the drawn position of 0.05 had been taken for a
    // teleport, the body would end at 0.07.
    EXPECT_NEAR(rb->position().x, 0.08f, 2e-3f);  // the simulation was not disturbed
}

TEST_F(RigidbodyTest, DestroyedAndInactiveBodiesLeaveTheWorld) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    // Cast before any step has run, so a new collider must already be visible to queries.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10));
    rb->gameObject()->SetActive(false);
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10));
    rb->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10));
    Destroy(rb->gameObject());
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10));
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Rigidbody* rb = DynamicBox("Box", {0, 2, 0}, {1, 1, 1}, 1);
    Collider* col = rb->GetComponent<Collider>();
    Steps(1);
    // Destroys only the Rigidbody component; the game object and its collider stay.
    Destroy(rb);
    Step(1.0f);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider, col);
    // The single step before the removal costs about 0.004 m of height. With no ground in this
    // test, a box still falling would drop nearly 5 m in the second.
    EXPECT_GT(col->transform()->position().y, 1.9f);  // stopped falling
}

TEST_F(RigidbodyTest, ExplosionPushesBodiesAwayWithFallOff) {
    Rigidbody* near = DynamicBox("Near", {2, 0, 0}, {1, 1, 1}, 1);
    Rigidbody* far = DynamicBox("Far", {-6, 0, 0}, {1, 1, 1}, 1);
    Rigidbody* out = DynamicBox("Out", {0, 0, 20}, {1, 1, 1}, 1);
    for (auto* rb : {near, far, out}) {
        rb->SetUseGravity(false);
        rb->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    }
    // The push fades linearly with the distance of the body's centre over the radius of 10: 2 m
    // leaves 80 and 6 m leaves 40, pointing away from the origin. The third box, at 20 m, gets
    // exactly nothing.
    EXPECT_NEAR(near->velocity().x, 100 * (1 - 0.2f), 1e-3f);
    EXPECT_NEAR(far->velocity().x, -100 * (1 - 0.6f), 1e-3f);
    EXPECT_EQ(out->velocity().magnitude(), 0.0f);
    Rigidbody* lifted = DynamicBox("Lifted", {3, 0, 0}, {1, 1, 1}, 1);
    lifted->SetUseGravity(false);
    // A radius of 0 must not cut the push off, although the box is 3 m away. Box and source are
    // level, so the upward speed can only come from the lift argument of 1.
    lifted->AddExplosionForce(10, {0, 0, 0}, 0, 1, ForceMode::Impulse);
    EXPECT_GT(lifted->velocity().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
