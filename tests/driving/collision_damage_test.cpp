/*
 * Checks how hits on a car become damage reports, and how a hinged part comes loose, tears off and
 * is put back. Most crash tests build a Collision by hand and pass it straight to
 * OnCollisionEnter, so speed and contact count are exact; one drives a real body into the wall.
 * The controller's timer decides whether a hit counts, so tests set it before the call instead of
 * waiting. The door tests build on the same car and call LooseStep themselves with a chosen time
 * step.
 */
#include "DrivingFixture.h"
#include "driving/damage/DamageableObject.h"
#include "driving/damage/DetachableObject.h"

namespace driving_test {
using VQ::DetachableObject;
using VQ::VehicleDamageController;

namespace {
// Contact i lies at x = i, so the point in a report tells which contact it came from. The velocity
// runs along the contact normal, which makes the whole speed count as impact. A null other gives a
// collision without a collider.
Collision Hit(float speed, int contacts, GameObject* other) {
    Collision c;
    c.collider = other ? other->GetComponent<Collider>() : nullptr;
    c.relativeVelocity = {0, 0, -speed};
    for (int i = 0; i < contacts; ++i) c.contacts.push_back({{(float)i, 0.5f, 2.0f}, {0, 0, -1}, 0, nullptr, c.collider});
    return c;
}
}  // namespace

class CollisionDamageTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        car = MakeGameCar({0, 5, 0});
        damage = car.body.root->AddComponent<VehicleDamageController>();
        wall = StaticBox("Wall", {0, 0, 30}, {10, 3, 1});
        Steps(1);  // start: finds the car
        damage->OnDamage.Add(this, [this] { ++onDamage; });
    }
    GameCar car;
    VehicleDamageController* damage = nullptr;
    GameObject* wall = nullptr;
    int onDamage = 0;
};

TEST_F(CollisionDamageTest, OneHitGivesTheSameFigureHoweverManyPointsTheSolverReports) {
    // 12 m/s into a wall, MaxContactPoints 3: the body gets 12 / 3 at the last
    // walked contact, and the walked contacts share the whole 12 for the parts.
    const struct {
        int contacts, walked;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {6, 3}};
    // With 6 contacts only x = 0, 1 and 2 are walked, so the body report sits at x = 2. With a
    // single contact the amount is still 12 / 3 = 4: the divisor is the limit, not the number of
    // contacts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contacts);
        car.vehicle->reports.clear();
        car.vehicle->partShares.clear();
        // Each hit sets the timer back to 0 and no time is stepped in this loop, so without this
        // line the second case would be dropped.
        damage->timer = 1;
        damage->OnCollisionEnter(Hit(12, c.contacts, wall));
        ASSERT_EQ(car.vehicle->reports.size(), 1u);
        EXPECT_FLOAT_EQ(car.vehicle->reports[0].amount, 4);
        EXPECT_EQ(car.vehicle->reports[0].point, Vector3((float)(c.walked - 1), 0.5f, 2));
        ASSERT_EQ((int)car.vehicle->partShares.size(), c.walked);
        float total = 0;
        for (int i = 0; i < c.walked; ++i) {
            EXPECT_EQ(car.vehicle->partShares[(size_t)i].point, Vector3((float)i, 0.5f, 2));
            total += car.vehicle->partShares[(size_t)i].amount;
        }
        EXPECT_FLOAT_EQ(total, 12);
        EXPECT_EQ(damage->timer, 0);
    }
    EXPECT_EQ(onDamage, 5);
}

TEST_F(CollisionDamageTest, SlowTouchReportsNothingButResetsTheTimer) {
    damage->timer = 1;
    damage->OnCollisionEnter(Hit(0.9f, 2, wall));
    EXPECT_TRUE(car.vehicle->reports.empty());
    EXPECT_EQ(onDamage, 0);
    // A touch too slow to report still restarts the wait, so a harder hit right after it is
    // dropped as well.
    EXPECT_EQ(damage->timer, 0);
}

