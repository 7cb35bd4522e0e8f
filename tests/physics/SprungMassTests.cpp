// The wheels' shares of the body's weight follow the body's mass and the
// wheel layout, though they are only recomputed when one of them changes.
#include "PhysicsFixture.h"

namespace physics_test {

class SprungMassTest : public PhysicsTest {
protected:
    static float Sum(const TestCar& car) {
        float s = 0;
        for (auto* w : car.wheels) s += w->sprungMass();
        return s;
    }
};

TEST_F(SprungMassTest, SharesFollowMassCentreAndLayout) {
    Ground();
    TestCar car = MakeCar({0, TestCar::RestHeight(), 0});
    Steps(5);
    EXPECT_NEAR(Sum(car), 1200.0f, 0.01f);
    float front = car.wheels[0]->sprungMass();

    car.rb->SetMass(1500.0f);
    Steps(1);
    EXPECT_NEAR(Sum(car), 1500.0f, 0.01f);

    // Centre of mass moved forwards: the front axle carries more.
    car.rb->SetCenterOfMass({0, -0.1f, 0.6f});
    Steps(1);
    EXPECT_GT(car.wheels[0]->sprungMass(), front * 1500.0f / 1200.0f + 1.0f);

    // A rear wheel switched off: the other three carry it all.
    car.wheels[3]->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(car.wheels[3]->sprungMass(), 0.0f);
    EXPECT_NEAR(Sum(car), 1500.0f, 0.01f);
    car.wheels[3]->SetEnabled(true);
    Steps(1);
    EXPECT_GT(car.wheels[3]->sprungMass(), 0.0f);

    // A wheel moved along the body: the shares are worked out again.
    float rear = car.wheels[2]->sprungMass();
    Vector3 p = car.wheels[2]->transform()->localPosition();
    car.wheels[2]->transform()->SetLocalPosition({p.x, p.y, p.z - 0.5f});
    car.wheels[3]->transform()->SetLocalPosition({-p.x, p.y, p.z - 0.5f});
    Steps(1);
    EXPECT_NE(car.wheels[2]->sprungMass(), rear);
    EXPECT_NEAR(Sum(car), 1500.0f, 0.01f);
}

TEST_F(SprungMassTest, ANewCarInTheSamePlaceGetsItsShares) {
    Ground();
    for (int round = 0; round < 3; ++round) {
        TestCar car = MakeCar({0, TestCar::RestHeight(), 0});
        Steps(2);
        EXPECT_NEAR(Sum(car), 1200.0f, 0.01f) << round;
        DestroyImmediate(car.root);
        Steps(1);
    }
}

}  // namespace physics_test
