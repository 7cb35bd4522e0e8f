// The test scene's car driven from the keyboard: the engine starts on the
// pedal, the car moves off and steers, couples the trailer and resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "driving/vehicle/CarController.h"
#include "driving/vehicle/VehicleParts.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "driving/ai/AIControl.h"
#include "driving/player/CarCams.h"
#include "driving/player/CarManager.h"
#include "driving/player/GameController.h"
#include "scenes/test_scene/TestScene.h"
#include "scenes/test_scene/TestTrack.h"
#include "support/KeyDriving.h"
#include "support/ProcessState.h"

namespace {
using namespace engine;

// Loads the test scene afresh for each test and works it through injected keys, advancing the game
// in fixed steps so that results can be read between them. The fixture looks up the player's car
// and the trailer once the scene has settled, and the tests drive and couple them, watch the
// computer drivers, cycle the cameras and switch cars. A key press takes two calls of Key, down
// and up, while a key held over many steps is injected directly and has to be released by the
// test. Process state is reset before and after each test.
class TestSceneDrive : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        // The scene has to be registered before it can be loaded by its index.
        RegisterTestScene();
        Runtime::Current().LoadSceneNow(scenes::kTestSceneIndex);
        Steps(50);  // settle on the suspension
        // The computer drivers have CarControllers too, so the flag picks out the player's. The
        // pointer stays null if no car carries it.
        for (auto* c : FindObjectsOfType<VQ::CarController>())
            if (c->IsPlayerVehicle) car = c;
        trailer = FindObjectOfType<VQ::TrailerController>();
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    // Each frame lasts exactly one fixed time step, so n counts frames and physics steps alike.
    static void Steps(int n) { Runtime::Current().StepFrames(n, Time::fixedDeltaTime); }
    // The step after the change lets the scene see it; down and up without a step between could
    // pass unnoticed. In the tests Key::T still means the engine's type, because a name before ::
    // is looked up among types and namespaces, not functions.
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

    // Off along the nose, then bearing right, on the keys with feedback: a
    // fixed key script takes another path whenever the gears change.
    const Vector3 start = car->transform()->position();
    // Flattened and normalized again, so the distances below are measured along the ground even if
    // the nose is tilted.
    Vector3 ahead = car->transform()->forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    // The order of the operands decides the side: with ahead (0,0,1), up x ahead is (1,0,0), while
    // the reverse would point left.
    const Vector3 right = Vector3::Cross(Vector3::up(), ahead);
    // Highest values seen on the way, since the car may have slowed or straightened its wheels by
    // the time it arrives.
    float topSpeed = 0, rightLock = 0;
    bool engineOn = false;
    const bool arrived = carlot::test::DriveAlong(car, {{start + ahead * 10.0f, 5}, {start + ahead * 16.0f + right * 5.0f, 5}}, 2.5f,
                                                  60 * 15, [&] {
                                                      engineOn = engineOn || car->EngineIsOn();
                                                      topSpeed = std::max(topSpeed, car->CurrentSpeed());
                                                      rightLock = std::max(rightLock, car->CurrentSteerAngle);
                                                      return false;
                                                  });
    EXPECT_TRUE(arrived) << carlot::test::Where(car);
    EXPECT_TRUE(engineOn);
    EXPECT_GE(car->CurrentGear(), 1);
    EXPECT_GT(topSpeed, 2.0f);
    EXPECT_GT(rightLock, 1.0f) << "D turns the wheels right";
    // Lets go of the driving keys before S is pressed for the braking below.
    scenekit::KeyDriver::Release();
    EXPECT_GT(Vector3::Distance(car->transform()->position(), start), 3.0f);
    // The trailer follows.
    EXPECT_LT(Vector3::Distance(trailer->transform()->position(), car->transform()->position()), 6.0f);

    // Brake to a stop.
    Input::InjectKey(Key::S, true);
    // Ends at 0.2 or after 400 steps. Leaving at 0.2 meets the 0.5 limit below, so that check can
    // fail only when the steps run out.
    for (int i = 0; i < 400 && car->CurrentSpeed() > 0.2f; ++i) Steps(1);
    Input::InjectKey(Key::S, false);
    EXPECT_LT(car->CurrentSpeed(), 0.5f);
}

TEST_F(TestSceneDrive, ComputerDriversLapTheTrackAndThePursuerWaitsForThePlayer) {
    auto* racer = FindObjectOfType<VQ::RaceAIControl>();
    auto* drifter = FindObjectOfType<VQ::DriftAIControl>();
    auto* pursuer = FindObjectOfType<VQ::PursuitAIControl>();
    ASSERT_TRUE(racer && drifter && pursuer);
    ASSERT_TRUE(racer->Ready() && drifter->Ready() && pursuer->Ready());
    const float lap = racer->Path->Length();
    float worst = 0;
    // At 50 steps a second this allows one minute, and it ends early once the racer has done its
    // lap.
    for (int i = 0; i < 50 * 60 && racer->ProgressDistance < lap; ++i) {
        Steps(1);
        Vector3 p = racer->Car->transform()->position();
        p.y = 0;
        // The track is a circle round the origin, so the distance from the origin less the radius
        // is how far the car has strayed: 3 outside gives 3, 4 inside gives -4, and worst becomes
        // 4.
        worst = std::max(worst, std::fabs(p.magnitude() - scenes::kTestTrackRadius));
    }
    EXPECT_GE(racer->ProgressDistance, lap) << "a lap within a minute";
    EXPECT_LT(worst, 5.0f) << "on the road";
    // Read when the racer's loop ends, so both have had the same time; half the length of the
    // racer's lap is enough here.
    EXPECT_GT(drifter->ProgressDistance, lap * 0.5f);
    EXPECT_FALSE(pursuer->InPursuit) << "the player's car is far from its corner";
    EXPECT_TRUE(pursuer->HandBrake());
    ASSERT_TRUE(car->CarControl());
    EXPECT_FALSE(car->CarControl()->IsPositioningAI()) << "the player's car keeps its keys";
}

