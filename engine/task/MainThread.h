#pragma once
// The main-thread queue: any thread posts work, the main thread runs it in
// posting order once per frame (MainThreadModule's Update), or when Drain()
// is called directly.
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"

namespace engine {

class MainThread {
public:
    // Thread-safe. Makes sure the draining module exists when called on the main thread.
    static void Post(std::function<void()> fn);
    // Creates the draining module when called on the main thread (or when the
    // main thread is not known yet: the caller becomes it).
    static void EnsureDispatcher();
    // Main thread: runs what is queued now (work posted meanwhile waits for the next drain).
    // Returns how many ran.
    static int Drain();
    static int PendingCount();
    // The thread that first created the draining module, unless set.
    static bool IsMainThread();
    static void SetMainThread(std::thread::id id);
    // Tests: drops queued work.
    static void ResetForTests();
};

class MainThreadModule : public RuntimeModule {
public:
    MainThreadModule();
    void Update() override;
    void Shutdown() override;
};

}  // namespace engine
