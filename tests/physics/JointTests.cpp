/*
 * Checks how hinge and configurable joints hold, limit, drive and break the bodies they join. Most
 * tests hang or pin a body, set the joint's fields before the first step and compare the resulting
 * pose, angle or force with a value worked out by hand. Pendulum builds the common case and
 * returns the hinge, so a test can change its settings before stepping. Tests that run several
 * cases reset the runtime in between, which clears the earlier bodies and joints.
 */
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using JointTest = PhysicsTest;

// A 10 kg bob hanging 1 m below a hinge fixed to the world.
HingeJoint* Pendulum(const Vector3& bobAt, float mass = 10.0f) {
    Rigidbody* bob = DynamicBox("Bob", bobAt, {0.2f, 0.2f, 0.2f}, mass);
    auto* hinge = bob->gameObject()->AddComponent<HingeJoint>();
    // Turning about the forward axis keeps the swing in the x-y plane, so height and angle
    // describe it fully.
    hinge->axis = Vector3::forward();
    hinge->anchor = Vector3(0, 1, 0);  // 1 m above the bob, in its frame
    return hinge;
}

TEST_F(JointTest, HingeBreaksAboveItsBreakForceAndSaysSo) {
    struct Case {
        // The bob weighs 10 x 9.81 = 98.1 N: above the limit of 50, below 500, and an infinite
        // limit can never be exceeded.
        float breakForce;
        bool breaks;
    } cases[] = {{50.0f, true}, {500.0f, false}, {Mathf::Infinity, false}};
    for (const Case& c : cases) {
        Runtime::Reset();
        HingeJoint* hinge = Pendulum({0, 5, 0});
        hinge->breakForce = c.breakForce;
        int notices = 0;
        float reported = 0;
        // The lambda refers to this round's locals, so it may only be called while this round is
        // stepping.
        hinge->onJointBreak.Add(nullptr, [&](Joint* j, float f) {
            EXPECT_EQ(j, hinge);
            ++notices;
            reported = f;
        });
        Step(1.0f);
        EXPECT_EQ(hinge->broken(), c.breaks) << c.breakForce;
        EXPECT_EQ(notices, c.breaks ? 1 : 0);
        float y = hinge->transform()->position().y;
        if (c.breaks) {
            EXPECT_GT(reported, c.breakForce);
            EXPECT_LT(y, 2.0f);  // fell away
        } else {
            EXPECT_NEAR(y, 5.0f, 0.02f);  // still hanging
            // A hinge at rest carries just the bob's weight.
            EXPECT_NEAR(hinge->currentForce().magnitude(), 98.1f, 5.0f);
        }
    }
}

TEST_F(JointTest, HingeBreaksOnTorque) {
    // Hinged at its centre with a motor held back by a stop: the torque shows.
    HingeJoint* hinge = Pendulum({0, 5, 0});
    hinge->breakTorque = 5.0f;
    hinge->useLimits = true;
    // The values are lowest angle, highest angle and bounciness, with the angles in degrees.
    hinge->limits = {-1, 1, 0};
    hinge->useMotor = true;
    // At 200 degrees per second the motor reaches the 1 degree stop in about 5 ms and then keeps
    // pushing against it, far harder than the break torque of 5.
    hinge->motor = {200.0f, 500.0f, false};
    Step(0.5f);
    EXPECT_TRUE(hinge->broken());
}

TEST_F(JointTest, HingeLimitsHoldTheSwing) {
    HingeJoint* hinge = Pendulum({1, 6, 0});  // starts level with the pivot... swung out sideways
    // Replaces the anchor from Pendulum before the first step. The bob is at (1, 6), so the pivot
    // lies at (0, 6), level with it and 1 m to the side.
    hinge->anchor = Vector3(-1, 0, 0);
    hinge->useLimits = true;
    hinge->limits = {-30.0f, 30.0f, 0.0f};
    float lowest = 1e9f, maxAngle = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // Sampled after every step, because the final pose alone would hide an overshoot past the
        // stop.
        lowest = std::min(lowest, hinge->transform()->position().y);
        maxAngle = std::max(maxAngle, std::fabs(hinge->angle()));
    }
    EXPECT_LT(maxAngle, 33.0f);
    EXPECT_NEAR(std::fabs(hinge->angle()), 30.0f, 3.0f);  // resting on the stop
    // With 3 degrees allowed past the stop, the bob may drop at most sin 33 = 0.545 m, to about y
    // = 5.455.
    EXPECT_GT(lowest, 6.0f - std::sin(33.0f * Mathf::Deg2Rad));
}

