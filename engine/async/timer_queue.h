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
    static bool before(const Entry& a, const Entry& b) { return before(a.due, a.sequence, b); }
    static bool before(Micros due, std::uint64_t sequence, const Entry& b) {
        return due < b.due || (due == b.due && sequence < b.sequence);
    }
    static bool before(const Entry& a, Micros due, std::uint64_t sequence) {
        return a.due < due || (a.due == due && a.sequence < sequence);
    }
    void place(std::size_t i, const Entry& e) { place(i, e.due, e.sequence, e.node); }
    void place(std::size_t i, Micros due, std::uint64_t sequence, TimerNode* node) {
        Entry& at = heap_[i];
        at.due = due;
        at.sequence = sequence;
        at.node = node;
        node->slot = i;
    }
    // Fills a hole left by pop() with the last entry.
    void settle();
    // Move an entry from slot i towards the root or the leaves and place it there. Its fields come in
    // registers, not as a struct built on the stack or read back from slot i: loading it right after the
    // writes would wait on the stores, which was most of a re-arming timer's cost.
    void sift_up(std::size_t i, Micros due, std::uint64_t sequence, TimerNode* node);
    void sift_down(std::size_t i, Micros due, std::uint64_t sequence, TimerNode* node);
    void erase_at(std::size_t i);

    std::vector<Entry> heap_;
    // pop() leaves the root empty: a timer that re-arms as it resumes then costs one sift down, not two.
    bool hole_ = false;
};

}  // namespace engine
