#pragma once
// Asynchronous results. A TaskCompletionSource<T> is completed by whoever
// produces the value (any thread); its Task<T> is read and continued by game
// code. Continuations always run on the main thread, through the main-thread
// queue that is drained once per frame — never inline in the completing
// thread, also when the task was already complete.
//
//   engine::TaskCompletionSource<int> tcs;
//   std::thread([tcs]() mutable { tcs.SetResult(42); }).detach();
//   tcs.task().ContinueWith([](engine::Task<int> t) {
//       if (t.IsFaulted()) engine::Debug::LogError(t.ExceptionMessage());
//       else Use(t.Result());
//   });
//
// Inside an engine::Coroutine, `co_await task` waits (frame by frame) until the
// task is complete and gives back the completed Task to inspect.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/task/MainThread.h"

namespace engine {

enum class TaskStatus { Pending, RanToCompletion, Faulted, Canceled };

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace task_detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct IsTask : std::false_type {};
template <class U>
struct IsTask<Task<U>> : std::true_type {};

template <class T>
struct State {
    mutable std::mutex mutex;
    std::condition_variable cv;
    TaskStatus status = TaskStatus::Pending;
    std::optional<Stored<T>> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    bool IsCompleted() const {
        std::lock_guard lock(mutex);
        return status != TaskStatus::Pending;
    }
    bool Complete(TaskStatus s, std::optional<Stored<T>> v, std::exception_ptr e) {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex);
            if (status != TaskStatus::Pending) return false;
            status = s;
            value = std::move(v);
            error = std::move(e);
            run.swap(continuations);
        }
        cv.notify_all();
        for (auto& fn : run) MainThread::Post(std::move(fn));
        return true;
    }
    void AddContinuation(std::function<void()> fn) {
        {
            std::lock_guard lock(mutex);
            if (status == TaskStatus::Pending) {
                continuations.push_back(std::move(fn));
                return;
            }
        }
        MainThread::Post(std::move(fn));
    }
};

}  // namespace task_detail

template <class T>
class Task {
public:
    using value_type = T;
    using Stored = task_detail::Stored<T>;

    Task() = default;  // no task: never completes

    bool valid() const { return state_ != nullptr; }
    TaskStatus Status() const {
        if (!state_) return TaskStatus::Pending;
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    // Finished in any way (value, fault or cancellation).
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The value. A faulted task rethrows its exception; a pending or cancelled
    // one logs an error and gives a default value.
    const Stored& Result() const
        requires(!std::is_void_v<T>)
    {
        static const Stored empty{};
        if (!state_) return empty;
        std::unique_lock lock(state_->mutex);
        if (state_->status == TaskStatus::RanToCompletion) return *state_->value;
        if (state_->status == TaskStatus::Faulted) std::rethrow_exception(state_->error);
        const bool pending = state_->status == TaskStatus::Pending;
        lock.unlock();
        Debug::LogError(pending ? "Task.Result read before the task completed" : "Task.Result read from a cancelled task");
        return empty;
    }
    std::exception_ptr Exception() const {
        if (!state_) return nullptr;
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    // The fault's message ("" when not faulted).
    std::string ExceptionMessage() const {
        auto e = Exception();
        if (!e) return {};
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            return ex.what();
        } catch (...) {
            return "unknown exception";
        }
    }

    // Blocks the calling thread until complete or the time-out passes (seconds,
    // negative: no limit). Only for tasks completed by another thread: waiting
    // on the main thread for main-thread work never returns.
    bool Wait(double timeoutSeconds = -1.0) const {
        if (!state_) return false;
        std::unique_lock lock(state_->mutex);
        auto done = [&] { return state_->status != TaskStatus::Pending; };
        if (timeoutSeconds < 0) {
            state_->cv.wait(lock, done);
            return true;
        }
        return state_->cv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), done);
    }

    // Runs `fn` on the main thread once this task is complete; `fn` takes this
    // Task<T> (or nothing). The returned task holds what `fn` returns (a
    // returned task is unwrapped), or its exception.
    template <class F>
    auto ContinueWith(F fn) const;
    // The same, tied to a scene object: when `owner` is destroyed by the time
    // the task completes, `fn` does not run and the returned task is cancelled.
    template <class F>
    auto ContinueWith(const Object* owner, F fn) const;

    static Task FromResult(Stored value)
        requires(!std::is_void_v<T>);
    static Task FromResult()
        requires(std::is_void_v<T>);
    static Task FromException(std::exception_ptr e);
    static Task FromCanceled();

    struct Awaiter {
        Task task;
        WaitUntil wait;
        bool await_ready() const { return task.IsCompleted(); }
        void await_suspend(Coroutine::Handle h) { wait.await_suspend(h); }
        Task await_resume() const { return task; }
    };
    Awaiter operator co_await() const {
        auto s = state_;
        return Awaiter{*this, WaitUntil([s] { return !s || s->IsCompleted(); })};
    }

    bool operator==(const Task& o) const { return state_ == o.state_; }

private:
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<task_detail::State<T>> s) : state_(std::move(s)) {}
    std::shared_ptr<task_detail::State<T>> state_;
};

template <class T>
class TaskCompletionSource {
public:
    using Stored = task_detail::Stored<T>;

    TaskCompletionSource() : state_(std::make_shared<task_detail::State<T>>()) { MainThread::EnsureDispatcher(); }

    Task<T> task() const { return Task<T>(state_); }

