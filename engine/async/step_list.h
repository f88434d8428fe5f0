#pragma once
// Waiters and routines resumed once per frame (or per physics step), in the order they registered.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Scheduler;

namespace detail {
class PromiseBase;
}

// One coroutine waiting for the next step; it lives in the waiting coroutine's frame.
struct StepNode {
    detail::PromiseBase* waiter = nullptr;
    bool queued = false;
};

// A per-step callback shared by its Routine handle and the list that steps it.
struct RoutineState {
    std::function<void()> step;
    std::shared_ptr<Lifetime> owner;  // null when the routine belongs to no object
    bool running = true;
    bool stepping = false;

    bool owner_dead() const { return owner && !owner->alive; }
    bool live() const { return running && !owner_dead(); }
    // Stops it; the callback is freed now unless it is the one running.
    void stop();
};

class StepList {
public:
    void add(StepNode& node);
    void add(std::shared_ptr<RoutineState> routine);
    // Unlinks a node that is still queued (its frame is going away).
    void remove(StepNode& node);
    // Resumes or steps everything registered before the call; newcomers wait for the next call.
    void run(Scheduler& scheduler);
    std::size_t pending() const;
    // Cancels every queued coroutine (frames destroyed, awaiters cancelled) and stops every routine.
    void cancel_all();
    void reserve(std::size_t n);

private:
    struct Entry {
        StepNode* node = nullptr;
        std::shared_ptr<RoutineState> routine;
    };
    bool take_one(Entry& out);

    std::vector<Entry> waiting_;  // for the next run
    std::vector<Entry> running_;  // the run in progress; swapped so neither buffer reallocates per step
    bool in_run_ = false;
};

}  // namespace engine
