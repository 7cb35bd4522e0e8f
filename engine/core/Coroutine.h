/*
 * Defines the coroutine type, the waits it can suspend on and the state that describes the current
 * wait. A Coroutine owns its frame until Release hands it over, and nested frames are linked by
 * continuation while sharing one RoutineState pointer. A wait fills that state when it suspends,
 * so the frame to resume and the condition for it can be read in one place.
 */
#pragma once
// Timed routines on C++20 coroutines.
//
//   engine::Coroutine Blink(MyBehaviour* self) {
//       co_await engine::WaitForSeconds(0.5f);      // game time (stops at timeScale 0)
//       co_await engine::WaitForSecondsRealtime(1);  // wall-clock time
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return self->ready; });
//       co_await Other(self);                        // nested routine
//   }
//   StartCoroutine(Blink(this));
//
// A routine runs synchronously up to its first wait. It ends when its
// behaviour is disabled or destroyed, or when stopped by its handle.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

// Tells which of the state's fields matter: until for the two Seconds kinds, predicate for Until
// and While.
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, While, FixedUpdate, EndOfFrame };

class RoutineState {
public:
    bool IsRunning() const { return !finished_; }

private:
    friend class Runtime;
    friend class Coroutine;
    template <WaitKind K>
    friend struct WaitAwaiter;
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct NextFrame;
    friend struct WaitForEndOfFrame;
    friend struct WaitForFixedUpdate;
    friend struct WaitUntil;
    friend struct WaitWhile;

    Behaviour* owner = nullptr;
    std::weak_ptr<bool> ownerLife;
    std::coroutine_handle<> root;
    // The innermost suspended frame, the one to resume. If A awaits B and B waits, this is B, and
    // A follows through B's continuation.
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    // A reading of the clock that kind names: Time::time for ScaledSeconds,
    // Time::realtimeSinceStartup for RealSeconds. Other waits leave the old value in place, so
    // check kind first.
    double until = 0.0;
    // Time::frameCount at the moment of suspending, which tells a wait begun in this frame from an
    // older one.
    int frame = 0;
    // A copy of the awaiter's condition, written by WaitUntil and WaitWhile; the other waits do
    // not clear it.
    std::function<bool()> predicate;
    bool finished_ = false;
    bool killed = false;
    bool running = false;
};

// Move-only owner of one coroutine frame; a default-made or moved-from object holds none, and
// awaiting it continues at once.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Runs when a routine's body has ended: resumes the awaiting parent, or returns control to the
    // resumer when there is none.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        // Not owned, so the state must outlive the frame's use of it. A nested routine gets its
        // parent's pointer when awaited.
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        // The body does not start on the call, which leaves time to set state and continuation
        // first.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame and its stored exception readable until the owner
        // destroys it.
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            // The frame held so far would leak if it were merely overwritten.
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        // Destroying a frame destroys its locals too, so a child routine being awaited there goes
        // with its parent.
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine from another runs it nested, in the same slot.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

    // Gives up ownership: the caller must destroy the returned frame, as the destructor here will
    // no longer do it.
    Handle Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// Awaitables. Each only works inside an engine::Coroutine.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    // Tested before suspending: a condition that already holds lets the routine go on without any
    // wait.
    bool await_ready() const { return predicate(); }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

using CoroutineHandle = std::shared_ptr<RoutineState>;

}  // namespace engine
