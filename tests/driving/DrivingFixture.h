/*
 * Builds a car whose game wheels can be tested without a full car controller. MakeGameCar takes
 * the physics test car, adds a TestVehicle that answers the wheels' questions, puts a VQ::Wheel on
 * each wheel object and joins them in a WheelController. A test writes the TestVehicle's fields to
 * choose what the wheels are told, and reads its counter and lists to see what was sent back. The
 * wheel order front left, front right, rear left, rear right is built into the index arithmetic.
 */
#pragma once
// A box car with game wheels on the physics test car, driven straight
// through the wheels' own interface.
#include <gtest/gtest.h>

#include "driving/WheelController.h"
#include "driving/damage/VehicleDamageController.h"
#include "driving/ground/GroundDetection.h"
#include "driving/wheels/Wheel.h"
#include "driving/wheels/WheelVehicle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "physics/PhysicsFixture.h"

namespace driving_test {
using namespace engine;
using namespace physics_test;

// The answers are plain fields that nothing in this class updates: speed stays at what the test
// wrote, even while the body moves.
class TestVehicle : public Behaviour, public VQ::IWheelVehicle, public VQ::IVehicleDamageTarget {
public:
    bool visible = true, handBrake = false, drive = true, buyable = false;
    float speed = 0;     // m/s
    int direction = 1;
    int resetDriveWheelsCalls = 0;
    float racingPercent = 1, driftPercent = 1;
    struct Report {
        Vector3 point;
        float amount;
    };
    std::vector<Report> reports;
    std::vector<Report> partShares;  // amount: the contact's share of the speed

    bool VehicleIsVisible() const override { return visible; }
    bool InHandBrake() const override { return handBrake; }
    bool IsDriveState() const override { return drive; }
    void ResetDriveWheels() override { ++resetDriveWheelsCalls; }
    float CurrentSpeed() const override { return speed; }
    int VehicleDirection() const override { return direction; }
    float RacingKitGeneralPercent() const override { return racingPercent; }
    float DriftKitGeneralPercent() const override { return driftPercent; }
    bool IsBuyable() const override { return buyable; }
    void AddDamagePoint(const Vector3& p, float amount) override { reports.push_back({p, amount}); }
    // The parameter hides the field of the same name, so the value stored is the one passed in,
    // not the vehicle's speed.
    void AddPartDamage(const Vector3& p, float speed) override { partShares.push_back({p, speed}); }
};

// Holds bare pointers to components living on scene objects, so it must not be used once those
// objects are gone.
struct GameCar {
    TestCar body;
    TestVehicle* vehicle = nullptr;
    std::array<VQ::Wheel*, 4> wheels{};  // FL, FR, RL, RR
    WheelController* set = nullptr;
};

inline GameCar MakeGameCar(const Vector3& pos, const Quaternion& rot = Quaternion::identity()) {
    GameCar car;
    car.body = MakeCar(pos, rot);
    car.vehicle = car.body.root->AddComponent<TestVehicle>();
    for (size_t i = 0; i < 4; ++i) {
        GameObject* go = car.body.wheels[i]->gameObject();
        GameObject* view = CreateGameObject("View", go->transform());
        CreateGameObject("Rim", view->transform());
        go->SetActive(false);  // editor fields first, as a template would hold them
        auto* w = go->AddComponent<VQ::Wheel>();
        w->IsFrontWheel = i < 2;
        // Odd indices are the right-hand wheels, 1 in front and 3 at the rear.
        w->IsRightWheel = i % 2 == 1;
        w->SteerPercent = i < 2 ? 1.0f : 0.0f;
        // Rear-wheel drive: the front pair steers, while the rear pair takes both the drive and
        // the handbrake.
        w->DriveWheel = i >= 2;
        w->HandBrakeWheel = i >= 2;
        w->WheelView = Ref<Transform>(view->transform());
        go->SetActive(true);
        car.wheels[i] = w;
    }
    // Linked in a second pass because each wheel needs its partner on the same axle to exist
    // already. The links go both ways.
    car.wheels[0]->AntiRollWheel = Ref<VQ::Wheel>(car.wheels[1]);
    car.wheels[1]->AntiRollWheel = Ref<VQ::Wheel>(car.wheels[0]);
    car.wheels[2]->AntiRollWheel = Ref<VQ::Wheel>(car.wheels[3]);
    car.wheels[3]->AntiRollWheel = Ref<VQ::Wheel>(car.wheels[2]);
    car.set = car.body.root->AddComponent<WheelController>();
    for (size_t i = 0; i < 4; ++i) {
        // Collider and wheel are appended together, so the same index in both lists means the same
        // wheel, left before right.
        auto& cols = i < 2 ? car.set->frontWheelColliders : car.set->rearWheelColliders;
        auto& ws = i < 2 ? car.set->frontWheels : car.set->rearWheels;
        cols.emplace_back(car.body.wheels[i]);
        ws.emplace_back(car.wheels[i]);
    }
    car.set->_carController = car.vehicle;
    return car;
}

class DrivingTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base set-up runs first; the fixed seed after it gives each test the same random
        // sequence.
        PhysicsTest::SetUp();
        Random::InitState(7);
    }
};

}  // namespace driving_test
