// The player rig: binding and release, leaving the car, the rig templates,
// the driving input and its actions.
#include "base/hub/UIEvents.h"
#include "tests/driving/PlayerRigFixture.h"

namespace rig_test {
namespace {

// One rig moves between two cars. Entering the second car must undo the binding to the first
// without an explicit release in between.
TEST_F(RigTest, EnteringASecondCarReleasesTheFirstAndBindsEveryPartToTheSecond) {
    // The cars are made without a control component of their own, so the rig's input has no other
    // driver to displace.
    vehicle_test::Rig a = MakeRig(false), b = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    ASSERT_TRUE(r.rig && r.input && r.camera && r.hud);
    // Four parts of the rig are InitializePlayer objects, counting the controller itself, yet the
    // list holds three.
    EXPECT_EQ(r.rig->InitializeObjects.size(), 3u);
    r.rig->EnterInCar(a.car);
    EXPECT_TRUE(a.car->IsPlayerVehicle);
    EXPECT_EQ(a.car->CarControl(), r.input);
    r.rig->EnterInCar(b.car);
    EXPECT_FALSE(a.car->IsPlayerVehicle);
    EXPECT_EQ(a.car->CarControl(), nullptr);
    EXPECT_TRUE(b.car->IsPlayerVehicle);
    EXPECT_EQ(b.car->CarControl(), r.input);
    // The casts bring four different pointer types to one base type, which the braced list needs
    // in order to deduce its element type.
    for (InitializePlayer* part : {(InitializePlayer*)r.rig, (InitializePlayer*)r.input, (InitializePlayer*)r.camera,
                                   (InitializePlayer*)r.hud}) {
        EXPECT_EQ(part->Vehicle(), b.car);
        EXPECT_TRUE(part->gameObject()->activeSelf());
    }
}

TEST_F(RigTest, AfterUninitializeTheRigIsInactiveUnboundAndTheNextCarStartsWithClearPedals) {
    vehicle_test::Rig a = MakeRig(false), b = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    Pedals().gas = 1;
    Pedals().steering = 1;
    // Twenty steps are well beyond the slew time of the steering, so both values can be compared
    // with exactly 1.
    Steps(20);
    EXPECT_EQ(r.input->Acceleration(), 1.0f);
    EXPECT_EQ(r.input->Horizontal(), 1.0f);
    r.rig->Uninitialize();
    EXPECT_FALSE(r.rig->gameObject()->activeSelf());
    EXPECT_EQ(r.rig->Vehicle(), nullptr);
    EXPECT_EQ(r.rig->carController(), nullptr);
    EXPECT_FALSE(a.car->IsPlayerVehicle);
    EXPECT_EQ(a.car->CarControl(), nullptr);
    EXPECT_TRUE(r.rig->CanExitFromCar());
    EXPECT_FALSE(r.virtualCamera->enabled());
    // The control values do not carry over to the next car.
    EXPECT_EQ(r.input->Acceleration(), 0.0f);
    EXPECT_EQ(r.input->Horizontal(), 0.0f);
    EXPECT_EQ(r.input->TargetHorizontal, 0.0f);
    // The simulated pedals are released before the next car. The check after entering runs without
    // a step, so a value kept from the first car would still show there.
    Pedals().gas = 0;
    Pedals().steering = 0;
    r.rig->EnterInCar(b.car);
    EXPECT_EQ(b.car->CarControl()->Acceleration(), 0.0f);
}

TEST_F(RigTest, LeavingIsAllowedOnTheDesktopWithoutTheMobilePanelAndRefusedOnTheTopSpeedTrack) {
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    // Collects the cars for which leaving was requested. The event hands the request to its
    // listeners, so the list shows both whether it fired and for which car.
    std::vector<CarController*> asked;
    r.rig->OnExitAction.Add(this, [&](CarController* c) { asked.push_back(c); });
    r.rig->ExitFromCar();  // before any car
    EXPECT_TRUE(asked.empty());
    r.rig->EnterInCar(a.car);  // no object tagged "DrivePanelMobileUI" in the scene
    EXPECT_TRUE(r.rig->CanExitFromCar());
    // The input's own way out must reach the same event as a direct call on the controller.
    r.input->TryExitFromCar();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], a.car);
    // With the top speed flag set, both ways out are refused, so the count stays at the one
    // request made earlier.
    r.rig->SetIsPlayerInTopSpeed(true);
    r.rig->ExitFromCar();
    r.input->TryExitFromCar();
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(RigTest, DestroyingTheBoundRigClearsThePlayerVehicleFlag) {
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    ASSERT_TRUE(a.car->IsPlayerVehicle);
    // Immediate destruction means that the car's flag and the instance pointer are checked with no
    // step in between: the release has to happen during the destruction itself.
    DestroyImmediate(r.rig->gameObject());
    EXPECT_FALSE(a.car->IsPlayerVehicle);
    EXPECT_EQ(PlayerController::Instance(), nullptr);
    EXPECT_NE(PlayerController::GetOrCreatePlayerController(), nullptr);  // a new rig on the next request
}

TEST_F(RigTest, TheTemplateFollowsThePlatformAndTheRigIsMadeOnce) {
    struct Case {
        bool mobile;
        const char* tag;
    };
    for (const Case& c : {Case{false, "Untagged"}, Case{true, "CarControllerMobile"}}) {
        // The runtime is reset for each case because an existing rig is handed back as it is; the
        // mobile case would otherwise receive the desktop rig. The registered builders belong to
        // the settings and remain in place.
        Runtime::Reset();
        B::GetGameSettings().SimulateMobile = c.mobile;
        PlayerController* rig = PlayerController::GetOrCreatePlayerController();
        ASSERT_TRUE(rig);
        EXPECT_EQ(rig->gameObject()->tag, c.tag);
        // A second request must return the same object, and the search below confirms that no
        // other rig was left in the scene.
        EXPECT_EQ(PlayerController::GetOrCreatePlayerController(), rig);
        EXPECT_EQ(FindObjectsOfType<PlayerController>(true).size(), 1u);
    }
    B::GetGameSettings().SimulateMobile = false;
}

TEST_F(RigTest, EnteringWithoutACarDestroysTheRigAndLogs) {
    PlayerRig r = MakePlayerRig();
    // Counts only the exact message, so another error logged along the way does not satisfy the
    // test.
    int errors = 0;
    int id = Debug::AddListener([&](LogType t, const std::string& m) {
        if (t == LogType::Error && m == "Error initialize player: Car is null") ++errors;
    });
    EXPECT_FALSE(r.rig->Initialize(nullptr));
    Debug::RemoveListener(id);
    // The step lets the destruction of the rig take effect before the instance is checked.
    Steps(1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(PlayerController::Instance(), nullptr);
}

// Driving input.

TEST_F(RigTest, SteeringSlewsToFullInATenthOfASecond) {
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    Pedals().steering = 1;
    Runtime::Current().StepFrames(1, 0.02f);  // the key is read after the slew of its frame
    EXPECT_EQ(r.input->Horizontal(), 0.0f);
    // Full travel takes 0.1 s, so a frame of 0.02 s moves the axis by 0.2. The first frame still
    // slewed towards the old target of 0; these four bring it to 0.8 and the next one to 1.
    Runtime::Current().StepFrames(4, 0.02f);
    EXPECT_NEAR(r.input->Horizontal(), 0.8f, 1e-4f);
    Runtime::Current().StepFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(r.input->Horizontal(), 1.0f);
    Pedals().steering = -1;
    // Eleven frames: the first still aims at the old target of 1, and the other ten cover the
    // distance of 2 from 1 to -1 at 0.2 each.
    Runtime::Current().StepFrames(11, 0.02f);
    EXPECT_FLOAT_EQ(r.input->Horizontal(), -1.0f);
}

// Positive values become throttle and negative ones brake, so at most one of the pair is non-zero.
// An input of 1.5 yields a throttle of 1, not 1.5.
TEST_F(RigTest, TheVerticalAxisSplitsIntoThrottleAndBrakeOrReverse) {
    struct Case {
        float v, accel, brake;
    } cases[] = {{-0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}, {0, 0, 0}, {1, 1, 0}, {-1, 0, 1}, {1.5f, 1, 0}};
    for (const Case& c : cases) {
        auto [accel, brake] = CarControllerInput::SplitVertical(c.v);
        EXPECT_EQ(accel, c.accel) << c.v;
        EXPECT_EQ(brake, c.brake) << c.v;
    }
    // The gamepad's left trigger half pressed is the same -0.5.
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    Pedals().brake = 0.5f;
    // One step is enough here: unlike the steering, the pedal value is expected in full at once.
    Steps(1);
    EXPECT_EQ(r.input->Acceleration(), 0.0f);
    EXPECT_EQ(r.input->BrakeReverse(), 0.5f);
}

TEST_F(RigTest, HoldingTheMouseButtonToLookLeavesThrottleAndSteeringLive) {
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    // With this option on, the held mouse button turns the camera. The test makes sure that
    // looking around does not freeze the driving axes, both when the pedals are pressed and when
    // they are let go.
    r.input->RotateCameraWithMousePressed = true;
    r.rig->EnterInCar(a.car);
    Input::InjectMouseButton(0, true);
    Pedals().gas = 1;
    Pedals().steering = 1;
    Steps(10);
    EXPECT_TRUE(r.input->ManualCameraRotation());
    EXPECT_EQ(r.input->Acceleration(), 1.0f);
    EXPECT_EQ(r.input->Horizontal(), 1.0f);
    Pedals().gas = 0;
    Pedals().steering = 0;
    Steps(10);
    EXPECT_EQ(r.input->Acceleration(), 0.0f);
    EXPECT_EQ(r.input->Horizontal(), 0.0f);
    Input::InjectMouseButton(0, false);
}

TEST_F(RigTest, GearRequestsWithTheEngineOffNeitherShiftNorMoveTheGearPicture) {
    vehicle_test::Rig a = MakeRig(false, false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    std::vector<int> gearUi;
    EventManager::UIEvents.OnSetNextGearUI.Add(this, [&](std::int16_t d) { gearUi.push_back(d); });
    // Switched off after entering, so the outcome does not depend on what entering does to the
    // engine.
    a.car->SetEngineOn(false);
    const int before = a.car->CurrentGear();
    r.input->NextGear();
    r.input->PrevGear();
    EXPECT_EQ(a.car->CurrentGear(), before);
    EXPECT_TRUE(gearUi.empty());
    a.car->SetEngineOn(true);
    r.input->NextGear();
    r.input->PrevGear();
    // The event carries the direction of the request, 1 for up and -1 for down, and not the number
    // of the gear.
    EXPECT_EQ(gearUi, (std::vector<int>{1, -1}));
}

// Differs from the plain scripted control only in reporting itself as a positioning driver, which
// is what decides whether the player's input may replace it.
class PathDriver : public ScriptedCarControl {
public:
    bool IsPositioningAI() const override { return true; }
};

TEST_F(RigTest, BindingACarThatAPathDriverDrivesKeepsItsDriver) {
    struct Case {
        bool pathDriver;
        bool inputTakesOver;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        vehicle_test::Rig a = MakeRig(false);
        // Both cases give the car a driver before the rig binds to it. An ordinary scripted
        // control gives way to the player's input, while a path driver stays in charge.
        ScriptedCarControl* driver =
            c.pathDriver ? a.root->AddComponent<PathDriver>() : a.root->AddComponent<ScriptedCarControl>();
        a.car->SetCarControl(driver);
        PlayerRig r = MakePlayerRig();
        r.rig->EnterInCar(a.car);
        EXPECT_EQ(a.car->CarControl() == r.input, c.inputTakesOver) << c.pathDriver;
        // The rig is made once and serves both cases, so it is released from this car before the
        // next one is entered.
        r.rig->Uninitialize();
    }
}

TEST_F(RigTest, TouchLookIgnoresTouchesOnTheUiAndHandsOverByFingerId) {
    // Touch look is tested with the mobile setting on, which must be set before the rig is
    // requested because it also selects the rig's builder.
    B::GetGameSettings().SimulateMobile = true;
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    // Finger 7 lands first, finger 3 second; both away from any UI.
    Input::InjectTouch(7, TouchPhase::Began, {100, 100});
    Steps(1);
    EXPECT_TRUE(r.input->ManualCameraRotation());
    EXPECT_EQ(r.input->RotateTouchId, 7);
    Input::InjectTouch(7, TouchPhase::Moved, {110, 100});
    Input::InjectTouch(3, TouchPhase::Began, {400, 300});
    Steps(1);
    EXPECT_EQ(r.input->RotateTouchId, 7);  // still the first finger, whatever its index
    Input::InjectTouch(7, TouchPhase::Ended, {110, 100});
    // Two steps are allowed for the handover: the end of finger 7 is processed first, and finger
    // 3, which sent no new event, has to be taken over afterwards.
    Steps(1);
    Steps(1);
    EXPECT_TRUE(r.input->ManualCameraRotation());
    EXPECT_EQ(r.input->RotateTouchId, 3);  // handed to the finger still resting
    B::GetGameSettings().SimulateMobile = false;
}

TEST_F(RigTest, ActionsOnACarWithoutLightsOrTrailerDoNothingAndTheHornSounds) {
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    int horns = 0;
    r.input->OnHornAction.Add(this, [&] { ++horns; });
    // Without a car the horn raises no event. The total of one below therefore belongs to the
    // second call alone.
    r.input->Horn();  // no car yet
    r.rig->EnterInCar(a.car);
    // These calls pass if they return without a crash, since the test car has neither lights nor a
    // trailer to act on.
    r.input->SwitchLights();
    r.input->SwitchLeftTurnSignal();
    r.input->SwitchAlarm();
    r.input->ConnectTrailer();
    r.input->Horn();
    EXPECT_EQ(horns, 1);
    int views = 0;
    r.input->OnChangeViewAction.Add(this, [&] { ++views; });
    r.input->ChangeView();
    EXPECT_EQ(views, 1);
}

}  // namespace
}  // namespace rig_test
