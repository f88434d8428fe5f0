#pragma once
// What a task can wait for: engine time, the next frame or physics step, and other tasks.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/scheduler.h"
#include "engine/async/task.h"

namespace engine {

// Waits until the installed scheduler's clock reaches (now at construction) + ms. With a token,
// cancelling it makes the wait end at the next run_timers() by throwing OperationCancelled.
// Built in place by delay() and awaited at once; it cannot be copied or moved.
class DelayWait {
public:
    explicit DelayWait(std::int64_t ms);
    DelayWait(std::int64_t ms, CancellationToken token);
    DelayWait(const DelayWait&) = delete;
    DelayWait& operator=(const DelayWait&) = delete;
    ~DelayWait();

    // Ready (no suspension) when the time is already due or the token is already cancelled.
    bool await_ready() noexcept;
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        static_assert(std::is_base_of_v<detail::PromiseBase, P>,
                      "engine waits can only be awaited from an engine Task");
        suspend(h.promise());
    }
    void await_resume() const;

private:
    void suspend(detail::PromiseBase& waiter);

    Scheduler* scheduler_;
    Micros due_;
    CancellationToken token_;
    std::optional<CancellationRegistration> registration_;
    TimerNode node_;
    bool cancelled_ = false;
};

// Waits for the next run_frame_waiters() or run_physics_step_waiters() call.
class StepWait {
public:
    explicit StepWait(StepKind kind);
    StepWait(const StepWait&) = delete;
    StepWait& operator=(const StepWait&) = delete;
    ~StepWait();

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        static_assert(std::is_base_of_v<detail::PromiseBase, P>,
                      "engine waits can only be awaited from an engine Task");
        node_.waiter = &h.promise();
        scheduler_->steps(kind_).add(node_);
    }
    void await_resume() const noexcept {}

private:
    Scheduler* scheduler_;
    StepKind kind_;
    StepNode node_;
};

// `ms` of engine time; ms <= 0 does not suspend.
inline DelayWait delay(std::int64_t ms) { return DelayWait(ms); }
// As delay(ms), ending early with OperationCancelled when `token` is cancelled (at once if it already is).
inline DelayWait delay(std::int64_t ms, CancellationToken token) { return DelayWait(ms, std::move(token)); }
inline StepWait next_frame() { return StepWait(StepKind::Frame); }
inline StepWait next_physics_step() { return StepWait(StepKind::PhysicsStep); }

namespace detail {

// Awaits one task and keeps the first error instead of throwing it.
template <class T>
class Settle {
public:
    Settle(Task<T>& task, std::exception_ptr& first)
        : inner_(std::move(task).operator co_await()), first_(first) {}

    bool await_ready() const noexcept { return inner_.await_ready(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        inner_.await_suspend(h);
    }
    void await_resume() noexcept {
        try {
            static_cast<void>(inner_.await_resume());
        } catch (...) {
            if (!first_) first_ = std::current_exception();
        }
    }

private:
    TaskAwaiter<T, true> inner_;
    std::exception_ptr& first_;
};

}  // namespace detail

// Completes when every task has completed; then rethrows the first error in argument order, if any.
template <class... T>
Task<> when_all(Task<T>... tasks) {
    std::exception_ptr first;
    (co_await detail::Settle<T>(tasks, first), ...);
    if (first) std::rethrow_exception(first);
}

Task<> when_all(std::vector<Task<>> tasks);

}  // namespace engine