TEST_F(JointTest, HingeLimitBounciness) {
    // The bob falls from level and meets a stop as it passes under the pivot
    // at full speed; a bouncy stop throws it back up.
    float rebound[2];
    float bounce[2] = {0.0f, 0.8f};
    for (int k = 0; k < 2; ++k) {
        Runtime::Reset();
        HingeJoint* hinge = Pendulum({1, 6, 0});
        hinge->anchor = Vector3(-1, 0, 0);
        hinge->useLimits = true;
        // The bob starts level at angle 0, and -90 is straight below the pivot.
        hinge->limits = {-90.0f, 0.0f, bounce[k]};
        float peak = 0;
        bool hit = false;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            // Degrees left before the stop: 90 at the start, 0 on the stop.
            float fromStop = hinge->angle() + 90.0f;
            if (!hit && fromStop < 2.0f) hit = true;
            // Counted only after the hit, otherwise the 90 degrees at the start would pass for the
            // rebound.
            if (hit) peak = std::max(peak, fromStop);
        }
        EXPECT_TRUE(hit);
        rebound[k] = peak;
    }
    EXPECT_LT(rebound[0], 4.0f);
    EXPECT_GT(rebound[1], rebound[0] + 3.0f);
}

TEST_F(JointTest, HingeMotorAndSpring) {
    {
        Rigidbody* wheel = DynamicBox("Wheel", {0, 5, 0}, {1, 1, 0.2f}, 1);
        // Without gravity the motor is the only thing turning the wheel, so the speed should
        // settle at its target of 90 degrees per second.
        wheel->SetUseGravity(false);
        auto* hinge = wheel->gameObject()->AddComponent<HingeJoint>();
        hinge->axis = Vector3::forward();
        hinge->useMotor = true;
        hinge->motor = {90.0f, 100.0f, false};
        Step(1.0f);
        EXPECT_NEAR(hinge->velocity(), 90.0f, 2.0f);
        EXPECT_NEAR(Vector3::Distance(wheel->transform()->position(), {0, 5, 0}), 0.0f, 1e-3f);
    }
    // Clears the wheel, which stood in the same place as the door.
    Runtime::Reset();
    {
        Rigidbody* door = DynamicBox("Door", {0, 5, 0}, {1, 1, 0.2f}, 1);
        door->SetUseGravity(false);
        auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
        hinge->axis = Vector3::up();
        hinge->useSpring = true;
        // The values are stiffness, damping and target angle. The damping lets the door settle at
        // 40 degrees within the 4 s.
        hinge->spring = {20.0f, 3.0f, 40.0f};
        Step(4.0f);
        EXPECT_NEAR(hinge->angle(), 40.0f, 2.0f);
    }
}

TEST_F(JointTest, HingeBetweenTwoBodies) {
    Ground();
    Rigidbody* base = DynamicBox("Base", {0, 0.5f, 0}, {1, 1, 1}, 50);
    Rigidbody* arm = DynamicBox("Arm", {0, 1.5f, 0.6f}, {0.2f, 1, 0.2f}, 1);
    auto* hinge = arm->gameObject()->AddComponent<HingeJoint>();
    hinge->connectedBody = base;
    // The hinge sits at the arm's lower end, at world (0, 1, 0.6), just beyond the base's side, so
    // the arm has room to fall past it.
    hinge->anchor = Vector3(0, -0.5f, 0);
    hinge->axis = Vector3::right();
    arm->SetAngularVelocity({1, 0, 0});  // tip it over
    Step(3.0f);
    // The arm falls over about its hinge but stays attached to the base.
    Vector3 anchorWorld = arm->transform()->TransformPoint(hinge->anchor);
    // The test never sets connectedAnchor; the joint works it out from the starting pose. If the
    // joint holds, both anchors still name the same world point.
    Vector3 connectedWorld = base->transform()->TransformPoint(hinge->connectedAnchor);
    EXPECT_NEAR(Vector3::Distance(anchorWorld, connectedWorld), 0.0f, 0.02f);
    EXPECT_GT(std::fabs(hinge->angle()), 20.0f);
}

