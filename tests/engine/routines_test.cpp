/*
 * Runs small coroutines on a host behaviour and steps the Runtime by hand to see when each one
 * resumes and how it ends. The routines leave words in the host's marks, and the tests compare
 * that list after a known number of frames or seconds. Covered are nesting, scaled and real time
 * waits, predicates, exceptions, and the ways to end a routine from outside or from within. The
 * last test counts references to make sure that waiting routines release what they hold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct Host : Behaviour {
    std::vector<std::string> marks;
};

Coroutine Scaled(Host* h, float s) {
    co_await WaitForSeconds(s);
    h->marks.push_back("scaled");
}
Coroutine Real(Host* h, float s) {
    co_await WaitForSecondsRealtime(s);
    h->marks.push_back("real");
}
Coroutine Inner(Host* h) {
    h->marks.push_back("inner-start");
    co_await NextFrame();
    h->marks.push_back("inner-end");
}
Coroutine Outer(Host* h) {
    h->marks.push_back("outer-start");
    // Inner runs at once up to its own first wait, and Outer goes on in the same step in which
    // Inner ends.
    co_await Inner(h);
    h->marks.push_back("outer-end");
}
Coroutine Forever(Host* h) {
    for (;;) {
        co_await NextFrame();
        h->marks.push_back("tick");
    }
}
// The routine stores a pointer to the caller's flag, so that flag must outlive the wait.
Coroutine UntilFlag(Host* h, bool* flag) {
    auto raised = [flag] { return *flag; };
    co_await WaitUntil(raised);
    h->marks.push_back("flag");
}
// Waits on a handle it holds, the way a routine waits on another object.
Coroutine HoldsHandle(Ref<Host> held, bool* flag, bool until) {
    std::function<bool()> predicate = [held, flag] { return held && *flag; };
    if (until) {
        co_await WaitUntil(predicate);
    } else {
        co_await WaitWhile(predicate);
    }
    held->marks.push_back("held");
}
Coroutine Throws(Host*) {
    // Waiting first makes the exception surface during a later step and not inside StartCoroutine.
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        host = CreateGameObject("host")->AddComponent<Host>();
    }
    void TearDown() override { Runtime::Reset(); }
    Host* host = nullptr;
};
}  // namespace

TEST_F(Routines, RunsSynchronouslyToFirstWaitThenNests) {
    host->StartCoroutine(Outer(host));
    EXPECT_EQ(host->marks, (std::vector<std::string>{"outer-start", "inner-start"}));
    Runtime::Current().Step(0.016f);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
    EXPECT_EQ(Runtime::Current().RoutineCount(), 0);
}

TEST_F(Routines, TimeScaleZeroStopsScaledWaitsOnly) {
    Time::timeScale = 0.0f;
    host->StartCoroutine(Scaled(host, 0.5f));
    host->StartCoroutine(Real(host, 0.5f));
    // Two seconds of real time pass here while scaled time stands still, so the 0.5 s scaled wait
    // has made no progress when the scale goes back to 1.
    Runtime::Current().StepSeconds(2.0f, 0.02f);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"real"}));
    Time::timeScale = 1.0f;
    Runtime::Current().StepSeconds(0.6f, 0.02f);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, ScaledWaitResumesAtItsTime) {
    host->StartCoroutine(Scaled(host, 1.0f));
    // The checks fall at about 0.9 and 1.1 s, clear of the 1 s mark, where the rounding of summed
    // steps could tip the result.
    Runtime::Current().StepSeconds(0.9f, 0.1f);
    EXPECT_TRUE(host->marks.empty());
    Runtime::Current().StepSeconds(0.2f, 0.1f);
    EXPECT_EQ(host->marks.size(), 1u);
}

TEST_F(Routines, EndWhenDisabledOrStoppedOrDestroyed) {
    auto r = host->StartCoroutine(Forever(host));
    Runtime::Current().StepFrames(3);
    // The mark comes after the wait, so starting the routine leaves none and three frames leave
    // three.
    EXPECT_EQ(host->marks.size(), 3u);
    host->StopCoroutine(r);
    Runtime::Current().StepFrames(3);
    EXPECT_EQ(host->marks.size(), 3u);
    EXPECT_FALSE(r->IsRunning());

    host->StartCoroutine(Forever(host));
    host->SetEnabled(false);
    Runtime::Current().StepFrames(3);
    EXPECT_EQ(host->marks.size(), 3u);

    host->SetEnabled(true);
    host->StartCoroutine(Forever(host));
    Destroy(host->gameObject());
    Runtime::Current().StepFrames(3);
    // The count covers the whole Runtime, so zero also shows that the routines ended earlier by
    // stopping and disabling are gone.
    EXPECT_EQ(Runtime::Current().RoutineCount(), 0);
}

TEST_F(Routines, StartOnDisabledBehaviourIsRefused) {
    host->SetEnabled(false);
    // A refused start gives a null handle, so callers must check it before use.
    EXPECT_EQ(host->StartCoroutine(Forever(host)), nullptr);
}

TEST_F(Routines, WaitUntilPredicate) {
    bool flag = false;
    host->StartCoroutine(UntilFlag(host, &flag));
    Runtime::Current().StepFrames(5);
    EXPECT_TRUE(host->marks.empty());
    flag = true;
    Runtime::Current().StepFrames(1);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"flag"}));
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine) {
    host->StartCoroutine(Throws(host));
    host->StartCoroutine(Forever(host));
    Runtime::Current().StepFrames(3);
    // Forever was started second and still ticks in each of the three frames, so the exception did
    // not cut a step short.
    EXPECT_EQ(host->marks.size(), 3u);
    EXPECT_EQ(Runtime::Current().RoutineCount(), 1);
}

TEST_F(Routines, StoppingItselfFromInsideIsSafe) {
    struct SelfStop : Host {};
    static CoroutineHandle handle;
    // The lambda captures nothing and takes the host as a parameter, because a coroutine's frame
    // copies its parameters but not the captures of the lambda it came from.
    auto body = [](Host* h) -> Coroutine {
        co_await NextFrame();
        h->StopAllCoroutines();
        h->marks.push_back("after-stop");  // still runs to the next suspension
        co_await NextFrame();
        h->marks.push_back("never");
    };
    handle = host->StartCoroutine(body(host));
    Runtime::Current().StepFrames(3);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"after-stop"}));
    // The handle is static and would otherwise keep the ended routine beyond this test.
    handle.reset();
}

// However a waiting routine ends, each handle it took is given back once: a
// count given back twice frees the life flag under the other handles.
TEST_F(Routines, AHandleHeldAcrossAWaitIsGivenBackOnce) {
    enum class End { Finishes, Stopped, OwnerDestroyed, Teardown };
    struct Case {
        const char* name;
        bool until;
        bool flagAtStart;  // WaitUntil waits while false, WaitWhile while true
        End end;
    };
    const Case cases[] = {
        {"until, ready at once", true, true, End::Finishes},
        {"until, ready later", true, false, End::Finishes},
        {"while, ready at once", false, false, End::Finishes},
        {"while, ready later", false, true, End::Finishes},
        {"until, stopped", true, false, End::Stopped},
        {"while, owner destroyed", false, true, End::OwnerDestroyed},
        {"until, torn down", true, false, End::Teardown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        Host* h = CreateGameObject("holder")->AddComponent<Host>();
        // A weak pointer reads the count without adding to it, and it can still be asked once the
        // host is gone.
        const std::weak_ptr<bool> life = h->LifeToken();
        // Taken before the routine starts, this is the number to return to: a higher count later
        // means a copy was kept, a lower one that a copy was released twice.
        const long before = life.use_count();
        bool flag = c.flagAtStart;
        auto r = h->StartCoroutine(HoldsHandle(h, &flag, c.until));
        Runtime::Current().StepFrames(2);
        bool gone = false;
        switch (c.end) {
            // Flipping the flag ends the two waits that are still pending. In the "ready at once"
            // cases the routine has already finished, so the flip changes nothing.
            case End::Finishes: flag = !flag; break;
            case End::Stopped: h->StopCoroutine(r); break;
            case End::OwnerDestroyed:
                Destroy(h->gameObject());
                gone = true;
                break;
            case End::Teardown:
                Runtime::Reset();
                gone = true;
                break;
        }
        r.reset();  // the stop handle keeps the routine's last wait
        Runtime::Current().StepFrames(2);
        // Once the owner is destroyed or the Runtime reset, no reference to the life flag may
        // remain, hence 0.
        EXPECT_EQ(life.use_count(), gone ? 0 : before);
        if (!gone && c.end == End::Finishes) {
            EXPECT_EQ(h->marks, (std::vector<std::string>{"held"}));
        }
    }
}
