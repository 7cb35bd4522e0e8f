// The drag strip scene run in the test process on its practice cars: the
// racer's nitro comes only past a fifth of the strip and only on a car with
// nitro; a racer's car that cannot move drops out, so the race still ends
// and the player who crosses the line wins; the result shows without the
// driving gauges under it, and the pause still leads back to town.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "model/cars/ICar.h"
#include "core/scene/HVScenes.h"
#include "driving/player/CarStateUI.h"
#include "driving/vehicle/CarController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UI.h"
#include "leisure/DragRaceHud.h"
#include "leisure/DragRaceManager.h"
#include "support/SceneTest.h"
#include "ui/panels/DrivePanel.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/UI_Manager.h"

namespace {

using ID = IDragRaceState::DragRaceStateID;
using engine::Vector3;

// Steps the loaded drag strip frame by frame and checks what the race's states decide. Enter
// brings a case to the point where the player's engine may start, StartEngine moves the race on to
// Prepare, and LineUp goes through the lights to Race, so a case uses the helper that stops where
// its question begins. Place and HoldAt set the player's car directly, while the racer's car runs
// on its own. A failed assertion ends only the helper it stands in, so cases ask HasFatalFailure
// before they go on. Tables of starting conditions load the strip again for each row, so pointers
// from one row must not be used in the next.
class DragRaceStates : public carlot::test::SceneTest {
protected:
    DragRaceStates() : SceneTest("carlot_drag_states") {}
    // The fixed step, fifty to the second. Limits given in seconds are turned into frames with it,
    // so 30 seconds are 1500 steps.
    static constexpr float kDt = 1.0f / 50.0f;

    // Looked up afresh on every call, because each load of the strip brings another manager.
    static DragRaceManager* Race() { return engine::FindObjectOfType<DragRaceManager>(); }
    // Asks the condition before each step, so one that already holds costs no frame, and once more
    // at the end, so the effect of the last step still counts. The condition may also act: HoldAt
    // moves the car from inside it.
    static bool StepUntil(const std::function<bool()>& done, float seconds) {
        // The division is cut to whole frames: 0.1 seconds are five steps, and the condition is
        // then asked six times if it never holds.
        for (int i = 0; i < (int)(seconds / kDt); ++i) {
            if (done()) return true;
            engine::Runtime::Current().Step(kDt);
        }
        return done();
    }
    // Moves the car along the strip only; x and y stay, so it keeps its lane and its height.
    static void Place(ICar* car, float z) {
        engine::Transform* t = car->GetTransform();
        Vector3 p = t->position();
        p.z = z;
        t->SetPosition(p);
        // The body gets the same place as the transform, so that both agree when physics next
        // runs, and no speed, so that the car does not roll on from where it was put.
        if (auto* rb = car->Rigidbody()) {
            rb->SetPosition(p);
            rb->SetVelocity(Vector3(0, 0, 0));
        }
    }
    // Loads the strip and lines the player up just behind the start line; the
    // racer's car is changed by `racer` before it rolls up.
    // Loads the strip and runs the intro up to the player's engine start.
    void Enter(const std::function<void(VQ::CarController&)>& racer) {
        // A fixed seed before the game starts keeps the strip's random draws the same from run to
        // run.
        engine::Random::InitState(21);
        StartedGame();
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::DragRace));
        // The manager is tested first, since the condition may be asked before the scene has one.
        ASSERT_TRUE(StepUntil([] { return Race() && Race()->CurrentStateID() == ID::WaitEngine; }, 30)) << "the intro";
        DragRaceGameData& g = Race()->dragRaceGameData;
        VQ::CarController* my = g.dragRaceCarData.MyController();
        VQ::CarController* ai = g.dragRaceCarData.AIController();
        ASSERT_TRUE(my && ai);
        racer(*ai);
        // Reaching WaitEngine is not taken as enough: the player's car must also allow its engine
        // to be started, or the StartEngine that follows could be ignored.
        ASSERT_TRUE(StepUntil([my] { return my->EngineCanOn; }, 30));
    }
    // Holds the player's front `offset` metres from the start line (negative:
    // behind it), standing, until `done` or `seconds` have passed.
    static bool HoldAt(float offset, const std::function<bool()>& done, float seconds) {
        DragRaceGameData& g = Race()->dragRaceGameData;
        ICar* mine = g.dragRaceCarData._myCar;
        // The brake stays on when HoldAt returns; nothing in this helper lets it go.
        g.dragRaceCarData.MyController()->StateBrake = true;
        const float at = DragRaceMeasure::StartLine(g.settingsData) + offset;
        return StepUntil(
            [&] {
                // Shifts the car by the gap between the wanted place and its front, not its
                // origin. With the line at 100, an offset of -0.5 and the front at 98, the car
                // moves 1.5 forward. Doing this before each step cancels any creep, because Place
                // also clears the speed.
                Place(mine, mine->GetTransform()->position().z + at - DragRaceMeasure::Front(mine));
                return done();
            },
            seconds);
    }
    static bool In(ID id) { return Race()->CurrentStateID() == id; }
    void StartEngine() {
        Race()->dragRaceGameData.dragRaceCarData.MyController()->StartEngine();
        ASSERT_TRUE(StepUntil([] { return In(ID::Prepare); }, 10));
    }
    void LineUp(const std::function<void(VQ::CarController&)>& racer) {
        Enter(racer);
        // Without this check a failed intro would be followed by a wait on a race that never got
        // ready.
        if (HasFatalFailure()) return;
        StartEngine();
        if (HasFatalFailure()) return;
        // Half a metre behind the line is near enough for the lights to begin, and holding the car
        // still through them avoids a false start.
        ASSERT_TRUE(HoldAt(-0.5f, [] { return In(ID::Race); }, 30)) << "the lights and the green";
    }
    // Puts the player's front two metres past the finish. The race can notice this only when it
    // next runs, so callers step frames before they look at the result.
    void CrossTheFinish() {
        DragRaceGameData& g = Race()->dragRaceGameData;
        ICar* mine = g.dragRaceCarData._myCar;
        const float past = DragRaceMeasure::FinishLine(g.settingsData) + 2.0f;
        Place(mine, mine->GetTransform()->position().z + past - DragRaceMeasure::Front(mine));
    }
};