    // Each completes the task once; later calls return false and change nothing.
    bool TrySetResult(Stored value)
        requires(!std::is_void_v<T>)
    {
        return state_->Complete(TaskStatus::RanToCompletion, std::move(value), nullptr);
    }
    bool TrySetResult()
        requires(std::is_void_v<T>)
    {
        return state_->Complete(TaskStatus::RanToCompletion, Stored{}, nullptr);
    }
    bool TrySetException(std::exception_ptr e) { return state_->Complete(TaskStatus::Faulted, std::nullopt, e); }
    template <class E>
    bool TrySetException(const E& e)
        requires std::is_base_of_v<std::exception, E>
    {
        return TrySetException(std::make_exception_ptr(e));
    }
    bool TrySetCanceled() { return state_->Complete(TaskStatus::Canceled, std::nullopt, nullptr); }

    void SetResult(Stored value)
        requires(!std::is_void_v<T>)
    {
        TrySetResult(std::move(value));
    }
    void SetResult()
        requires(std::is_void_v<T>)
    {
        TrySetResult();
    }
    template <class E>
    void SetException(const E& e) {
        TrySetException(e);
    }
    void SetCanceled() { TrySetCanceled(); }

    // Completes this source the way `done` completed.
    void CompleteFrom(const Task<T>& done) {
        switch (done.Status()) {
            case TaskStatus::RanToCompletion:
                if constexpr (std::is_void_v<T>)
                    TrySetResult();
                else
                    TrySetResult(done.Result());
                break;
            case TaskStatus::Faulted: TrySetException(done.Exception()); break;
            case TaskStatus::Canceled: TrySetCanceled(); break;
            case TaskStatus::Pending: break;
        }
    }

private:
    std::shared_ptr<task_detail::State<T>> state_;
};

template <class T>
template <class F>
auto Task<T>::ContinueWith(F fn) const {
    constexpr bool takesTask = std::is_invocable_v<F&, Task<T>>;
    using R = typename std::conditional_t<takesTask, std::invoke_result<F&, Task<T>>, std::invoke_result<F&>>::type;
    auto call = [fn = std::move(fn)](const Task<T>& self) mutable -> R {
        if constexpr (takesTask)
            return fn(self);
        else
            return fn();
    };
    if constexpr (task_detail::IsTask<R>::value) {
        using U = typename R::value_type;
        TaskCompletionSource<U> tcs;
        if (!state_) return tcs.task();
        Task<T> self = *this;
        state_->AddContinuation([self, call = std::move(call), tcs]() mutable {
            try {
                R inner = call(self);
                if (!inner.valid())
                    tcs.TrySetCanceled();
                else if (inner.IsCompleted())
                    tcs.CompleteFrom(inner);
                else
                    inner.ContinueWith([tcs](const R& done) mutable { tcs.CompleteFrom(done); });
            } catch (...) {
                tcs.TrySetException(std::current_exception());
            }
        });
        return tcs.task();
    } else {
        TaskCompletionSource<R> tcs;
        if (!state_) return tcs.task();
        Task<T> self = *this;
        state_->AddContinuation([self, call = std::move(call), tcs]() mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    call(self);
                    tcs.TrySetResult();
                } else {
                    tcs.TrySetResult(call(self));
                }
            } catch (...) {
                tcs.TrySetException(std::current_exception());
            }
        });
        return tcs.task();
    }
}

template <class T>
template <class F>
auto Task<T>::ContinueWith(const Object* owner, F fn) const {
    std::weak_ptr<bool> life = owner ? std::weak_ptr<bool>(owner->LifeToken()) : std::weak_ptr<bool>();
    const bool tied = owner != nullptr;
    auto alive = [life, tied] {
        if (!tied) return true;
        auto l = life.lock();
        return l && *l;
    };
    constexpr bool takesTask = std::is_invocable_v<F&, Task<T>>;
    using R = typename std::conditional_t<takesTask, std::invoke_result<F&, Task<T>>, std::invoke_result<F&>>::type;
    if constexpr (task_detail::IsTask<R>::value) {
        return ContinueWith([alive, fn = std::move(fn)](Task<T> t) mutable -> R {
            if (!alive()) return R::FromCanceled();
            if constexpr (takesTask)
                return fn(t);
            else
                return fn();
        });
    } else {
        using Out = std::conditional_t<std::is_void_v<R>, void, R>;
        return ContinueWith([alive, fn = std::move(fn)](Task<T> t) mutable -> Task<Out> {
            if (!alive()) return Task<Out>::FromCanceled();
            if constexpr (std::is_void_v<R>) {
                if constexpr (takesTask)
                    fn(t);
                else
                    fn();
                return Task<Out>::FromResult();
            } else {
                if constexpr (takesTask)
                    return Task<Out>::FromResult(fn(t));
                else
                    return Task<Out>::FromResult(fn());
            }
        });
    }
}

template <class T>
Task<T> Task<T>::FromResult(Stored value)
    requires(!std::is_void_v<T>)
{
    TaskCompletionSource<T> tcs;
    tcs.SetResult(std::move(value));
    return tcs.task();
}
template <class T>
Task<T> Task<T>::FromResult()
    requires(std::is_void_v<T>)
{
    TaskCompletionSource<T> tcs;
    tcs.SetResult();
    return tcs.task();
}
template <class T>
Task<T> Task<T>::FromException(std::exception_ptr e) {
    TaskCompletionSource<T> tcs;
    tcs.TrySetException(e);
    return tcs.task();
}
template <class T>
Task<T> Task<T>::FromCanceled() {
    TaskCompletionSource<T> tcs;
    tcs.TrySetCanceled();
    return tcs.task();
}

}  // namespace engine