TEST_F(JointTest, ConfigurableJointMotions) {
    struct Case {
        ConfigurableJointMotion y;
        float limit;
        float spring;
        float expectedDrop;  // how far the bob ends below its start
        float tolerance;
    } cases[] = {
        {ConfigurableJointMotion::Locked, 0, 0, 0.0f, 0.01f},
        {ConfigurableJointMotion::Limited, 0.5f, 0, 0.5f, 0.02f},
        // Soft limit: 10 kg on a 2000 N/m spring gives about 5 cm past the limit.
        {ConfigurableJointMotion::Limited, 0.5f, 2000.0f, 0.5f + 98.1f / 2000.0f, 0.02f},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        Rigidbody* bob = DynamicBox("Bob", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, 10);
        auto* j = bob->gameObject()->AddComponent<ConfigurableJoint>();
        // Only y is left to the case under test, so the drop measures that one motion alone.
        j->xMotion = j->zMotion = ConfigurableJointMotion::Locked;
        j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Locked;
        j->yMotion = c.y;
        j->linearLimit.limit = c.limit;
        // A spring of 0 makes the limit hard. With 2000 the bob settles where the spring carries
        // its weight: 0.5 + 98.1 / 2000 = about 0.549 m down.
        j->linearLimitSpring = {c.spring, c.spring > 0 ? 300.0f : 0.0f};
        Step(3.0f);
        EXPECT_NEAR(5.0f - bob->transform()->position().y, c.expectedDrop, c.tolerance) << (int)c.y << " " << c.spring;
        EXPECT_NEAR(bob->transform()->position().x, 0.0f, 0.01f);
    }
}

TEST_F(JointTest, ConfigurableAngularLimitAndBreak) {
    Rigidbody* flap = DynamicBox("Flap", {0.5f, 5, 0}, {1, 0.1f, 1}, 2);
    auto* j = flap->gameObject()->AddComponent<ConfigurableJoint>();
    j->anchor = Vector3(-0.5f, 0, 0);
    j->axis = Vector3::forward();  // primary axis: the hinge line
    j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
    j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Locked;
    j->angularXMotion = ConfigurableJointMotion::Limited;
    j->lowAngularXLimit.limit = -20.0f;
    j->highAngularXLimit.limit = 20.0f;
    Step(2.0f);
    float drop = 5.0f - flap->transform()->position().y;
    // The flap's centre is 0.5 m from the hinge line, so resting at 20 degrees puts it 0.5 x sin
    // 20 = 0.171 m lower.
    EXPECT_NEAR(drop, 0.5f * std::sin(20.0f * Mathf::Deg2Rad), 0.03f);
    EXPECT_FALSE(j->broken());
    // Changed on a joint already in use: the flap's weight of about 19.6 N is now over the limit,
    // so it must give way on later steps.
    j->breakForce = 5.0f;
    Step(0.5f);
    EXPECT_TRUE(j->broken());
    EXPECT_LT(flap->transform()->position().y, 4.5f);
}

TEST_F(JointTest, AJointBringsItsOwnBody) {
    GameObject* go = CreateGameObject("Lamp");
    go->transform()->SetPosition({0, 5, 0});
    go->AddComponent<SphereCollider>()->SetRadius(0.2f);
    // No Rigidbody is added here; the joint has to supply one, or the lamp could not hang from it.
    auto* hinge = go->AddComponent<HingeJoint>();
    hinge->anchor = {0, 1, 0};
    Step(1.0f);
    ASSERT_NE(go->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(hinge->bulletConstraint(), nullptr);
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 0.05f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyFreesTheJoint) {
    Rigidbody* anchorBody = DynamicBox("Anchor", {0, 6, 0}, {0.2f, 0.2f, 0.2f}, 1);
    // A kinematic body does not fall, so it can carry the bob. Its centre is at the bob's pivot, 1
    // m up.
    anchorBody->SetIsKinematic(true);
    HingeJoint* hinge = Pendulum({0, 5, 0});
    hinge->connectedBody = anchorBody;
    Step(0.5f);
    EXPECT_NEAR(hinge->transform()->position().y, 5.0f, 0.02f);
    Destroy(anchorBody->gameObject());
    Step(1.0f);
    // Once freed, the bob falls about 4.9 m in 1 s, well past this mark.
    EXPECT_LT(hinge->transform()->position().y, 3.0f);
}

}  // namespace
}  // namespace physics_test