// The first row has both the fitting and a charge; each of the others lacks one of them, so
// neither can be enough by itself.
TEST_F(DragRaceStates, TheRacersNitroFiresOnlyPastAFifthOfTheStripAndOnlyWithNitro) {
    const struct {
        bool fitted;
        float charge;  // s
        bool fires;
    } rows[] = {{true, 3.0f, true}, {false, 3.0f, false}, {true, 0.0f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.fitted) + " " + std::to_string(row.charge));
        LineUp([&](VQ::CarController& ai) {
            ai.EnableBoost(row.fitted);
            ai.BoostAmount = row.charge;
        });
        if (HasFatalFailure()) return;
        DragRaceGameData& g = Race()->dragRaceGameData;
        ICar* theirs = g.dragRaceCarData._aiCar;
        VQ::CarController* ai = g.dragRaceCarData.AIController();
        const float start = DragRaceMeasure::StartLine(g.settingsData), finish = DragRaceMeasure::FinishLine(g.settingsData);
        // Progress is never below zero, so a negative value here means that the nitro never came
        // on.
        float firstBoostAt = -1;
        ASSERT_TRUE(StepUntil(
            [&] {
                const float progress = DragRaceMeasure::Progress(DragRaceMeasure::Front(theirs), start, finish);
                // Only the first frame with the nitro on is kept; later frames must not overwrite
                // where it began.
                if (ai->InBoost && firstBoostAt < 0) firstBoostAt = progress;
                return g.generalData._isAIEnd;
            },
            60))
            << "the racer finishes";
        if (row.fires) {
            // On a strip of 300 metres this is past the 60 metre mark.
            EXPECT_GT(firstBoostAt, 0.2f);
            EXPECT_LT(ai->BoostAmount, row.charge) << "the charge was used";
        } else {
            EXPECT_LT(firstBoostAt, 0.0f) << "no nitro";
        }
        EXPECT_FALSE(ai->InBoost) << "nitro off at his finish";
        // The racer is already in, so the player's crossing completes the race and it counts as a
        // defeat.
        CrossTheFinish();
        EXPECT_TRUE(StepUntil([] { return Race()->CurrentStateID() == ID::End; }, 5));
        EXPECT_FALSE(g.generalData._winnerIsPlayer);
    }
}

