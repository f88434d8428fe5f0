/*
 * Manages the life of a task's coroutine frame, which is tied by raw pointers to its Task handle
 * and to the awaiter of the one coroutine waiting on it. Whichever side goes first clears the
 * other's pointer. The frame is destroyed by finish() when no handle is left, by drop_handle()
 * when the task has already finished, or by cancel() while it is suspended. An error stays in the
 * promise until an awaiter takes it, and is otherwise reported when the frame goes.
 */
#include "engine/async/task.h"

#include <cstdio>

#include "engine/async/cancellation.h"
#include "engine/async/scheduler.h"

namespace engine::detail {

TaskLink::TaskLink(PromiseBase& p) noexcept : promise(&p) { p.task_ = this; }

TaskLink::TaskLink(TaskLink&& other) noexcept
    : promise(std::exchange(other.promise, nullptr)), cancelled(std::exchange(other.cancelled, false)) {
    if (promise) promise->task_ = this;
}

TaskLink& TaskLink::operator=(TaskLink&& other) noexcept {
    if (this != &other) {
        release();
        promise = std::exchange(other.promise, nullptr);
        cancelled = std::exchange(other.cancelled, false);
        if (promise) promise->task_ = this;
    }
    return *this;
}

void TaskLink::release() noexcept {
    cancelled = false;
    if (PromiseBase* p = std::exchange(promise, nullptr)) p->drop_handle();
}

TaskAwaiterBase::~TaskAwaiterBase() {
    // Still set only if the awaiting frame is destroyed during the wait; the awaited task then
    // runs on with nobody to resume.
    if (awaited_) awaited_->awaiter_ = nullptr;
}

void TaskAwaiterBase::link(PromiseBase& awaited, PromiseBase& awaiting) {
    if (awaited.awaiter_) throw std::logic_error("a task can be awaited by one coroutine at a time");
    awaited_ = &awaited;
    continuation_ = &awaiting;
    awaited.awaiter_ = this;
}

void PromiseBase::unhandled_exception() noexcept {
    error_ = std::current_exception();
    try {
        // Rethrowing the current exception sorts it by type. The final empty clause is enough for
        // other errors, since error_ already holds them.
        throw;
    } catch (const TaskCancelled&) {
        cancellation_exit_ = true;
    } catch (const OperationCancelled&) {
        cancellation_exit_ = true;
    } catch (...) {
    }
}

void PromiseBase::rethrow_error() {
    if (error_) {
        error_observed_ = true;
        std::rethrow_exception(error_);
    }
}

// Cancellation exits give null too, so an abandoned task that ended that way is freed without a
// report.
std::exception_ptr PromiseBase::unobserved_error() const {
    return error_ && !error_observed_ && !cancellation_exit_ ? error_ : nullptr;
}

void PromiseBase::wake() {
    if (owner_dead())
        cancel(Cascade::No);
    else
        self_.resume();
}

std::coroutine_handle<> PromiseBase::resume_target() noexcept {
    // Handing back the handle instead of calling resume() lets a chain of finishing tasks pass
    // control along without deepening the stack.
    if (!owner_dead()) return self_;
    cancel(Cascade::No);
    return std::noop_coroutine();
}

// Suppose A awaits B and B is cancelled. With Cascade::No, A is woken and its await throws
// TaskCancelled because released_ is set, unless A's owner is dead too. With Cascade::Yes, A's
// frame is destroyed as well, and so on up the chain.
void PromiseBase::cancel(Cascade cascade) noexcept {
    if (task_) {
        task_->promise = nullptr;
        task_->cancelled = true;
        task_ = nullptr;
    }
    PromiseBase* next = nullptr;
    if (TaskAwaiterBase* awaiter = std::exchange(awaiter_, nullptr)) {
        awaiter->awaited_ = nullptr;
        awaiter->released_ = true;
        next = awaiter->continuation_;
    }
    self_.destroy();  // `this` is gone from here on
    if (!next) return;
    if (cascade == Cascade::Yes)
        next->cancel(Cascade::Yes);
    else
        next->wake();
}

std::coroutine_handle<> PromiseBase::finish() noexcept {
    finished_ = true;
    PromiseBase* next = nullptr;
    TaskAwaiterBase* awaiter = std::exchange(awaiter_, nullptr);
    if (awaiter) {
        awaiter->awaited_ = nullptr;
        next = awaiter->continuation_;
    }
    // While a handle exists the finished frame is kept, so that the result can still be read from
    // it.
    if (!task_) {
        // Detached: nobody can read the result, so the frame goes now and its error is reported.
        if (awaiter) awaiter->released_ = true;
        // Copied out first, because destroy() frees error_ along with the promise.
        std::exception_ptr error = unobserved_error();
        self_.destroy();
        if (error) report_unhandled(error);
    }
    return next ? next->resume_target() : std::noop_coroutine();
}

void PromiseBase::drop_handle() noexcept {
    // If the coroutine is still running, this null pointer later sends finish() down its detached
    // path.
    task_ = nullptr;
    if (finished_) {
        std::exception_ptr error = unobserved_error();
        self_.destroy();
        if (error) report_unhandled(error);
        return;
    }
    // Still running: an awaiter will be resumed when it ends, but can no longer read its result.
    if (awaiter_) awaiter_->released_ = true;
}

void report_unhandled(std::exception_ptr error) noexcept {
    // Without an installed scheduler on this thread, the error is printed to stderr.
    if (Scheduler* scheduler = Scheduler::current_or_null()) {
        scheduler->report_error(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled error in a detached task: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled error in a detached task\n");
    }
}

}  // namespace engine::detail
