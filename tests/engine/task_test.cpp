/*
 * Drives tasks, completion sources and coroutines one frame at a time, on a thread the fixture
 * names as the main one. Continuations are queued, so the tests complete a source, call Frame()
 * and only then look at what the continuation did. Worker threads are joined before that frame,
 * which fixes the order and lets plain locals be read without locks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "support/ProcessState.h"

using namespace engine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        MainThread::SetMainThread(std::this_thread::get_id());
    }
    void TearDown() override { Runtime::Reset(); }
    void Frame() { Runtime::Current().Step(1.0f / 60.0f); }
};

TEST_F(TaskTest, ContinuationOfAWorkerResultRunsOnTheMainThreadDuringAFrame) {
    TaskCompletionSource<int> tcs;
    std::thread::id ranOn;
    // Neither starting value can be mistaken for a continuation that ran, which writes frame 1 and
    // result 21.
    int frameRan = -1, seen = 0;
    Task<std::string> next = tcs.task().ContinueWith([&](Task<int> t) {
        ranOn = std::this_thread::get_id();
        frameRan = Time::frameCount;
        seen = t.Result();
        return std::to_string(t.Result() * 2);
    });
    // The captured copy of the source completes the same task as the one held here; mutable lets
    // SetResult be called on that copy.
    std::thread worker([tcs]() mutable { tcs.SetResult(21); });
    worker.join();
    EXPECT_TRUE(tcs.task().IsCompleted());
    EXPECT_EQ(seen, 0);  // not inline on the worker
    Frame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(frameRan, 1);
    EXPECT_EQ(seen, 21);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(next.Result(), "42");
    EXPECT_TRUE(MainThread::IsMainThread());
}

TEST_F(TaskTest, ContinuingACompletedTaskStillWaitsForTheQueue) {
    bool ran = false;
    // Both task handles are temporaries and gone after this line, yet the queued continuation
    // still runs in the next frame.
    Task<int>::FromResult(5).ContinueWith([&] { ran = true; });
    EXPECT_FALSE(ran);
    Frame();
    EXPECT_TRUE(ran);
}

TEST_F(TaskTest, FaultsAndCancellationsFlowToContinuations) {
    struct Case {
        const char* name;
        Task<int> source;
        TaskStatus status;
        std::string message;
    };
    // The throw happens only when the continuation runs, so this task is pending until the Frame()
    // below. The return type is spelled out because a body that only throws would be deduced as
    // void.
    auto thrower = Task<int>::FromResult(1).ContinueWith([](Task<int>) -> int { throw std::runtime_error("boom"); });
    Case cases[] = {
        {"from exception", Task<int>::FromException(std::make_exception_ptr(std::runtime_error("bad"))),
         TaskStatus::Faulted, "bad"},
        {"thrown in continuation", thrower, TaskStatus::Faulted, "boom"},
        {"cancelled", Task<int>::FromCanceled(), TaskStatus::Canceled, ""},
    };
    Frame();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.source.Status(), c.status);
        EXPECT_EQ(c.source.ExceptionMessage(), c.message);
        TaskStatus seen = TaskStatus::Pending;
        c.source.ContinueWith([&](Task<int> t) { seen = t.Status(); });
        Frame();
        EXPECT_EQ(seen, c.status);
    }
    EXPECT_THROW(cases[0].source.Result(), std::runtime_error);
}

TEST_F(TaskTest, AContinuationReturningATaskIsUnwrapped) {
    TaskCompletionSource<int> inner;
    // The lambda returns a Task<int>, and the chained task is a Task<int> as well, not a task
    // holding a task. Running the lambda is not enough to complete it: the inner task has to
    // finish first.
    Task<int> chained = Task<>::FromResult().ContinueWith([&] { return inner.task(); });
    Frame();
    EXPECT_FALSE(chained.IsCompleted());
    inner.SetResult(7);
    Frame();
    ASSERT_TRUE(chained.IsCompleted());
    EXPECT_EQ(chained.Result(), 7);
}

TEST_F(TaskTest, ASourceCompletesOnce) {
    TaskCompletionSource<int> tcs;
    EXPECT_TRUE(tcs.TrySetResult(1));
    EXPECT_FALSE(tcs.TrySetResult(2));
    EXPECT_FALSE(tcs.TrySetCanceled());
    // The first completion wins: the refused 2 and the refused cancel leave the 1 in place.
    EXPECT_EQ(tcs.task().Result(), 1);
    TaskCompletionSource<> pending;
    EXPECT_FALSE(pending.task().Wait(0.01));
    // Capturing must start before the early read, which gives 0 and a log message instead of an
    // exception.
    LogCapture log;
    EXPECT_EQ(TaskCompletionSource<int>().task().Result(), 0);
    EXPECT_TRUE(log.Contains("before the task completed"));
}

// Run awaits whatever task holds when Start launches it, so the test assigns the member between
// AddComponent and the first frame.
class Waiter : public Behaviour {
public:
    Task<int> task;
    int got = -1;
    int frame = -1;
    void Start() override { StartCoroutine(Run()); }
    Coroutine Run() {
        Task<int> done = co_await task;
        got = done.Result();
        frame = Time::frameCount;
    }
};

TEST_F(TaskTest, ACoroutineAwaitsATask) {
    TaskCompletionSource<int> tcs;
    auto* w = CreateGameObject("waiter")->AddComponent<Waiter>();
    w->task = tcs.task();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(w->got, -1);
    std::thread([tcs]() mutable { tcs.SetResult(9); }).join();
    Frame();
    Frame();
    EXPECT_EQ(w->got, 9);
    // Three frames pass before the source completes, so the fourth is the earliest that can resume
    // the coroutine. The test steps twice and accepts the fifth too.
    EXPECT_GE(w->frame, 4);
}

}  // namespace

namespace {

TEST_F(TaskTest, AContinuationTiedToADestroyedObjectIsSkipped) {
    GameObject* owner = CreateGameObject("panel");
    TaskCompletionSource<int> tcs;
    int ran = 0;
    Task<int> next = tcs.task().ContinueWith(owner, [&](Task<int> t) { ++ran; return t.Result() + 1; });
    Task<> alive = tcs.task().ContinueWith(CreateGameObject("other"), [&] { ++ran; });
    Destroy(owner);
    // The destruction takes effect in this frame, so the owner is gone before the source
    // completes.
    Frame();
    tcs.SetResult(1);
    Frame();
    Frame();
    EXPECT_EQ(ran, 1);
    // A skipped continuation ends its task as cancelled, so code waiting on it is not left
    // pending.
    EXPECT_TRUE(next.IsCanceled());
    EXPECT_TRUE(alive.IsCompletedSuccessfully());
}

}  // namespace
