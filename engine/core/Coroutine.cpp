/*
 * Passes control between nested routines and writes into their shared RoutineState what a
 * suspended one waits for. Awaiting a child hands it the parent's state and runs it at once; its
 * end resumes the parent through the continuation. Each wait records the suspended frame as leaf,
 * its kind and the current frame number, plus a deadline or predicate where needed. With a null
 * state a wait still suspends but records nothing.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The leaf moves back to the parent before it runs, as the finished child must not be
        // resumed again.
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    // The child has not started yet, so its first wait already finds the state.
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

void Coroutine::await_resume() {
    // Rethrows inside the parent; if uncaught there, the parent's promise stores it for the next
    // level up.
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

namespace {
RoutineState* StateOf(Coroutine::Handle h) { return h.promise().state; }
}  // namespace

void WaitForSeconds::await_suspend(Coroutine::Handle h) noexcept {
    if (auto* s = StateOf(h)) {
        s->leaf = h;
        s->kind = WaitKind::ScaledSeconds;
        // Widened before adding: 0.5 s awaited at time 10 gives 10.5.
        s->until = (double)Time::time + seconds;
        s->frame = Time::frameCount;
    }
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) noexcept {
    if (auto* s = StateOf(h)) {
        s->leaf = h;
        s->kind = WaitKind::RealSeconds;
        s->until = Time::realtimeSinceStartup + seconds;
        s->frame = Time::frameCount;
    }
}
void NextFrame::await_suspend(Coroutine::Handle h) noexcept {
    if (auto* s = StateOf(h)) {
        s->leaf = h;
        s->kind = WaitKind::NextFrame;
        s->frame = Time::frameCount;
    }
}
void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) noexcept {
    if (auto* s = StateOf(h)) {
        s->leaf = h;
        s->kind = WaitKind::EndOfFrame;
        s->frame = Time::frameCount;
    }
}
void WaitForFixedUpdate::await_suspend(Coroutine::Handle h) noexcept {
    if (auto* s = StateOf(h)) {
        s->leaf = h;
        s->kind = WaitKind::FixedUpdate;
        s->frame = Time::frameCount;
    }
}
void WaitUntil::await_suspend(Coroutine::Handle h) noexcept {
    if (auto* s = StateOf(h)) {
        s->leaf = h;
        s->kind = WaitKind::Until;
        s->predicate = predicate;
        s->frame = Time::frameCount;
    }
}
void WaitWhile::await_suspend(Coroutine::Handle h) noexcept {
    if (auto* s = StateOf(h)) {
        s->leaf = h;
        s->kind = WaitKind::While;
        s->predicate = predicate;
        s->frame = Time::frameCount;
    }
}

}  // namespace engine
