/*
 * Collects callbacks from any thread in one mutex-guarded list and runs them on the thread that
 * drains it. The module's Update takes the whole list once per frame and calls each entry with the
 * lock released. The same lock guards the recorded main thread id, which SetMainThread stores or,
 * failing that, the first module constructed.
 */
#include "engine/task/MainThread.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    std::thread::id mainId;
    bool mainKnown = false;
};
// Built on the first call, so posting already works during static initialisation.
Queue& Q() {
    static Queue q;
    return q;
}

}  // namespace

void MainThread::SetMainThread(std::thread::id id) {
    std::lock_guard lock(Q().mutex);
    Q().mainId = id;
    Q().mainKnown = true;
}

bool MainThread::IsMainThread() {
    std::lock_guard lock(Q().mutex);
    return Q().mainKnown && Q().mainId == std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> fn) {
    if (!fn) return;
    bool onMain;
    {
        std::lock_guard lock(Q().mutex);
        Q().items.push_back(std::move(fn));
        onMain = Q().mainKnown && Q().mainId == std::this_thread::get_id();
    }
    // Runs after the lock is released, because the module's constructor takes the same
    // non-recursive mutex.
    if (onMain) Runtime::Current().Module<MainThreadModule>();
}

void MainThread::EnsureDispatcher() {
    bool onMain;
    {
        std::lock_guard lock(Q().mutex);
        // An unknown main thread counts as a match here, whereas Post then only queues.
        onMain = !Q().mainKnown || Q().mainId == std::this_thread::get_id();
    }
    if (onMain) Runtime::Current().Module<MainThreadModule>();
}

int MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mutex);
        // The swap lets callbacks post without deadlock; a callback that reposts itself waits for
        // the next drain instead of looping here.
        batch.swap(Q().items);
    }
    for (auto& fn : batch) {
        // Caught per callback, so one failure does not drop the rest of the batch.
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Main-thread work failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Main-thread work failed with an unknown exception");
        }
    }
    return (int)batch.size();
}

int MainThread::PendingCount() {
    std::lock_guard lock(Q().mutex);
    return (int)Q().items.size();
}

void MainThread::ResetForTests() {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
}

MainThreadModule::MainThreadModule() {
    std::lock_guard lock(Q().mutex);
    if (!Q().mainKnown) {
        Q().mainId = std::this_thread::get_id();
        Q().mainKnown = true;
    }
}

void MainThreadModule::Update() { MainThread::Drain(); }

// Work queued for the old world must not run against a fresh one.
void MainThreadModule::Shutdown() { MainThread::ResetForTests(); }

}  // namespace engine

CARLOT_PROCESS_STATE(engine::MainThread, engine::ResetOrder::Engine, &engine::MainThread::ResetForTests);
