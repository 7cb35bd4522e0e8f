/*
 * Builds small scenes for the physics tests and runs them in fixed steps. The free functions
 * create a game object, place it, give it a collider and, for a moving body, a rigidbody, then
 * hand back a raw pointer that the caller does not delete. MakeCar wires the same kinds of parts
 * into a TestCar, whose methods only write wheel inputs, so these act when the runtime is next
 * stepped. PhysicsTest resets state on both sides of a test, so nothing built in one test should
 * be used in the next.
 */
#pragma once
// Shared set-up for the physics tests and the physics benchmark.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/ProcessState.h"

namespace physics_test {
using namespace engine;

// Gets no Rigidbody, so it stays where it is put. The size is in full edge lengths: Ground is 1
// thick and centred at y = -0.5, which brings its top to 0.
inline GameObject* StaticBox(const char* name, const Vector3& pos, const Vector3& size,
                             const Quaternion& rot = Quaternion::identity(), int layer = 0) {
    GameObject* go = CreateGameObject(name);
    go->layer = layer;
    go->transform()->SetPositionAndRotation(pos, rot);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// A flat ground whose top is at y = 0.
inline GameObject* Ground(float size = 400.0f) { return StaticBox("Ground", {0, -0.5f, 0}, {size, 1, size}); }

// Returns the body, not the game object; callers reach the object through gameObject(), for
// example to change its layer.
inline Rigidbody* DynamicBox(const char* name, const Vector3& pos, const Vector3& size, float mass) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

inline Rigidbody* DynamicSphere(const char* name, const Vector3& pos, float radius, float mass) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

// A 1200 kg car: a box body and four wheel colliders, rear-wheel drive.
struct TestCar {
    GameObject* root = nullptr;
    Rigidbody* rb = nullptr;
    std::array<WheelCollider*, 4> wheels{};  // FL, FR, RL, RR
    // With these constants RestHeight() is 0.15 + 0.2 * 0.5 + 0.34 = 0.59.
    static constexpr float kRadius = 0.34f;
    static constexpr float kTravel = 0.2f;
    static constexpr float kWheelY = -0.15f;  // wheel centre at full compression, car frame
    // Height of the car's origin above flat ground with the suspension at its target.
    static float RestHeight() { return -kWheelY + kTravel * 0.5f + kRadius; }

    void Drive(float torque) {
        wheels[2]->motorTorque = torque;
        wheels[3]->motorTorque = torque;
    }
    void Brake(float torque) {
        for (auto* w : wheels) w->brakeTorque = torque;
    }
    void Steer(float degrees) {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    // Only the part of the velocity along the car's nose counts: sideways sliding adds nothing,
    // and rolling backwards gives a negative speed.
    float ForwardSpeed() const { return Vector3::Dot(rb->velocity(), root->transform()->forward()); }
};

inline TestCar MakeCar(const Vector3& pos, const Quaternion& rot = Quaternion::identity()) {
    TestCar car;
    car.root = CreateGameObject("Car");
    car.root->transform()->SetPositionAndRotation(pos, rot);
    car.root->AddComponent<BoxCollider>()->SetSize({1.8f, 0.5f, 4.2f});
    car.rb = car.root->AddComponent<Rigidbody>();
    car.rb->SetMass(1200.0f);
    car.rb->SetCenterOfMass({0, -0.1f, 0.05f});
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    const Vector3 at[4] = {{-0.8f, TestCar::kWheelY, 1.35f},
                           {0.8f, TestCar::kWheelY, 1.35f},
                           {-0.8f, TestCar::kWheelY, -1.35f},
                           {0.8f, TestCar::kWheelY, -1.35f}};
    for (int i = 0; i < 4; ++i) {
        // Parented to the root, so the positions in at[] are in the car's frame and turn with rot.
        GameObject* w = CreateGameObject(names[i], car.root->transform());
        w->transform()->SetLocalPosition(at[i]);
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius = TestCar::kRadius;
        wc->suspensionDistance = TestCar::kTravel;
        wc->mass = 20.0f;
        // The 0.5 goes with the kTravel * 0.5f in RestHeight(); change both together.
        wc->suspensionSpring = {35000.0f, 4500.0f, 0.5f};
        wc->ConfigureVehicleSubsteps(40.0f, 100, 20);
        car.wheels[(size_t)i] = wc;
    }
    return car;
}

inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
    }
    void TearDown() override { Runtime::Reset(); }
    // Takes a time in seconds, while Steps takes a number of fixed steps.
    static void Step(float seconds) { Runtime::Current().StepSeconds(seconds, Time::fixedDeltaTime); }
    static void Steps(int n) { Runtime::Current().StepFrames(n, Time::fixedDeltaTime); }
};

}  // namespace physics_test
