#include "engine/async/waits.h"

#include <limits>

namespace engine {

namespace {

// now + ms, saturating: a huge delay waits forever instead of overflowing into the past. (No division:
// this runs on every wait, and a delay that re-arms each frame should cost little.)
Micros due_after(Micros now, std::int64_t ms) {
    constexpr Micros never = std::numeric_limits<Micros>::max();
    if (ms <= 0) return now;
    Micros wait = 0;
    Micros due = 0;
    if (__builtin_mul_overflow(ms, Micros{1000}, &wait) || __builtin_add_overflow(now, wait, &due))
        return never;
    return due;
}

}  // namespace

// Without a token no temporary one is made and moved: a delay that re-arms every frame is on the hot path.
DelayWait::DelayWait(std::int64_t ms)
    : scheduler_(&Scheduler::current()), due_(due_after(scheduler_->clock().now(), ms)) {}

DelayWait::DelayWait(std::int64_t ms, CancellationToken token)
    : scheduler_(&Scheduler::current()),
      due_(due_after(scheduler_->clock().now(), ms)),
      token_(std::move(token)) {}

DelayWait::~DelayWait() {
    // Only reached while queued when the frame is destroyed from outside the scheduler.
    if (node_.queued()) scheduler_->remove_timer(node_);
}

bool DelayWait::await_ready() noexcept {
    if (token_.cancelled()) {
        cancelled_ = true;
        return true;
    }
    return due_ <= scheduler_->clock().now();
}

void DelayWait::suspend(detail::PromiseBase& waiter) {
    node_.waiter = &waiter;
    scheduler_->add_timer(node_, due_);
    if (token_.can_be_cancelled()) {
        registration_.emplace(token_, [this] {
            cancelled_ = true;
            scheduler_->expedite_timer(node_);
        });
    }
}

void DelayWait::await_resume() const {
    if (cancelled_) throw OperationCancelled();
}

StepWait::StepWait(StepKind kind) : scheduler_(&Scheduler::current()), kind_(kind) {}

StepWait::~StepWait() {
    if (node_.queued) scheduler_->steps(kind_).remove(node_);
}

Task<> when_all(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (Task<>& task : tasks) {
        co_await detail::Settle<void>(task, first);
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace engine