TEST_F(CollisionDamageTest, HitsWithinHalfASecondAreDropped) {
    damage->timer = 1;
    damage->OnCollisionEnter(Hit(10, 1, wall));
    Step(0.3f);
    damage->OnCollisionEnter(Hit(10, 1, wall));
    EXPECT_EQ(car.vehicle->reports.size(), 1u);
    // 0.3 + 0.3 = 0.6 s after the first hit the next one counts. That also shows the dropped hit
    // left the timer alone; had it reset it, only 0.3 s would have passed here.
    Step(0.3f);
    damage->OnCollisionEnter(Hit(10, 1, wall));
    EXPECT_EQ(car.vehicle->reports.size(), 2u);
}

TEST_F(CollisionDamageTest, IgnoredHits) {
    for (const char* tag : {"Player", "SpeedBump", "Road", "Ground"}) {
        wall->tag = tag;
        damage->timer = 1;
        damage->OnCollisionEnter(Hit(20, 3, wall));
        EXPECT_TRUE(car.vehicle->reports.empty()) << tag;
    }
    wall->tag = "Untagged";
    car.vehicle->buyable = true;
    damage->OnCollisionEnter(Hit(20, 3, wall));
    EXPECT_TRUE(car.vehicle->reports.empty());
    EXPECT_EQ(onDamage, 0);
    // Still the 1 set in the last pass of the loop: unlike a slow touch, neither the Ground hit
    // nor the hit on a buyable car restarts the wait.
    EXPECT_EQ(damage->timer, 1);
}

TEST_F(CollisionDamageTest, TimedTrackRaisesOnlyTheNoticeWithoutSpacing) {
    damage->SetIsTopPist(true);
    damage->timer = 0.4f;
    damage->OnCollisionEnter(Hit(20, 3, wall));
    EXPECT_EQ(onDamage, 0);  // within the first half second
    damage->timer = 0.6f;
    // Three calls with no time between them all count, so in this mode a hit does not reset the
    // timer. With a reset the second call would fall under the half second and be held back.
    for (int i = 0; i < 3; ++i) damage->OnCollisionEnter(Hit(20, 3, wall));
    EXPECT_EQ(onDamage, 3);
    EXPECT_TRUE(car.vehicle->reports.empty());
}

TEST_F(CollisionDamageTest, DebugRecordsWrapAroundAndLogTheSpeed) {
    damage->EnableLogAndGizmo = true;
    LogCapture log;
    for (int i = 0; i < 8; ++i) {
        damage->timer = 1;
        damage->OnCollisionEnter(Hit(3, 3, wall));
    }
    // 8 hits with 3 contacts make 24 records in a ring of 20, so the next index is 4. The log line
    // comes once per hit, not per contact.
    EXPECT_EQ(damage->CurrentGizmoIndex, 24 % 20);
    EXPECT_EQ(log.Count("relativeVelocity 3"), 8);
}

TEST_F(CollisionDamageTest, RealCrashIntoAWallIsReportedOnce) {
    Ground();
    // The car is created at height 5 and gets a second to come down before it is sent at the wall.
    Runtime::Current().StepSeconds(1.0f, Time::fixedDeltaTime);
    car.body.rb->SetVelocity({0, 0, 15});
    // Stops at the first report. The limit of 150 steps turns a miss into a failed assert instead
    // of an endless loop.
    for (int i = 0; i < 150 && car.vehicle->reports.empty(); ++i) Steps(1);
    ASSERT_EQ(car.vehicle->reports.size(), 1u);
    EXPECT_GT(car.vehicle->reports[0].amount, 2.0f);
    // The wall is centred on z = 30 and 1 thick, so its near face is at 29.5.
    EXPECT_NEAR(car.vehicle->reports[0].point.z, 29.5f, 0.3f);
}

