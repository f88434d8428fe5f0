/*
 * Holds the waiters and routines of one kind of step in two vectors. A run swaps them, then works
 * through running_ while newcomers collect in waiting_. A coroutine is woken once and leaves the
 * list, whereas a routine that is still live is queued again.
 */
#include "engine/async/step_list.h"

#include <utility>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"

namespace engine {

void RoutineState::stop() {
    running = false;
    // Clearing the function while it executes would destroy its captures under it. In that case
    // run() calls stop() again after the step returns, and the callback is freed then.
    if (!stepping) step = nullptr;
}

void StepList::add(StepNode& node) {
    node.queued = true;
    waiting_.push_back({&node, nullptr});
}

void StepList::add(std::shared_ptr<RoutineState> routine) {
    waiting_.push_back({nullptr, std::move(routine)});
}

void StepList::remove(StepNode& node) {
    if (!node.queued) return;
    node.queued = false;
    for (auto* list : {&waiting_, &running_}) {
        for (Entry& e : *list) {
            // The entry is blanked, not erased, because run() may be indexing this vector; the
            // other methods skip blank entries.
            if (e.node == &node) e.node = nullptr;
        }
    }
}

void StepList::run(Scheduler& scheduler) {
    // A nested call returns at once, since another swap would disturb the batch in progress.
    if (in_run_) return;
    in_run_ = true;
    running_.swap(waiting_);
    // Index loop: resuming may append to waiting_ or (at shutdown) empty running_.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        // The slot and the queued flag are cleared before waking, because the coroutine may queue
        // the node again or end and take the node with it.
        if (StepNode* node = std::exchange(running_[i].node, nullptr)) {
            node->queued = false;
            node->waiter->wake();
            continue;
        }
        std::shared_ptr<RoutineState> routine = std::move(running_[i].routine);
        if (!routine || !routine->live()) {
            if (routine) routine->stop();
            continue;
        }
        routine->stepping = true;
        try {
            routine->step();
        } catch (...) {
            routine->running = false;
            scheduler.report_error(std::current_exception());
        }
        routine->stepping = false;
        // Requeuing happens after the step, so newcomers can get ahead: if routines A and B run
        // and A adds C, the next run goes C, A, B.
        if (routine->live())
            waiting_.push_back({nullptr, std::move(routine)});
        else
            routine->stop();
    }
    running_.clear();
    in_run_ = false;
}

std::size_t StepList::pending() const {
    std::size_t n = 0;
    for (const auto* list : {&waiting_, &running_}) {
        for (const Entry& e : *list) {
            if (e.node || (e.routine && e.routine->live())) ++n;
        }
    }
    return n;
}

bool StepList::take_one(Entry& out) {
    for (auto* list : {&running_, &waiting_}) {
        while (!list->empty()) {
            out = std::move(list->back());
            list->pop_back();
            if (out.node || out.routine) return true;
        }
    }
    return false;
}

void StepList::cancel_all() {
    Entry e;
    // Each entry leaves its list before it is cancelled, as destroying a frame can change both
    // lists.
    while (take_one(e)) {
        if (e.node) {
            e.node->queued = false;
            e.node->waiter->cancel(detail::Cascade::Yes);
        } else {
            e.routine->stop();
        }
        e = Entry{};
    }
}

void StepList::reserve(std::size_t n) {
    waiting_.reserve(n);
    running_.reserve(n);
}

}  // namespace engine
