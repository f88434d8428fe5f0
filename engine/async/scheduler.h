#pragma once
// Resumes waiting tasks on the main thread: due timers, next-frame and next-physics-step waiters,
// per-frame routines. One is installed per thread; the engine installs its own.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/async/step_list.h"
#include "engine/async/timer_queue.h"
#include "engine/base/clock.h"

namespace engine {

class DelayWait;
class StepWait;
class Routine;

// Which list a step waiter or routine joins.
enum class StepKind { Frame, PhysicsStep };

class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    // Cancels whatever still waits, and uninstalls itself if it is the current one.
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The installed scheduler; throws std::logic_error when none is.
    static Scheduler& current();
    static Scheduler* current_or_null();
    // Installs `scheduler` (may be null) for this thread and returns the previous one.
    static Scheduler* install(Scheduler* scheduler);

    const Clock& clock() const { return *clock_; }

    // Resumes every timer due by clock().now(), earliest first, ties in the order they started.
    void run_timers();
    // Resumes the waiters and steps the routines registered before the call, in registration order.
    void run_frame_waiters();
    void run_physics_step_waiters();

    std::size_t pending_timers() const { return timers_.size(); }
    // Waiting coroutines of every kind plus running routines.
    std::size_t pending() const;

    // Receives errors that escape detached tasks and routines; without one they go to stderr.
    void set_error_handler(std::function<void(std::exception_ptr)> handler);
    void report_error(std::exception_ptr error) noexcept;

    // Destroys every waiting coroutine frame (their awaiters are destroyed in turn, not resumed) and
    // stops every routine. Used at shutdown.
    void cancel_all();

private:
    friend class DelayWait;
    friend class StepWait;
    friend class Routine;

    void add_timer(TimerNode& node, Micros due);
    void remove_timer(TimerNode& node) { timers_.remove(node); }
    // A cancelled wait becomes due now, so the next run_timers() resumes it.
    void expedite_timer(TimerNode& node);
    StepList& steps(StepKind kind) { return kind == StepKind::Frame ? frame_ : physics_; }

    const Clock* clock_;
    TimerQueue timers_;
    StepList frame_;
    StepList physics_;
    std::uint64_t next_sequence_ = 0;
    std::function<void(std::exception_ptr)> error_handler_;
};

}  // namespace engine
