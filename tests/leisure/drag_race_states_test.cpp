// The drag strip scene run in the test process on its practice cars: the
// racer's nitro comes only past a fifth of the strip and only on a car with
// nitro; a racer's car that cannot move drops out, so the race still ends
// and the player who crosses the line wins.
#include <gtest/gtest.h>

#include <string>

#include "cars/ICar.h"
#include "core/scene/HVScenes.h"
#include "driving/vehicle/CarController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "leisure/DragRaceManager.h"
#include "support/SceneTest.h"

namespace {

using ID = IDragRaceState::DragRaceStateID;
using engine::Vector3;

class DragRaceStates : public carlot::test::SceneTest {
protected:
    DragRaceStates() : SceneTest("carlot_drag_states") {}
    static constexpr float kDt = 1.0f / 50.0f;

    static DragRaceManager* Race() { return engine::FindObjectOfType<DragRaceManager>(); }
    static bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < (int)(seconds / kDt); ++i) {
            if (done()) return true;
            engine::Runtime::Current().Step(kDt);
        }
        return done();
    }
    static void Place(ICar* car, float z) {
        engine::Transform* t = car->GetTransform();
        Vector3 p = t->position();
        p.z = z;
        t->SetPosition(p);
        if (auto* rb = car->Rigidbody()) {
            rb->SetPosition(p);
            rb->SetVelocity(Vector3(0, 0, 0));
        }
    }
    // Loads the strip and lines the player up just behind the start line; the
    // racer's car is changed by `racer` before it rolls up.
    void LineUp(const std::function<void(VQ::CarController&)>& racer) {
        engine::Random::InitState(21);
        StartedGame();
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::DragRace));
        ASSERT_TRUE(StepUntil([] { return Race() && Race()->CurrentStateID() == ID::WaitEngine; }, 30)) << "the intro";
        DragRaceGameData& g = Race()->dragRaceGameData;
        VQ::CarController* my = g.dragRaceCarData.MyController();
        VQ::CarController* ai = g.dragRaceCarData.AIController();
        ASSERT_TRUE(my && ai);
        racer(*ai);
        ASSERT_TRUE(StepUntil([my] { return my->EngineCanOn; }, 30));
        my->StartEngine();
        ASSERT_TRUE(StepUntil([] { return Race()->CurrentStateID() == ID::Prepare; }, 10));
        ICar* mine = g.dragRaceCarData._myCar;
        my->StateBrake = true;
        const float behind = DragRaceMeasure::StartLine(g.settingsData) - 0.5f;
        ASSERT_TRUE(StepUntil(
            [&] {
                Place(mine, mine->GetTransform()->position().z + behind - DragRaceMeasure::Front(mine));
                return Race()->CurrentStateID() == ID::Race;
            },
            30))
            << "the lights and the green";
    }
    void CrossTheFinish() {
        DragRaceGameData& g = Race()->dragRaceGameData;
        ICar* mine = g.dragRaceCarData._myCar;
        const float past = DragRaceMeasure::FinishLine(g.settingsData) + 2.0f;
        Place(mine, mine->GetTransform()->position().z + past - DragRaceMeasure::Front(mine));
    }
};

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
        float firstBoostAt = -1;
        ASSERT_TRUE(StepUntil(
            [&] {
                const float progress = DragRaceMeasure::Progress(DragRaceMeasure::Front(theirs), start, finish);
                if (ai->InBoost && firstBoostAt < 0) firstBoostAt = progress;
                return g.generalData._isAIEnd;
            },
            60))
            << "the racer finishes";
        if (row.fires) {
            EXPECT_GT(firstBoostAt, 0.2f);
            EXPECT_LT(ai->BoostAmount, row.charge) << "the charge was used";
        } else {
            EXPECT_LT(firstBoostAt, 0.0f) << "no nitro";
        }
        EXPECT_FALSE(ai->InBoost) << "nitro off at his finish";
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
        LineUp([](VQ::CarController& ai) { ai.EngineCanOn = false; });
        if (HasFatalFailure()) return;
        DragRaceGameData& g = Race()->dragRaceGameData;
        VQ::CarController* ai = g.dragRaceCarData.AIController();
        ai->StopEngine();
        if (row.playerCrossesFirst) {
            engine::Runtime::Current().StepFrames(50, kDt);
            CrossTheFinish();
            ASSERT_TRUE(StepUntil([&] { return g.generalData._isMyEnd; }, 2));
            EXPECT_TRUE(g.generalData._winnerIsPlayer);
            EXPECT_EQ(Race()->CurrentStateID(), ID::Race) << "the race waits for the racer a while";
        } else {
            ASSERT_TRUE(StepUntil([&] { return g.generalData._isAIEnd; }, 12)) << "the racer drops out";
            EXPECT_EQ(Race()->CurrentStateID(), ID::Race) << "the race goes on for the player";
            CrossTheFinish();
        }
        ASSERT_TRUE(StepUntil([] { return Race()->CurrentStateID() == ID::End; }, 12)) << "the race ends";
        EXPECT_TRUE(g.generalData._winnerIsPlayer);
        EXPECT_TRUE(ai->StateBrake);
    }
}

}  // namespace