TEST_F(DragRaceStates, ARacersCarThatCannotMoveDropsOutAndThePlayerWins) {
    const struct {
        bool playerCrossesFirst;  // the player is over the line before the racer drops out
    } rows[] = {{false}, {true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.playerCrossesFirst);
        // The flag is cleared before the roll-up, but the engine is stopped only after the green:
        // the racer has to reach the line first, or LineUp would never see the race begin.
        LineUp([](VQ::CarController& ai) { ai.EngineCanOn = false; });
        if (HasFatalFailure()) return;
        DragRaceGameData& g = Race()->dragRaceGameData;
        VQ::CarController* ai = g.dragRaceCarData.AIController();
        ai->StopEngine();
        if (row.playerCrossesFirst) {
            // One second of racing, well short of the time the racer is given to drop out, so the
            // player is surely in first.
            engine::Runtime::Current().StepFrames(50, kDt);
            CrossTheFinish();
            // The winner is settled as soon as the player is in, while the state stays Race until
            // the racer is done too.
            ASSERT_TRUE(StepUntil([&] { return g.generalData._isMyEnd; }, 2));
            EXPECT_TRUE(g.generalData._winnerIsPlayer);
            EXPECT_EQ(Race()->CurrentStateID(), ID::Race) << "the race waits for the racer a while";
        } else {
            ASSERT_TRUE(StepUntil([&] { return g.generalData._isAIEnd; }, 12)) << "the racer drops out";
            EXPECT_EQ(Race()->CurrentStateID(), ID::Race) << "the race goes on for the player";
            CrossTheFinish();
        }
        // Both orders must end the same way. The limit leaves room for the racer's drop-out when
        // the player is already waiting at the finish.
        ASSERT_TRUE(StepUntil([] { return Race()->CurrentStateID() == ID::End; }, 12)) << "the race ends";
        EXPECT_TRUE(g.generalData._winnerIsPlayer);
        EXPECT_TRUE(ai->StateBrake);
    }
}

TEST_F(DragRaceStates, ThePlayerIsInPlaceBehindTheLineOnlyWithinAMetre) {
    const struct {
        float offset;  // m from the line
        bool lightsBegin;
    } rows[] = {{-0.5f, true}, {-0.95f, true}, {-1.05f, false}, {-3.0f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offset);
        Enter([](VQ::CarController&) {});
        if (HasFatalFailure()) return;
        StartEngine();
        if (HasFatalFailure()) return;
        // The racer's roll-up takes about seven seconds, then two standing seconds are asked.
        const bool pending = HoldAt(row.offset, [] { return In(ID::Pending); }, 15);
        EXPECT_EQ(pending, row.lightsBegin);
        // Holds for the refused rows as well: the racer was ready, so only the player's place kept
        // the lights off.
        EXPECT_TRUE(Race()->dragRaceGameData.opponentData._isAIArrived);
    }
}

