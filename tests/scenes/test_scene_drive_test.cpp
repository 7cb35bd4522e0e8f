// The test scene's car driven from the keyboard: the engine starts on the
// pedal, the car moves off and steers, couples the trailer and resets.
#include <gtest/gtest.h>

#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleParts.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "scenes/test_scene/TestScene.h"
#include "support/ProcessState.h"

namespace {
using namespace engine;

class TestSceneDrive : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        RegisterTestScene();
        Runtime::Current().LoadSceneNow(scenes::kTestSceneIndex);
        Steps(50);  // settle on the suspension
        for (auto* c : FindObjectsOfType<VQ::CarController>())
            if (c->IsPlayerVehicle) car = c;
        trailer = FindObjectOfType<VQ::TrailerController>();
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    static void Steps(int n) { Runtime::Current().StepFrames(n, Time::fixedDeltaTime); }
    static void Key(Key k, bool down) {
        Input::InjectKey(k, down);
        Steps(1);
    }
    VQ::CarController* car = nullptr;
    VQ::TrailerController* trailer = nullptr;
};

TEST_F(TestSceneDrive, KeyboardDrivesTheCarAndCouplesTheTrailer) {
    ASSERT_NE(car, nullptr);
    ASSERT_NE(trailer, nullptr);
    EXPECT_FALSE(car->EngineIsOn());
    EXPECT_TRUE(car->VehicleIsGrounded());

    // T couples the trailer standing at the hitch.
    Key(Key::T, true);
    Key(Key::T, false);
    EXPECT_EQ(car->ConnectedTrailer.get(), trailer);

    Vector3 start = car->transform()->position();
    Input::InjectKey(Key::W, true);
    Steps(150);
    EXPECT_TRUE(car->EngineIsOn());
    EXPECT_GE(car->CurrentGear(), 1);
    EXPECT_GT(car->CurrentSpeed(), 2.0f);
    Input::InjectKey(Key::D, true);
    Steps(20);
    EXPECT_GT(car->CurrentSteerAngle, 1.0f);
    Input::InjectKey(Key::D, false);
    Input::InjectKey(Key::W, false);
    EXPECT_GT(Vector3::Distance(car->transform()->position(), start), 3.0f);
    // The trailer follows.
    EXPECT_LT(Vector3::Distance(trailer->transform()->position(), car->transform()->position()), 6.0f);

    // Brake to a stop.
    Input::InjectKey(Key::S, true);
    for (int i = 0; i < 400 && car->CurrentSpeed() > 0.2f; ++i) Steps(1);
    Input::InjectKey(Key::S, false);
    EXPECT_LT(car->CurrentSpeed(), 0.5f);
}

}  // namespace
