#pragma once
// Min-heap of pending timers keyed by (due time, insertion sequence); each node knows its slot, so a
// timer can leave or move early in O(log n) and a pending timer costs nothing per frame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/clock.h"

namespace engine {

namespace detail {
class PromiseBase;
}

// One waiting timer; it lives in the waiting coroutine's frame.
struct TimerNode {
    static constexpr std::size_t not_queued = static_cast<std::size_t>(-1);

    detail::PromiseBase* waiter = nullptr;
    std::size_t slot = not_queued;

    bool queued() const { return slot != not_queued; }
};

class TimerQueue {
public:
    bool empty() const { return size() == 0; }
    std::size_t size() const { return heap_.size() - (hole_ ? 1 : 0); }
    // Due time of the earliest timer; the queue must not be empty.
    Micros earliest_due() {
        if (hole_) settle();
        return heap_.front().due;
    }

    void push(TimerNode& node, Micros due, std::uint64_t sequence);
    // Takes out the earliest timer (ties: lowest sequence); the queue must not be empty.
    TimerNode& pop();
    void remove(TimerNode& node);
    // Gives a timer a new key, queueing it when it is not queued.
    void reschedule(TimerNode& node, Micros due, std::uint64_t sequence);
    void reserve(std::size_t n) { heap_.reserve(n); }

private:
    // Four children per node: half the depth of a binary heap, and siblings share cache lines.
    static constexpr std::size_t arity = 4;

    struct Entry {
        Micros due;
        std::uint64_t sequence;
        TimerNode* node;
    };
    static bool before(const Entry& a, const Entry& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    }
    void place(std::size_t i, const Entry& e) {
        heap_[i] = e;
        e.node->slot = i;
    }
    // Fills a hole left by pop() with the last entry.
    void settle();
    void sift_up(std::size_t i);
    void sift_down(std::size_t i);
    void erase_at(std::size_t i);

    std::vector<Entry> heap_;
    // pop() leaves the root empty: a timer that re-arms as it resumes then costs one sift down, not two.
    bool hole_ = false;
};

}  // namespace engine