TEST_F(DragRaceStates, CrossingTheLineEarlyCountsDownAndBackingOffResetsIt) {
    Enter([](VQ::CarController&) {});
    if (HasFatalFailure()) return;
    StartEngine();
    if (HasFatalFailure()) return;
    DragRaceGameData& g = Race()->dragRaceGameData;
    engine::Runtime::Current().StepFrames(3, kDt);
    // A condition that is never true makes HoldAt keep the place for its whole time, here five
    // steps with the front 0.1 metres over the line.
    HoldAt(0.1f, [] { return false; }, 0.1f);
    EXPECT_TRUE(g.generalData._hasEliminateRisk);
    ReturnRacePanel* back = g._canvasSettings.returnToRace.get();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->gameObject()->activeInHierarchy());
    engine::Text* text = back->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(text, nullptr);
    // Only the digit is looked for, so the words around it may be those of whichever language is
    // set.
    EXPECT_NE(text->text.find('4'), std::string::npos) << text->text;
    EXPECT_LT(g.settingsData._currentEliminateTime, g.generalData._eliminatePlayerTime);
    // Back behind the line: the full time again.
    HoldAt(-0.5f, [] { return false; }, 0.1f);
    EXPECT_FALSE(g.generalData._hasEliminateRisk);
    EXPECT_FLOAT_EQ(g.settingsData._currentEliminateTime, g.generalData._eliminatePlayerTime);
    // Over the line for the whole time: disqualified, a defeat with four zeros.
    EXPECT_TRUE(HoldAt(0.1f, [] { return In(ID::End); }, g.generalData._eliminatePlayerTime + 1));
    EXPECT_TRUE(g.generalData._playerEliminated);
    EXPECT_FALSE(g.generalData._winnerIsPlayer);
    // A disqualified run has no speeds or times to show, so each read-out that is present must be
    // a plain zero.
    for (TextPartBase* t : std::initializer_list<TextPartBase*>{g._canvasSettings.aiSpeedResultPart.get(), g._canvasSettings.playerSpeedResultPart.get(),
                                                                g._canvasSettings.aiTimeResultPart.get(),
                                                                g._canvasSettings.playerTimeResultPart.get()})
        if (t && t->PartText()) {
            EXPECT_EQ(t->PartText()->text, "0");
        }
}

TEST_F(DragRaceStates, MovingDuringTheLightsIsAFalseStartAndTheGreenNeverComes) {
    const struct {
        float speed;  // m/s along the strip, set every frame of the lights
        bool falseStart;
    } rows[] = {{0.0f, false}, {0.05f, false}, {0.5f, true}, {2.0f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        Enter([](VQ::CarController&) {});
        if (HasFatalFailure()) return;
        StartEngine();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(HoldAt(-0.5f, [] { return In(ID::Pending); }, 15));
        DragRaceGameData& g = Race()->dragRaceGameData;
        ICar* mine = g.dragRaceCarData._myCar;
        const bool ended = StepUntil(
            [&] {
                // Set again before each step, so that the brake left on by HoldAt does not wear
                // the speed down.
                if (auto* rb = mine->Rigidbody()) rb->SetVelocity(Vector3(0, 0, row.speed));
                // Waits for either outcome, so that a wrong one shows as a failed comparison below
                // and not as a timeout.
                return In(ID::End) || In(ID::Race);
            },
            6);
        ASSERT_TRUE(ended);
        EXPECT_EQ(In(ID::End), row.falseStart);
        if (row.falseStart) {
            EXPECT_FALSE(g.generalData._winnerIsPlayer);
            // Four more seconds, so that a green still on its way when the race ended would have
            // time to show itself.
            engine::Runtime::Current().StepFrames(200, kDt);
            EXPECT_TRUE(In(ID::End)) << "no green after a false start";
            EXPECT_EQ(g.dragRaceCarData.AIController()->AIAcceleration, 0.0f) << "the racer stops revving";
        }
    }
}

TEST_F(DragRaceStates, TheResultStandsAloneAndThePauseStillLeadsBackToTown) {
    Enter([](VQ::CarController&) {});
    if (HasFatalFailure()) return;
    StartEngine();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(HoldAt(-0.5f, [] { return In(ID::Pending); }, 15));
    DragRaceGameData& g = Race()->dragRaceGameData;
    // The search takes in inactive objects as well, so the gauges are found whether or not they
    // are showing.
    auto* hud = engine::FindObjectOfType<VQ::CarStateUI>(true);
    ASSERT_NE(hud, nullptr);
    DrivePanel* drive = g._canvasSettings._drivePanel.get();
    ASSERT_NE(drive, nullptr);
    EXPECT_TRUE(hud->gameObject()->activeInHierarchy()) << "the gauges show at the line";
    // A false start ends the race at once.
    ICar* mine = g.dragRaceCarData._myCar;
    // At 2 m/s, a speed that the false start table also uses, the race ends without being driven.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (auto* rb = mine->Rigidbody()) rb->SetVelocity(Vector3(0, 0, 2));
            return In(ID::End);
        },
        6));
    engine::Runtime::Current().StepFrames(10, kDt);
    UI_Manager* ui = engine::FindObjectOfType<UI_Manager>();
    ASSERT_NE(ui, nullptr);
    struct Look {
        const char* when;
        bool pause;
    };
    // The order matters: the result must look the same before the pause, under it and after it, so
    // closing the pause must not bring the gauges back.
    for (const Look& look : {Look{"on the result", false}, Look{"paused", true}, Look{"after the pause", false}}) {
        SCOPED_TRACE(look.when);
        // One call serves both ways. The second row opens the pause; in the third the state is
        // still Pause, so the same click closes it. The first row clicks nothing.
        if (look.pause || ui->mainState == UI_Manager::MainState::Pause) ui->ClickEscape();
        engine::Runtime::Current().StepFrames(2, kDt);
        EXPECT_TRUE(g._canvasSettings._panel->endPanel->gameObject()->activeInHierarchy());
        EXPECT_FALSE(hud->gameObject()->activeInHierarchy()) << "no gauges under the result";
        EXPECT_FALSE(drive->gameObject()->activeInHierarchy());
        PausePanel* pause = ui->pausePanel.get();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(ui->mainState == UI_Manager::MainState::Pause, look.pause);
        if (look.pause) {
            EXPECT_TRUE(pause->turnCityBttn->activeInHierarchy()) << "a way back to town";
            // Once the race is over, the pause offers the way to town but no respawn.
            EXPECT_FALSE(pause->respawn->activeInHierarchy());
        }
    }
}

