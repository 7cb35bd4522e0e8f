/*
 * Exercises two state-machine bases, two single-instance bases and the starting values of a result
 * holder. The state-machine tests feed the same script to a plain object and to a scene component,
 * then compare the order of enter, tick and exit entries. The singleton tests build scene objects,
 * step one frame so that pending destruction takes effect, and then check which instance is left.
 * The engine runtime and the static instances outlive a single test, so the fixtures reset them in
 * SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bases/BaseStateMachine.h"
#include "base/bases/BaseStateMachineMonoBehavior.h"
#include "base/bases/OperationResult.h"
#include "base/bases/Singleton.h"
#include "base/bases/SingletonBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/ProcessState.h"

namespace {

// Appends "name.event" to a log it does not own, so the log must outlive the state. Several states
// can share one log, which makes the order across states visible, such as "A.exit" before
// "B.enter".
struct TraceState : IState {
    std::vector<std::string>* log;
    std::string name;
    TraceState(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnEnter() override { log->push_back(name + ".enter"); }
    void OnTick() override { log->push_back(name + ".tick"); }
    void OnExit() override { log->push_back(name + ".exit"); }
};

// The using-declaration makes SetState callable from the tests. Tick needs no such line here,
// because RunScript can already call it on the base.
class PlainMachine : public BaseStateMachine {
public:
    using BaseStateMachine::SetState;
};

class ComponentMachine : public BaseStateMachineMonoBehavior {
public:
    using BaseStateMachineMonoBehavior::SetState;
    using BaseStateMachineMonoBehavior::Tick;
};

// Runs a script of 'A', 'B', '0' (no state) and 't' (tick) on either machine
// form. The machine is not used after the script, so the states may go.
template <class Machine>
std::vector<std::string> RunScript(Machine& m, const std::string& script) {
    std::vector<std::string> log;
    TraceState a(&log, "A"), b(&log, "B");
    for (char c : script) {
        if (c == 'A') m.SetState(&a);
        if (c == 'B') m.SetState(&b);
        // Null exits the current state and enters nothing, so a later tick has no receiver: "A0t"
        // logs A.enter and A.exit only.
        if (c == '0') m.SetState(nullptr);
        if (c == 't') m.Tick();
    }
    return log;
}

using Log = std::vector<std::string>;

// One script with the log expected from each machine form. They differ for "AA": the plain form
// exits and re-enters A with one warning, while the component form ignores the second call.
struct MachineCase {
    const char* script;
    Log plain;
    Log component;
    int sameStateWarnings;  // plain form only
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
};

TEST_F(StateMachineTest, BothFormsFollowTheirSameStateRule) {
    const MachineCase cases[] = {
        {"A", {"A.enter"}, {"A.enter"}, 0},
        {"AA", {"A.enter", "A.exit", "A.enter"}, {"A.enter"}, 1},
        {"AB", {"A.enter", "A.exit", "B.enter"}, {"A.enter", "A.exit", "B.enter"}, 0},
        {"AtBt", {"A.enter", "A.tick", "A.exit", "B.enter", "B.tick"},
         {"A.enter", "A.tick", "A.exit", "B.enter", "B.tick"}, 0},
        {"t", {}, {}, 0},
        {"A0t", {"A.enter", "A.exit"}, {"A.enter", "A.exit"}, 0},
        {"0", {}, {}, 1},  // none is the current state at first
        {"ABA", {"A.enter", "A.exit", "B.enter", "B.exit", "A.enter"},
         {"A.enter", "A.exit", "B.enter", "B.exit", "A.enter"}, 0},
    };
    for (const auto& c : cases) {
        // A new capture and new machines for each case keep warnings and current states from
        // carrying over into the next script.
        engine::LogCapture capture;
        PlainMachine plain;
        EXPECT_EQ(RunScript(plain, c.script), c.plain) << c.script;
        EXPECT_EQ(capture.Count("Same State is Set"), c.sameStateWarnings) << c.script;

        // Drops the plain form's warnings. Otherwise the one from "AA" would be counted against
        // the component form, which must stay silent.
        capture.Clear();
        auto* component = engine::CreateGameObject("Machine")->AddComponent<ComponentMachine>();
        EXPECT_EQ(RunScript(*component, c.script), c.component) << c.script;
        EXPECT_EQ(capture.Count("Same State is Set"), 0) << c.script;
    }
}

TEST_F(StateMachineTest, PlainMachineReentersTheSameStateWithExitFirst) {
    Log log;
    TraceState a(&log, "A");
    PlainMachine m;
    engine::LogCapture capture;
    m.SetState(&a);
    m.SetState(&a);
    EXPECT_EQ(log, (Log{"A.enter", "A.exit", "A.enter"}));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].type, engine::LogType::Warning);
    EXPECT_EQ(capture.Lines()[0].text, "Same State is Set");
    // Leaving for no state still runs the exit of A, which makes four entries. The tick after it
    // must leave that count unchanged.
    m.SetState(nullptr);
    EXPECT_EQ(log.back(), "A.exit");
    m.Tick();
    EXPECT_EQ(log.size(), 4u);
}

// --- single-instance bases ---

class Service : public SingletonBehaviour<Service> {};

// Passes the keep flag through its constructor and counts the AwakeSingleton calls, so a test can
// tell an accepted instance (1) from a rejected duplicate (0).
class VehicleService : public VQ::Singleton<VehicleService> {
public:
    int awakeSingletonCalls = 0;
    explicit VehicleService(bool keep = false) { dontDestroyOnLoad = keep; }

protected:
    void AwakeSingleton() override { ++awakeSingletonCalls; }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    // Destruction is completed by the frame step, not by the Destroy call, so tests call this
    // before they check that an object is gone.
    static void EndFrame() { engine::Runtime::Current().Step(1.0f / 60.0f); }
};

TEST_F(SingletonTest, SecondLiveInstanceDestroysItsWholeObject) {
    auto* firstGo = engine::CreateGameObject("First");
    auto* first = firstGo->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);

    engine::LogCapture capture;
    auto* secondGo = engine::CreateGameObject("Second");
    // The reference turns false once its object is destroyed, so it can be tested after the frame,
    // when the raw pointer must no longer be used.
    engine::Ref<engine::GameObject> secondRef = secondGo;
    secondGo->AddComponent<Service>();
    // The duplicate is detected while the component is being added, so the warning is already
    // there before any frame has run.
    EXPECT_EQ(capture.Count("An instance of this singleton already exists."), 1);
    EXPECT_EQ(capture.Lines().at(0).type, engine::LogType::Warning);
    EndFrame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Service::Instance(), first);
}

// A destroyed holder must not block its successor: Instance gives null after the frame, and the
// next component takes the place without a warning.
TEST_F(SingletonTest, DestroyedInstanceCountsAsNone) {
    auto* firstGo = engine::CreateGameObject("First");
    firstGo->AddComponent<Service>();
    engine::Destroy(firstGo);
    EndFrame();
    EXPECT_EQ(Service::Instance(), nullptr);

    engine::LogCapture capture;
    auto* next = engine::CreateGameObject("Next")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), next);
    EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST_F(SingletonTest, InstanceIsResettable) {
    engine::CreateGameObject("First")->AddComponent<Service>();
    Service::ResetInstanceForTests();
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST_F(SingletonTest, VehicleSingletonRemovesOnlyTheLaterComponentSilently) {
    auto* first = engine::CreateGameObject("First")->AddComponent<VehicleService>();
    EXPECT_EQ(VehicleService::Instance(), first);
    EXPECT_EQ(first->awakeSingletonCalls, 1);

    engine::LogCapture capture;
    auto* secondGo = engine::CreateGameObject("Second");
    engine::Ref<engine::GameObject> secondRef = secondGo;
    // Here the object and the component are tracked separately, because this base removes just the
    // duplicate component and leaves its object alive.
    engine::Ref<VehicleService> second = secondGo->AddComponent<VehicleService>();
    EXPECT_EQ(second->awakeSingletonCalls, 0);
    EndFrame();
    EXPECT_TRUE(secondRef);
    EXPECT_FALSE(second);
    EXPECT_EQ(capture.Lines().size(), 0u);
    EXPECT_EQ(VehicleService::Instance(), first);
}

TEST_F(SingletonTest, VehicleSingletonKeepFlagDecidesSurvivalOfSceneLoads) {
    // Editor values are set before the object wakes, as a scene builder does.
    auto* kept = engine::CreateGameObject("Kept");
    // An inactive object does not wake its components, so the instance is claimed only at
    // SetActive(true), when the flag is already set.
    kept->SetActive(false);
    kept->AddComponent<VehicleService>(true);
    kept->SetActive(true);
    // A kept object leaves its scene and reports -1, while the plain object further down still has
    // a real scene number.
    EXPECT_EQ(kept->scene(), -1);
    // The kept object is still alive and would make the next component a duplicate, so the static
    // instance is cleared by hand.
    VehicleService::ResetInstanceForTests();

    auto* plainGo = engine::CreateGameObject("Plain");
    auto* plain = plainGo->AddComponent<VehicleService>(false);
    EXPECT_EQ(VehicleService::Instance(), plain);
    EXPECT_NE(plainGo->scene(), -1);
    // Its scene goes away: the next scene's instance takes over.
    engine::Destroy(plainGo);
    EndFrame();
    auto* next = engine::CreateGameObject("Next")->AddComponent<VehicleService>();
    EXPECT_EQ(VehicleService::Instance(), next);
    EXPECT_EQ(next->awakeSingletonCalls, 1);
}

// Both members start value-initialised: an empty string for text and 0 for int, so a fresh result
// never holds an indeterminate number.
TEST(OperationResultTest, StartsEmpty) {
    OperationResult<std::string> r;
    EXPECT_EQ(r.Result, "");
    EXPECT_EQ(r.ErrorMessage, "");
    r.Result = "GuestPlayer.x";
    r.ErrorMessage = "failed";
    EXPECT_EQ(r.Result, "GuestPlayer.x");
    OperationResult<int> n;
    EXPECT_EQ(n.Result, 0);
}

}  // namespace
