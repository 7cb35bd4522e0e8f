/*
 * Provides a car whose physical surroundings are under the test's control. MakeRig assembles a
 * body without gravity, four fake wheels and the real car controller, and activates the whole only
 * when it is fully wired. The wheels return whatever readings the test assigns and record the
 * torques and angles they are sent, so drivetrain logic can be examined without tyre physics.
 * VehicleTest gives each test a reset process state and a fixed random seed, and offers helpers
 * that advance the runtime in fixed steps.
 */
#pragma once
// Shared set-up of the driving tests: fake wheels whose figures the test
// sets, a car body without gravity, and a step helper.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/hub/HubNotices.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "driving/ground/GroundDetection.h"
#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleParts.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "support/ProcessState.h"

namespace vehicle_test {
using namespace engine;
using namespace VQ;

// Readings and commands are kept apart: a torque that is set here never changes rpm, slip or
// grounding. A test that needs a wheel to respond has to assign the reading itself.
class FakeWheel : public VehicleWheel {
public:
    float rpm = 0, slip = 0;
    bool grounded = true, sideSlip = false;
    float motor = 0, brake = 0, steer = 0;
    float inertia = 0;  // kg·m²; 0 tells the drivetrain it is not known
    float radius = 0;   // m; 0 tells the drivetrain it is not known
    bool handBrake = false;
    std::vector<std::string>* calls = nullptr;  // records the order of the drivetrain's calls

    float RPM() const override { return rpm; }
    float ForwardSlipNormalized() const override { return slip; }
    bool IsGrounded() const override { return grounded; }
    bool HasSideSlip() const override { return sideSlip; }
    float SpinInertia() const override { return inertia; }
    float Radius() const override { return radius; }
    void SetMotorTorque(float t, bool) override {
        motor = t;
        Note("motor");
    }
    void SetBrakeTorque(float share) override {
        brake = share;
        Note("brake");
    }
    void SetHandBrake(bool on) override { handBrake = on; }
    void SetSteerAngle(float deg) override {
        steer = deg;
        Note("steer");
    }

private:
    // Repeats in a row are dropped, so motor, motor, brake is recorded as motor, brake. Nothing is
    // recorded while calls is null; the vector belongs to the test and must outlive the steps that
    // write to it. The hand brake is not recorded.
    void Note(const char* what) {
        if (calls && (calls->empty() || calls->back() != what)) calls->push_back(what);
    }
};

// Holds a default record from the start, so GetCarData is non-null until a test stores something
// else.
class FakeCar : public Behaviour, public ICar {
public:
    std::shared_ptr<CarData> data = std::make_shared<CarData>();
    std::shared_ptr<CarData> GetCarData() const override { return data; }
    void SetCarData(std::shared_ptr<CarData> d) override { data = std::move(d); }
    Transform* GetTransform() const override { return transform(); }
};

// Exposes the sub-steps so a test can run one alone.
class TestCarController : public CarController {
public:
    using CarController::BrakeStep;
    using CarController::EngineStep;
    using CarController::SteerStep;
    using CarController::TransmissionStep;
    using CarController::VehicleStep;
    // Writes the flag directly and bypasses the controller's normal way of starting or stopping
    // the engine.
    void SetEngineOn(bool on) { engineIsOn_ = on; }
};

struct Rig {
    GameObject* root = nullptr;
    TestCarController* car = nullptr;
    ScriptedCarControl* control = nullptr;
    FakeCar* record = nullptr;
    // Holds the same wheels in the same order as the controller's list, so an index means the same
    // wheel in both.
    std::vector<FakeWheel*> wheels;  // FL, FR, RL, RR; rear drive, front steer
};

// A floating car (no gravity) so the test sets its velocity itself.
inline Rig MakeRig(bool withControl = true, bool engineOn = true) {
    Rig r;
    r.root = CreateGameObject("TestCar");
    // Kept inactive during assembly: the components must not wake before the wheels, gearbox and
    // engine flag below are in place. Activation is therefore the last step before returning.
    r.root->SetActive(false);
    r.root->AddComponent<BoxCollider>()->SetSize({1.8f, 0.5f, 4.2f});
    auto* rb = r.root->AddComponent<Rigidbody>();
    rb->SetMass(1200);
    rb->SetUseGravity(false);
    // No angular drag, so a spin given by the test is not damped by the body.
    rb->SetAngularDrag(0);
    auto* body = CreateMeshObject("Body", Mesh::CreateBox({1.8f, 0.6f, 4.2f}), Color(1, 0, 0), r.root->transform());
    r.record = r.root->AddComponent<FakeCar>();
    if (withControl) r.control = r.root->AddComponent<ScriptedCarControl>();
    r.car = r.root->AddComponent<TestCarController>();
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = CreateGameObject(names[i], r.root->transform());
        auto* fw = w->AddComponent<FakeWheel>();
        // Indices 0 and 1 are the steered front wheels, 2 and 3 the driven rear ones; no wheel is
        // both.
        fw->DriveWheel = i >= 2;
        fw->IsSteeringWheel = i < 2;
        r.wheels.push_back(fw);
        r.car->Wheels.push_back(fw);
    }
    r.car->BaseViews.push_back(body->GetComponent<MeshRenderer>());
    r.car->Gearbox.GearsRatio = {3.5f, 2.1f, 1.4f, 1.0f};
    r.car->Gearbox.MainRatio = 3.0f;
    // Both keys have the value 1, so torque does not vary with engine speed and expected figures
    // stay simple.
    r.car->Engine.MotorTorqueFromRpmCurve = AnimationCurve{{0.0f, 1.0f}, {10.0f, 1.0f}};
    r.car->StartEngineInAwake = engineOn;
    r.root->SetActive(true);
    return r;
}

// Sets the reading of all four wheels at once, which stands for a car rolling without a difference
// between axles or sides.
inline void SetWheelRpm(Rig& r, float rpm) {
    for (auto* w : r.wheels) w->rpm = rpm;
}

class VehicleTest : public ::testing::Test {
protected:
    // The fixed seed makes random choices repeat from run to run. Derived fixtures call this first
    // and then add their own state; some tests also call it again to start over in the middle.
    void SetUp() override {
        carlot::test::ResetProcessState();
        Random::InitState(7);
        Application::isHeadless = true;
    }
    // Listeners and settings are cleared before the runtime, and the headless flag is put back in
    // case a test switched it off.
    void TearDown() override {
        EventManager::NewNotification.Clear();
        B::ResetForTests();
        Application::isHeadless = true;
        Runtime::Reset();
    }
    // The ground detection and a flat 400 m pad with its top at 0, for cars that drive.
    static void LayGroundPad() {
        VQ::GroundDetection::CreateDefault();
        GameObject* ground = CreateGameObject("Pad");
        // The box is 1 m high and centred at -0.5, which puts its top at 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    }
    // Counts exact steps of the fixed length, for tests that depend on what happens in a given
    // step; Step below takes a duration instead.
    static void Steps(int n) { Runtime::Current().StepFrames(n, Time::fixedDeltaTime); }
    static void Step(float seconds) { Runtime::Current().StepSeconds(seconds, Time::fixedDeltaTime); }
};

}  // namespace vehicle_test
