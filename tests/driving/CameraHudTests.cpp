// The driving camera's presets, hold timer, reverse view and field of view;
// the HUD's drift score, gear text and speed rounding.
#include "base/hub/MissionEvents.h"
#include "tests/driving/PlayerRigFixture.h"

namespace rig_test {
namespace {

TEST_F(RigTest, SwitchingFromTheLastPresetWrapsToTheFirstAndStoresIt) {
    vehicle_test::Rig a = MakeRig(false);
    auto* eyes = CreateGameObject("Eyes", a.root->transform());
    eyes->transform()->SetLocalPosition({-0.4f, 1.0f, 0.2f});
    // Without this transform the interior preset would be skipped and the sequence below would
    // miss an index.
    a.car->FirstPersonCameraPos = eyes->transform();
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        r.camera->SetNextCamera();
        seen.push_back(r.camera->ActivePresetIndex);
        // Read back after every switch; the default of -1 is no valid index, so a value that was
        // not stored fails too.
        EXPECT_EQ(PlayerPrefs::GetInt("CameraIndex0", -1), r.camera->ActivePresetIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
    // The collider extension is off only on preset 2.
    r.camera->ActivePresetIndex = 2;
    // The index was written directly, so this call is what applies the preset and its collider
    // setting.
    r.camera->UpdateActiveCamera(false);
    EXPECT_FALSE(r.camera->CameraColliderEnabled);
}

TEST_F(RigTest, TheStoredPresetIsAppliedAtOnceOnEntryAndAPlayerSwitchEasesOverFrames) {
    struct Case {
        int stored, applied;
    } cases[] = {{1, 1}, {2, 2}, {99, 3}, {-5, 0}};  // out of range: clamped
    for (const Case& c : cases) {
        vehicle_test::Rig a = MakeRig(false);
        auto* eyes = CreateGameObject("Eyes", a.root->transform());
        a.car->FirstPersonCameraPos = eyes->transform();
        // Stored before the car is entered, since entering is what applies it. Presets run from 0
        // to 3, so 99 ends at 3 and -5 at 0.
        PlayerPrefs::SetInt("CameraIndex0", c.stored);
        PlayerRig r = MakePlayerRig();
        r.rig->EnterInCar(a.car);
        EXPECT_EQ(r.camera->ActivePresetIndex, c.applied) << c.stored;
        // No step has run since entry, so the camera must have been placed at once and not be on
        // its way.
        EXPECT_EQ(r.camera->CameraParentTransform->localPosition(),
                  r.camera->CameraPresets[(size_t)c.applied].GetLocalPosition(0))
            << c.stored;
        EXPECT_FALSE(r.camera->SoftMoveRunning());
        // The runtime is not reset between rows, so this rig has to let go before the next one is
        // made.
        r.rig->Uninitialize();
    }
    vehicle_test::Rig a = MakeRig(false);
    PlayerPrefs::SetInt("CameraIndex0", 0);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    r.camera->SetNextCamera();
    // After one step the camera must have left 6 m but not reached 9 m; a jump or a move that
    // never starts would fail one of the two bounds.
    Steps(1);
    const float z = r.camera->CameraParentTransform->localPosition().z;
    EXPECT_LT(z, -6.0f);
    EXPECT_GT(z, -9.0f);  // on its way from 6 m back to 9 m back
    Steps(200);
    EXPECT_NEAR(r.camera->CameraParentTransform->localPosition().z, -9.0f, 1e-3f);
    EXPECT_FALSE(r.camera->SoftMoveRunning());
}

TEST_F(RigTest, TheInteriorViewIsSkippedOnACarWithoutEyesAndNoUsablePresetEndsTheSearch) {
    vehicle_test::Rig a = MakeRig(false);  // no FirstPersonCameraPos
    PlayerRig r = MakePlayerRig();
    r.camera->CameraPresets = {ChasePreset(6), SeatPreset()};
    r.rig->EnterInCar(a.car);
    // The next preset after 0 is the seat view, which this car cannot use, so the search passes
    // over it and wraps back to 0.
    r.camera->SetNextCamera();
    EXPECT_EQ(r.camera->ActivePresetIndex, 0);
    // Only seat views on a car without eyes: one round, then it stops.
    r.camera->CameraPresets = {SeatPreset(), SeatPreset(), SeatPreset()};
    // That these calls return at all is the main point, as a search without an end would hang
    // here. The index must also stay inside the list of three.
    r.camera->SetNextCamera();
    r.camera->UpdateActiveCamera(true);
    EXPECT_GE(r.camera->ActivePresetIndex, 0);
    EXPECT_LT(r.camera->ActivePresetIndex, 3);
}

TEST_F(RigTest, AManualTurnHoldsWhileDrivingForItsDelayAndForeverAtRest) {
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    r.camera->DellayAfterMouseMove = 1;
    // A drag over three frames; the flag follows the look of the frame before.
    for (int i = 0; i < 3; ++i) {
        // 10 / 0.16 is 62.5 units of mouse movement, at 0.16 degrees of yaw a unit.
        Input::InjectMouseDelta({10 / 0.16f, 0});  // 10 degrees of yaw a frame
        Steps(1);
    }
    EXPECT_GT(r.camera->TimerAfterMouseMove, 0.0f);
    const float yaw = r.camera->TargetHorizontalRotation;
    EXPECT_NE(yaw, 0.0f);
    // Far more steps than the 80 that use up the same hold below, so only standing still can
    // explain a timer that is still above zero.
    Steps(200);  // standing: the hold never runs out
    EXPECT_GT(r.camera->TimerAfterMouseMove, 0.0f);
    EXPECT_EQ(r.camera->TargetHorizontalRotation, yaw);
    a.car->RB()->SetVelocity({0, 0, 10});
    for (int i = 0; i < 80; ++i) {
        // Set again before every step, so the car cannot slow down to rest, where the hold would
        // stop running out.
        a.car->RB()->SetVelocity({0, 0, 10});
        Steps(1);
    }
    EXPECT_LE(r.camera->TimerAfterMouseMove, 0.0f);
}

TEST_F(RigTest, ReversingTurnsTheChaseViewRoundAndTheFieldOfViewWidensWithSpeed) {
    vehicle_test::Rig a = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(a.car);
    // Gives the view time to settle after entry before the field of view at rest is read.
    for (int i = 0; i < 200; ++i) Steps(1);
    EXPECT_NEAR(r.virtualCamera->fieldOfView, 60.0f, 0.01f);  // at rest
    a.car->SetCurrentGear(-1);
    for (int i = 0; i < 5; ++i) {
        a.car->RB()->SetVelocity({0, 0, -3});
        Steps(1);
    }
    EXPECT_EQ(r.camera->TargetHorizontalRotation, 180.0f);
    a.car->SetCurrentGear(1);
    for (int i = 0; i < 300; ++i) {
        a.car->RB()->SetVelocity({0, 0, 120});
        Steps(1);
    }
    // Makes sure the car really is fast enough for the full width; otherwise a lost speed would
    // look like a fault in the field of view.
    ASSERT_GE(a.car->CurrentSpeed(), 100.0f);
    EXPECT_NEAR(r.virtualCamera->fieldOfView, 90.0f, 0.05f);
    r.rig->Uninitialize();
    EXPECT_NEAR(r.virtualCamera->fieldOfView, 60.0f, 0.01f);  // given back
}

// HUD.

struct DriftRun {
    float a;        // 1 - cos of the slide angle
    float seconds;  // of sliding
};

TEST_F(RigTest, DriftScoresGrowWithTheSlideAngleAndEndWithARecordAndAMissionReport) {
    vehicle_test::Rig car = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(car.car);
    std::vector<int> reported;
    EventManager::MissionEvents.OnMetricMissionEvent.Add(this, [&](MissionEventType t, int v) {
        if (t == MissionEventType::DriftCar) reported.push_back(v);
    });
    struct Case {
        DriftRun run;
        // A little over 100 points a second times the multiplier: 0.8 for 1 s gives 80 of the 81,
        // and 2.5 for 2 s gives 500 of the 510.
        float points;
        const char* firstMultiplier;
    } cases[] = {{{0.2f, 1}, 81, "0.8x"}, {{0.6f, 2}, 510, "2.5x"}, {{0.1f, 1}, 40.2f, "0.4x"}};
    for (const Case& c : cases) {
        const float dt = 0.02f;
        // The function takes the cosine of the slide angle, so the table's a is turned back with 1
        // - a.
        r.hud->AccumulateDrift(1 - c.run.a, true, dt);
        EXPECT_EQ(r.hud->DriftPointMultiplierText->text, c.firstMultiplier);
        // Starts at 1 because the call above was the first step; 1 s is 50 calls in all. Rounding
        // keeps a quotient just under 50 from losing a step.
        for (int i = 1; i < (int)std::lround(c.run.seconds / dt); ++i) r.hud->AccumulateDrift(1 - c.run.a, true, dt);
        EXPECT_NEAR(r.hud->DriftPoint, c.points, 1.0f) << c.run.a;
        EXPECT_FALSE(r.hud->DriftEnded);
        // 60 calls of 0.02 s are 1.2 s without sliding, long enough to close the drift and send
        // its score.
        for (int i = 0; i < 60; ++i) r.hud->AccumulateDrift(1, false, dt);
        EXPECT_TRUE(r.hud->DriftEnded);
    }
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_NEAR(reported[1], 510, 1);
    // The best one is kept, also for the next game.
    EXPECT_NEAR(r.hud->DriftRecordTime, 510, 1);
    // The last run scored only about 40, so this also shows that a lower score does not replace
    // the record.
    EXPECT_NEAR(PlayerPrefs::GetFloat("DriftRecordTime", 0), 510, 1);
}

TEST_F(RigTest, ACollisionVoidsTheDriftAndReversingNeverScores) {
    vehicle_test::Rig car = MakeRig(false);
    PlayerRig r = MakePlayerRig();
    r.rig->EnterInCar(car.car);
    int reported = 0;
    EventManager::MissionEvents.OnMetricMissionEvent.Add(this, [&](MissionEventType, int) { ++reported; });
    for (int i = 0; i < 50; ++i) r.hud->AccumulateDrift(0.4f, true, 0.02f);
    // There must be points to lose, or the zero after the collision would prove nothing.
    ASSERT_GT(r.hud->DriftPoint, 0.0f);
    r.hud->DriftCollision();
    EXPECT_EQ(r.hud->DriftPoint, 0.0f);
    EXPECT_TRUE(r.hud->DriftFailText->activeSelf());
    for (int i = 0; i < 100; ++i) r.hud->AccumulateDrift(0.4f, true, 0.02f);  // 2 s: still failing
    EXPECT_EQ(r.hud->DriftPoint, 0.0f);
    // Sliding on for 2 s did not clear the failure; it takes 1.2 s without sliding to end the
    // drift.
    for (int i = 0; i < 60; ++i) r.hud->AccumulateDrift(1, false, 0.02f);
    EXPECT_FALSE(r.hud->DriftFailText->activeSelf());
    EXPECT_TRUE(r.hud->DriftEnded);
    EXPECT_EQ(reported, 0);
    // The default of -1 comes back only if no record was stored, so a voided drift leaves neither
    // a report nor a record.
    EXPECT_EQ(PlayerPrefs::GetFloat("DriftRecordTime", -1), -1.0f);
    // Cosines of 0 and below mean the car moves sideways or backwards. That makes a 1 or more,
    // where the multiplier is 0.
    for (float c : {0.0f, -0.5f, -1.0f}) {
        r.hud->AccumulateDrift(c, true, 0.02f);
        EXPECT_EQ(r.hud->DriftPoint, 0.0f) << c;
    }
}

TEST_F(RigTest, GearTextsAndSpeedRoundingToEven) {
    struct GearCase {
        int gear;
        const char* text;
    } gears[] = {{-1, "R"}, {0, "N"}, {1, "1"}, {5, "5"}};
    for (const auto& g : gears) EXPECT_EQ(CarStateUI::GearText(g.gear), g.text);
    struct RoundCase {
        float v;
        // Halves go to the even neighbour: 1.5 and 2.5 both give 2, where the usual rounding away
        // from zero would give 3 for 2.5.
        int r;
    } rounds[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}, {-0.5f, 0}};
    for (const auto& c : rounds) EXPECT_EQ(CarStateUI::RoundHalfEven(c.v), c.r) << c.v;
    struct MultCase {
        // Each band includes its lower end, so 0.149 still gives 0.4 and 0.15 already 0.8. The top
        // band stops short of 1, where scoring ends.
        float a, m;
    } mults[] = {{0, 0.4f}, {0.149f, 0.4f}, {0.15f, 0.8f}, {0.3f, 1.2f}, {0.5f, 2.5f}, {0.99f, 2.5f}, {1, 0}};
    for (const auto& c : mults) EXPECT_EQ(CarStateUI::AngleMultiplier(c.a), c.m) << c.a;
}

TEST_F(RigTest, TheHudShowsNeutralDuringAShiftThenTheGearAndHidesMissingGauges) {
    vehicle_test::Rig car = MakeRig(false);
    auto* turbo = CreateGameObject("Turbo");
    auto* nitro = CreateGameObject("Nitro");
    PlayerRig r = MakePlayerRig();
    // The gauges and the engine's settings are in place before the car is entered, and both are
    // checked right after entry without a step in between.
    r.hud->TurboStateGO = turbo;
    r.hud->BoostStateGO = nitro;
    car.car->Engine.EnableTurbo = false;
    car.car->Engine.EnableBoost = true;
    r.rig->EnterInCar(car.car);
    EXPECT_FALSE(turbo->activeSelf());
    EXPECT_TRUE(nitro->activeSelf());
    // The gearbox held still so the test sets gear and shift itself.
    car.car->SetEngineOn(true);
    car.car->SetEnabled(false);
    car.car->SetCurrentGear(2);
    car.car->ChangeGearTimer = 0;
    Steps(1);
    EXPECT_EQ(r.hud->CurrentGearText->text, "2");
    // The gear is still 2, so the running shift timer alone turns the text to N.
    car.car->ChangeGearTimer = 0.3f;
    Steps(1);
    EXPECT_EQ(r.hud->CurrentGearText->text, "N");
    car.car->SetCurrentGear(-1);
    car.car->ChangeGearTimer = 0;
    Steps(1);
    EXPECT_EQ(r.hud->CurrentGearText->text, "R");
}

}  // namespace
}  // namespace rig_test
