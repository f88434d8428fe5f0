/*
 * Puts step callbacks on the current scheduler's list for their kind and stops them through the
 * handle. The list and the handle share one state, so a stop made through the handle is seen by
 * the list.
 */
#include "engine/async/routine.h"

#include <stdexcept>

#include "engine/base/block_pool.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        stop();
        state_ = std::move(other.state_);
    }
    return *this;
}

Routine Routine::start(std::function<void()> step, StepKind kind) {
    return launch(nullptr, std::move(step), kind);
}

Routine Routine::start(Trackable& owner, std::function<void()> step, StepKind kind) {
    return launch(owner.lifetime(), std::move(step), kind);
}

Routine Routine::launch(std::shared_ptr<Lifetime> owner, std::function<void()> step, StepKind kind) {
    if (!step) throw std::invalid_argument("a routine needs a step");
    // Routines start and stop while a child plays; their state reuses recycled blocks.
    auto state = std::allocate_shared<RoutineState>(detail::RecyclingAllocator<RoutineState>{});
    state->step = std::move(step);
    // Holds the owner's lifetime record, whose alive flag tells when the owner has died; null for
    // a routine without one.
    state->owner = std::move(owner);
    Scheduler::current().steps(kind).add(state);
    return Routine(std::move(state));
}

void Routine::stop() {
    if (state_) {
        // Must come before the reset: the list has its own reference, so letting go of the state
        // alone would leave the routine stepping.
        state_->stop();
        state_.reset();
    }
}

}  // namespace engine