class DetachableTest : public CollisionDamageTest {
protected:
    DetachableObject* MakeDoor(bool useDetachSpeed) {
        GameObject* door = CreateGameObject("Door", car.body.root->transform());
        door->transform()->SetLocalPosition({0.95f, 0.1f, 0.5f});
        door->AddComponent<BoxCollider>()->SetSize({0.1f, 0.5f, 1.0f});
        GameObject* glass = CreateGameObject("Glass", door->transform());
        lamp = glass->AddComponent<VQ::DamageableObject>();
        // The door is inactive while the component is added and filled in, so that it becomes
        // active with its mass, force and joint already set. The glass child exists by then too.
        door->SetActive(false);
        auto* d = door->AddComponent<DetachableObject>();
        d->Mass = 20;
        d->LooseForce = 30;
        VQ::PartJoint j;
        j.hingeAnchor = {0, 0, 0.5f};
        j.hingeAxis = {0, 1, 0};
        j.useLimits = true;
        j.maxLimit = 70;
        // The tear-off rule used by the drag test: above speed 20, moving in direction 1, for 1 s.
        j.UseDetachSpeed = useDetachSpeed;
        j.maxDetachSpeed = 20;
        j.DetachTime = 1;
        j.carDirection = 1;
        d->Joints = {j};
        door->SetActive(true);
        Steps(1);
        return d;
    }
    VQ::DamageableObject* lamp = nullptr;
};

TEST_F(DetachableTest, LoosensWhenHitsUseUpItsHealth) {
    DetachableObject* d = MakeDoor(false);
    // LooseForce is 30: the first hit leaves 10, and the second, 15, uses up the rest.
    d->SetDamageForce(20);
    EXPECT_FALSE(d->IsLoose());
    d->SetDamageForce(15);
    EXPECT_TRUE(d->IsLoose());
    ASSERT_NE(d->Hinge(), nullptr);
    // The loose door takes its 20 out of the car's mass of 1200.
    EXPECT_FLOAT_EQ(car.body.rb->mass(), 1180);
    d->LooseStep(0.02f);
    EXPECT_TRUE(lamp->IsDead());  // the glass under it breaks
}

TEST_F(DetachableTest, DragAlongTooFastTearsItOffAfterItsTime) {
    DetachableObject* d = MakeDoor(true);
    d->SetAsLoose();
    car.vehicle->speed = 25;
    // Speed 25 is over the limit of 20, and nine steps of 0.1 stop just short of the 1 s limit.
    for (int i = 0; i < 9; ++i) d->LooseStep(0.1f);
    EXPECT_FALSE(d->IsDetached());
    EXPECT_NEAR(d->DetachTimer(), 0.9f, 1e-4f);
    car.vehicle->direction = -1;  // backwards: the timer starts over
    d->LooseStep(0.1f);
    EXPECT_EQ(d->DetachTimer(), 0);
    car.vehicle->direction = 1;
    for (int i = 0; i < 9; ++i) d->LooseStep(0.1f);
    EXPECT_FALSE(d->IsDetached());
    // Ten steps of 0.1 add up to about 1, where rounding could decide the outcome; the eleventh
    // puts the timer clearly past it.
    d->LooseStep(0.1f);
    d->LooseStep(0.1f);
    EXPECT_TRUE(d->IsDetached());
    EXPECT_EQ(d->transform()->parent(), nullptr);
    EXPECT_FALSE(d->enabled());
}

TEST_F(DetachableTest, RestoreGivesTheMassBackOverManyCycles) {
    DetachableObject* d = MakeDoor(false);
    // Repeated because a mass taken twice or given back short would add up from cycle to cycle.
    // Each pass must end at exactly 1200, with the hinge gone and the door back under the car
    // where MakeDoor placed it.
    for (int i = 0; i < 5; ++i) {
        d->SetAsLoose();
        EXPECT_FLOAT_EQ(car.body.rb->mass(), 1180);
        Steps(1);
        d->RestoreObject();
        Steps(1);
        EXPECT_FLOAT_EQ(car.body.rb->mass(), 1200) << i;
        EXPECT_FALSE(d->IsLoose());
        EXPECT_EQ(d->Hinge(), nullptr);
        EXPECT_EQ(d->transform()->parent(), car.body.root->transform());
        EXPECT_LT(Vector3::Distance(d->transform()->localPosition(), Vector3(0.95f, 0.1f, 0.5f)), 1e-4f);
    }
}

TEST_F(DetachableTest, PartWithoutJointsFallsOffNextFrame) {
    DetachableObject* d = MakeDoor(false);
    // Cleared after MakeDoor has activated the door, so SetAsLoose finds no joint to hang it on.
    // The result is looked at one frame later.
    d->Joints.clear();
    d->SetAsLoose();
    Steps(1);
    EXPECT_TRUE(d->IsDetached());
}

}  // namespace driving_test
