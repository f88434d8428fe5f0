/*
 * Wakes suspended coroutines and steps routines from a timer queue and two step lists, one for
 * frames and one for physics steps. Nothing runs until a caller invokes the matching run function.
 * Errors passed to report_error go to the installed handler, or to stderr without one.
 */
#include "engine/async/scheduler.h"

#include <cstdio>
#include <stdexcept>

#include "engine/async/task.h"

namespace engine {

namespace {
thread_local Scheduler* installed = nullptr;
}

Scheduler::Scheduler(const Clock& clock) : clock_(&clock) {
    timers_.reserve(64);
    frame_.reserve(64);
    physics_.reserve(16);
}

Scheduler::~Scheduler() {
    // Cancelling comes before uninstalling, so destructors in the destroyed frames can still reach
    // this scheduler through current() if it is the installed one.
    cancel_all();
    if (installed == this) installed = nullptr;
}

Scheduler& Scheduler::current() {
    if (!installed) throw std::logic_error("no scheduler is installed on this thread");
    return *installed;
}

Scheduler* Scheduler::current_or_null() { return installed; }

Scheduler* Scheduler::install(Scheduler* scheduler) { return std::exchange(installed, scheduler); }

void Scheduler::run_timers() {
    // The clock is read once per call. A timer added by a woken coroutine still runs in this call
    // if it is due no later than this reading.
    const Micros now = clock_->now();
    while (!timers_.empty() && timers_.earliest_due() <= now) {
        timers_.pop().waiter->wake();
    }
}

void Scheduler::run_frame_waiters() { frame_.run(*this); }

void Scheduler::run_physics_step_waiters() { physics_.run(*this); }

std::size_t Scheduler::pending() const { return timers_.size() + frame_.pending() + physics_.pending(); }

void Scheduler::set_error_handler(std::function<void(std::exception_ptr)> handler) {
    error_handler_ = std::move(handler);
}

void Scheduler::report_error(std::exception_ptr error) noexcept {
    if (!error) return;
    // The function is noexcept, so an exception thrown by the handler itself is caught below and
    // printed in place of the original error.
    try {
        if (error_handler_) {
            error_handler_(error);
            return;
        }
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled error in a detached task: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled error in a detached task\n");
    }
}

void Scheduler::cancel_all() {
    // Destroying a frame may free or start other waits, so take one at a time until all lists are empty.
    while (true) {
        if (!timers_.empty()) {
            timers_.pop().waiter->cancel(detail::Cascade::Yes);
            continue;
        }
        frame_.cancel_all();
        physics_.cancel_all();
        if (timers_.empty() && frame_.pending() == 0 && physics_.pending() == 0) break;
    }
}

void Scheduler::add_timer(TimerNode& node, Micros due) { timers_.push(node, due, next_sequence_++); }

void Scheduler::expedite_timer(TimerNode& node) {
    // Rescheduling rather than waking keeps the coroutine from resuming inside the caller that
    // cancelled it.
    if (node.queued()) timers_.reschedule(node, clock_->now(), next_sequence_++);
}

}  // namespace engine
