/*
 * Checks when trigger and collision notices fire, which objects receive them and what a Collision
 * carries. Each test builds a small scene with the fixture's helpers, attaches behaviours that
 * record or count notices, steps the simulation and then reads the records. Recorders go on before
 * the first step, since a touch that begins earlier would be missed. Enters and exits are compared
 * as whole ordered lists, so an extra, absent or swapped notice fails the test, while stays are
 * only counted because their number depends on how long the contact lasts.
 */
#include "tests/physics/PhysicsFixture.h"

#include <string>
#include <vector>

namespace physics_test {
namespace {

// Writes down every contact notice it receives.
class Recorder : public Behaviour {
public:
    std::vector<std::string> log;
    // Copies, so the details can be examined after the step that reported them. The pointers
    // inside are good only while the objects they name exist.
    std::vector<Collision> enters;
    // Counts trigger and collision stays together; a test that needs them apart must use separate
    // types.
    int stays = 0;
    void OnTriggerEnter(Collider* c) override { log.push_back("TriggerEnter " + c->gameObject()->name); }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* c) override { log.push_back("TriggerExit " + c->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter " + c.collider->gameObject()->name);
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override { log.push_back("CollisionExit " + c.collider->gameObject()->name); }
};

using ContactTest = PhysicsTest;

TEST_F(ContactTest, TriggerEnterAndExitFireOnceEach) {
    GameObject* zone = StaticBox("Zone", {0, 5, 0}, {4, 1, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    // The zone spans y 4.5 to 5.5 and there is no ground below. In 2 s of free fall the ball drops
    // about 19.6 m, far past the zone, so both the enter and the exit have happened.
    Rigidbody* ball = DynamicSphere("Ball", {0, 8, 0}, 0.25f, 1);
    auto* ballRec = ball->gameObject()->AddComponent<Recorder>();
    Step(2.0f);  // falls straight through the zone
    EXPECT_LT(ball->transform()->position().y, 3.0f);
    EXPECT_EQ(zoneRec->log, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(ballRec->log, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    EXPECT_GT(zoneRec->stays, 0);
}

TEST_F(ContactTest, TriggerAgainstTrigger) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    GameObject* probe = StaticBox("Probe", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    probe->GetComponent<Collider>()->SetIsTrigger(true);
    // The body makes this pair report. Two triggers without one stay silent, as the next test
    // shows; kinematic keeps gravity from moving the probe off its path.
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Moves the probe from x = -5 to 5 in 0.1 m moves, with a step after each so the overlap is
    // noticed. The boxes overlap while x is within 1.25 of zero: the first such position is -1.2,
    // at i = 38.
    for (int i = 0; i <= 100; ++i) {
        probe->transform()->SetPosition({-5.0f + 0.1f * i, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(zoneRec->log, (std::vector<std::string>{"TriggerEnter Probe", "TriggerExit Probe"}));
}

TEST_F(ContactTest, StaticTriggersDoNotSeeEachOther) {
    GameObject* a = StaticBox("A", {0, 0, 0}, {2, 2, 2});
    a->GetComponent<Collider>()->SetIsTrigger(true);
    auto* rec = a->AddComponent<Recorder>();
    // A overlaps both another trigger and a solid box, but none of the three has a Rigidbody, so
    // no notice is due.
    StaticBox("B", {0.5f, 0, 0}, {2, 2, 2})->GetComponent<Collider>()->SetIsTrigger(true);
    StaticBox("C", {-0.5f, 0, 0}, {2, 2, 2});
    Step(0.5f);
    EXPECT_TRUE(rec->log.empty());
}

TEST_F(ContactTest, CollisionReportsTheApproachSpeed) {
    GameObject* ground = Ground();
    auto* groundRec = ground->AddComponent<Recorder>();
    Rigidbody* ball = DynamicSphere("Ball", {0, 5.25f, 0}, 0.25f, 2);
    auto* ballRec = ball->gameObject()->AddComponent<Recorder>();
    // The 5 m fall takes about 1.01 s, which leaves roughly half a second of resting contact for
    // the stay count below.
    Step(1.5f);
    ASSERT_EQ(ballRec->enters.size(), 1u);
    const Collision& c = ballRec->enters[0];
    // Speed after falling 5 m, from v squared = 2gh: about 9.9 m/s. The ball's centre starts its
    // radius higher than that, at 5.25.
    float impact = std::sqrt(2.0f * 9.81f * 5.0f);
    EXPECT_NEAR(c.relativeVelocity.magnitude(), impact, 0.05f * impact);
    EXPECT_GT(c.relativeVelocity.y, 0.0f);  // the ground comes up at the ball
    EXPECT_EQ(c.collider, ground->GetComponent<Collider>());
    // The ground has a collider but no Rigidbody, so this side has no body to name.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject(), ground);
    ASSERT_GT(c.contactCount(), 0);
    // The normal points from the other object towards the one being told: up for the ball, down
    // for the ground.
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    // Stopping 2 kg at 9.9 m/s takes about 19.8 N s; at least half of it must show up in this one
    // notice.
    EXPECT_GT(c.impulse.y, 2.0f * impact * 0.5f);  // stopped by the ground
    // The other side sees the mirror image.
    ASSERT_EQ(groundRec->enters.size(), 1u);
    const Collision& g = groundRec->enters[0];
    EXPECT_EQ(g.rigidbody, ball);
    EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(g.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_GT(ballRec->stays, 10);
}

TEST_F(ContactTest, ExitFiresWhenTheContactEnds) {
    Ground();
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
    auto* rec = box->gameObject()->AddComponent<Recorder>();
    Step(0.2f);
    // VelocityChange ignores mass, so the box leaves at 8 m/s. It needs about 1.6 s to come down
    // again, so after 0.5 s it is still in the air and no second enter can appear.
    box->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    Step(0.5f);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"CollisionEnter Ground", "CollisionExit Ground"}));
}

TEST_F(ContactTest, NoticesReachTheBodysObjectForChildColliders) {
    Ground();
    GameObject* root = CreateGameObject("Root");
    root->transform()->SetPosition({0, 2, 0});
    GameObject* child = CreateGameObject("Child", root->transform());
    child->AddComponent<BoxCollider>();
    // The only body is on the root, so the child's collider becomes part of it. The collider's own
    // object and the body's object must both be told.
    root->AddComponent<Rigidbody>();
    auto* rootRec = root->AddComponent<Recorder>();
    auto* childRec = child->AddComponent<Recorder>();
    Step(1.5f);
    EXPECT_EQ(rootRec->log, (std::vector<std::string>{"CollisionEnter Ground"}));
    EXPECT_EQ(childRec->log, (std::vector<std::string>{"CollisionEnter Ground"}));
    ASSERT_FALSE(rootRec->enters.empty());
    // Tells which of the body's colliders touched, which the root could not learn from its own
    // components.
    EXPECT_EQ(rootRec->enters[0].thisCollider, child->GetComponent<Collider>());
}

TEST_F(ContactTest, KinematicAgainstStaticReportsNothing) {
    GameObject* wall = StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
    auto* rec = wall->AddComponent<Recorder>();
    Rigidbody* mover = DynamicBox("Mover", {0.5f, 0, 0}, {1, 1, 1}, 1);
    // Set before the first step, so the 0.5 m overlap with the wall is never treated as a dynamic
    // contact.
    mover->SetIsKinematic(true);
    Step(0.2f);
    EXPECT_TRUE(rec->log.empty());
}

TEST_F(ContactTest, DestroyingAColliderInsideANoticeIsSafe) {
    class Breaker : public Behaviour {
    public:
        // Removes the other object at once, while the notice about it is still being handled.
        void OnCollisionEnter(const Collision& c) override { DestroyImmediate(c.collider->gameObject()); }
    };
    Ground();
    Rigidbody* a = DynamicBox("A", {0, 0.6f, 0}, {1, 1, 1}, 1);
    // Both boxes start 0.1 m above what is below them, so A lands first and B then comes down on
    // A.
    Rigidbody* b = DynamicBox("B", {0, 1.7f, 0}, {1, 1, 1}, 1);
    b->gameObject()->AddComponent<Breaker>();
    // Gives the destroyed object a receiver of its own for the same contact.
    a->gameObject()->AddComponent<Recorder>();
    Step(1.0f);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("B"), nullptr);
}

// Each kind of notice, alone on a type of its own, and one got from a base.
class OnlyTriggerEnter : public Behaviour {
public:
    int calls = 0;
    void OnTriggerEnter(Collider*) override { ++calls; }
};
class OnlyTriggerStay : public Behaviour {
public:
    int calls = 0;
    void OnTriggerStay(Collider*) override { ++calls; }
};
class OnlyTriggerExit : public Behaviour {
public:
    int calls = 0;
    void OnTriggerExit(Collider*) override { ++calls; }
};
class OnlyCollisionEnter : public Behaviour {
public:
    int calls = 0;
    void OnCollisionEnter(const Collision&) override { ++calls; }
};
class OnlyCollisionStay : public Behaviour {
public:
    int calls = 0;
    void OnCollisionStay(const Collision&) override { ++calls; }
};
class OnlyCollisionExit : public Behaviour {
public:
    int calls = 0;
    void OnCollisionExit(const Collision&) override { ++calls; }
};
// Declares no handler itself, so its notices arrive only if an inherited handler counts.
class StayFromBase : public OnlyTriggerStay {};
// Overrides something other than a notice, to show that only contact handlers make handlesContacts
// true.
class NoNotices : public Behaviour {
public:
    void Update() override {}
};

TEST_F(ContactTest, EveryKindOfNoticeReachesATypeWithOnlyThatHandler) {
    // A ball dropped through a trigger zone onto the ground, then thrown up off it.
    Ground();
    GameObject* zone = StaticBox("Zone", {0, 5, 0}, {4, 1, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    Rigidbody* ball = DynamicSphere("Ball", {0, 8, 0}, 0.25f, 1);
    GameObject* go = ball->gameObject();
    struct Row {
        const char* kind;
        // Points into the component on the ball, so the count read at the end is the live one; the
        // components must outlive the rows.
        int* calls;
    };
    const std::vector<Row> rows = {
        {"trigger enter", &go->AddComponent<OnlyTriggerEnter>()->calls},
        {"trigger stay", &go->AddComponent<OnlyTriggerStay>()->calls},
        {"trigger exit", &go->AddComponent<OnlyTriggerExit>()->calls},
        {"collision enter", &go->AddComponent<OnlyCollisionEnter>()->calls},
        {"collision stay", &go->AddComponent<OnlyCollisionStay>()->calls},
        {"collision exit", &go->AddComponent<OnlyCollisionExit>()->calls},
        {"trigger stay from a base", &go->AddComponent<StayFromBase>()->calls},
    };
    EXPECT_FALSE(go->AddComponent<NoNotices>()->handlesContacts());
    for (auto* b : go->GetComponents<Behaviour>()) {
        if (dynamic_cast<NoNotices*>(b)) continue;
        EXPECT_TRUE(b->handlesContacts());
    }
    // The ball lands after about 1.26 s, leaving time for collision stays before it is thrown.
    Step(2.0f);  // through the zone, resting on the ground
    // Without this throw the ball would rest on the ground and the collision exit would never
    // come.
    ball->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    Step(0.5f);
    for (const Row& r : rows) EXPECT_GT(*r.calls, 0) << r.kind;
}

}  // namespace
}  // namespace physics_test