TEST_F(TestSceneDrive, CCyclesTheSmallCamerasAndAHitShakesTheCurrentOne) {
    auto* manager = VQ::CarManager::Instance();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->cams.size(), 3u);
    EXPECT_FALSE(manager->currentCam) << "the scene's own view first";
    Key(Key::C, true);
    Key(Key::C, false);
    VQ::CarCam* cam = manager->currentCam.get();
    ASSERT_EQ(cam, manager->cams[0].get());
    EXPECT_TRUE(cam->gameObject()->activeInHierarchy());
    // Gives the camera time to take up its place before its position is judged.
    Steps(60);
    const Vector3 rel = cam->transform()->position() - car->transform()->position();
    // The dot product is the offset along the car's nose, negative behind it: 5 behind and 2 above
    // a level car gives -5.
    EXPECT_LT(Vector3::Dot(rel, car->transform()->forward()), -3.0f) << "the follow camera sits behind the car";
    // Starting from camera 0, three presses go through 1 and 2 and wrap round to 0.
    for (int want : {1, 2, 0}) {
        Key(Key::C, true);
        Key(Key::C, false);
        EXPECT_EQ(manager->currentCamIndex, want);
        EXPECT_TRUE(manager->currentCam->gameObject()->activeInHierarchy());
    }
    // Drive into the blue box: the hit shakes the follow camera.
    cam = manager->currentCam.get();
    bool shook = false;
    // Transform and rigid body are both set, so the object and its physics agree on the pose
    // before the next step.
    car->transform()->SetPosition({4.5f, 0.7f, -4.0f});
    car->transform()->SetRotation(Quaternion::identity());
    car->RB()->SetPosition({4.5f, 0.7f, -4.0f});
    car->RB()->SetRotation(Quaternion::identity());
    Input::InjectKey(Key::W, true);
    for (int i = 0; i < 300 && !shook; ++i) {
        Steps(1);
        // Checked after each step, so a shake that lasts a short while is not missed.
        shook = cam->isDamage;
    }
    Input::InjectKey(Key::W, false);
    EXPECT_TRUE(shook);
    Key(Key::V, true);
    Key(Key::V, false);
    EXPECT_FALSE(manager->currentCam);
    EXPECT_FALSE(cam->gameObject()->activeInHierarchy());
}

TEST_F(TestSceneDrive, TheDemoControllerCyclesTheCarsAndTheTimeScale) {
    auto* demo = VQ::GameController::Instance();
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->PlayerCar1.get(), car);
    ASSERT_EQ(demo->AllCars.size(), 5u) << "the player's car, the three computer drivers and the motorbike";
    auto* manager = VQ::CarManager::Instance();
    // As many presses as cars make one full round: with five, the first press leaves the player's
    // car and the fifth returns to it.
    const size_t n = demo->AllCars.size();
    std::vector<VQ::CarController*> seen;
    for (size_t i = 0; i < n; ++i) {
        Key(Key::N, true);
        Key(Key::N, false);
        VQ::CarController* now = demo->PlayerCar1.get();
        ASSERT_TRUE(now);
        seen.push_back(now);
        EXPECT_TRUE(now->IsPlayerVehicle);
        int players = 0;
        // Each flag adds 0 or 1, so the sum shows that the former car lost its flag when the new
        // one gained it.
        for (auto& c : demo->AllCars) players += c->IsPlayerVehicle;
        EXPECT_EQ(players, 1);
        EXPECT_EQ(manager->car()->GetTransform(), now->transform()) << "the small cameras follow it";
    }
    EXPECT_EQ(seen.back(), car) << "round to the first car again";
    // The computer drivers kept their cars while the player rode along.
    for (auto* c : seen)
        if (auto* ai = c->GetComponent<VQ::BaseAIControl>()) {
            // Cars without an AI component are passed over by the condition above.
            EXPECT_EQ(c->CarControl(), static_cast<VQ::ICarControl*>(ai));
        }

    // Rows carry on from each other in steps of 0.1: 1.0 to 1.1, then three down to 0.8. Twenty up
    // would make 2.8 but stop at 2.0, and thirty down stop at 0.1.
    for (auto [key, presses, scale] : {std::tuple{Key::Equals, 1, 1.1f}, {Key::Minus, 3, 0.8f}, {Key::Equals, 20, 2.0f},
                                       {Key::Minus, 30, 0.1f}}) {
        for (int i = 0; i < presses; ++i) {
            Key(key, true);
            Key(key, false);
        }
        // Repeated float steps of 0.1 do not land exactly on the decimal value, hence the
        // tolerance.
        EXPECT_NEAR(Time::timeScale, scale, 1e-4f);
    }
    // The last row leaves the scale at 0.1; it is put back before the scene is loaded again.
    Time::timeScale = 1;
    Key(Key::F3, true);
    Key(Key::F3, false);
    Steps(2);
    // The old controller belonged to the scene just replaced, so its address is compared but never
    // dereferenced; the same care applies to `car` and `seen` from here on.
    EXPECT_NE(VQ::GameController::Instance(), demo) << "the scene was loaded again";
    EXPECT_TRUE(VQ::GameController::Instance());
}

}  // namespace