TEST_F(DragRaceStates, ARaceWaitsForAPlayerWhoNeverStartsTheEngine) {
    Enter([](VQ::CarController&) {});
    if (HasFatalFailure()) return;
    // 1500 frames without a touch of the engine: neither a time limit nor the racer may move the
    // race on.
    engine::Runtime::Current().StepFrames((int)(30 / kDt), kDt);
    EXPECT_TRUE(In(ID::WaitEngine));
    EXPECT_FALSE(Race()->dragRaceGameData.dragRaceCarData.MyController()->EngineIsOn());
}

TEST_F(DragRaceStates, AFixedEndDistanceStandsTheFinishCamerasThereAndOneOfThemComesOn) {
    Enter([](VQ::CarController&) {});
    if (HasFatalFailure()) return;
    DragRaceManager* m = Race();
    GeneralData& g = m->dragRaceGameData.generalData;
    // With the least and the greatest distance equal, the draw can give only 300.
    g._minimumEndRaceLine = g._maximumEndRaceLine = 300;
    m->AdjustEndDistance();
    EXPECT_FLOAT_EQ(g._endDis, 300);
    DragRaceEndCameraController* rig = m->dragRaceGameData.settingsData.dragRaceEndCamera.get();
    ASSERT_NE(rig, nullptr);
    // The cameras' rig has to move with the drawn distance, or it would film a place where the
    // race does not end.
    EXPECT_FLOAT_EQ(rig->transform()->localPosition().z, 300);
    ASSERT_FALSE(rig->endCameras.empty());
    // This call does the turning on; the next one must find a camera already chosen and return
    // null.
    EXPECT_NE(rig->EnableRandomEndCamera(), nullptr);
    EXPECT_EQ(rig->EnableRandomEndCamera(), nullptr) << "a second call turns on no other camera";
    int on = 0;
    // Counts the active cameras, passing over empty entries, so that a second one left on would
    // show.
    for (auto& c : rig->endCameras) on += c && c->activeSelf();
    EXPECT_EQ(on, 1);
}

}  // namespace
