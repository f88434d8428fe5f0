/*
 * Orders timers in a four-way heap by due time, then sequence, and writes each entry's slot back
 * into its node as the entry moves. A pop leaves its old root entry behind as a hole. The next
 * push overwrites that hole; pop, remove and the rescheduling of a queued node first close it with
 * the last entry, because the sifts must not compare against a node already handed out.
 */
#include "engine/async/timer_queue.h"

namespace engine {

void TimerQueue::push(TimerNode& node, Micros due, std::uint64_t sequence) {
    if (hole_) {
        hole_ = false;
        // The vector keeps its length here: the new entry takes over the root that pop() gave up.
        sift_down(0, due, sequence, &node);
        return;
    }
    heap_.push_back({due, sequence, &node});
    sift_up(heap_.size() - 1, due, sequence, &node);
}

TimerNode& TimerQueue::pop() {
    settle();
    TimerNode& node = *heap_.front().node;
    node.slot = TimerNode::not_queued;
    hole_ = true;
    return node;
}

void TimerQueue::remove(TimerNode& node) {
    if (!node.queued()) return;
    // Settling can move this very node, so its slot is read only afterwards.
    settle();
    erase_at(node.slot);
}

void TimerQueue::reschedule(TimerNode& node, Micros due, std::uint64_t sequence) {
    if (!node.queued()) {
        push(node, due, sequence);
        return;
    }
    settle();
    const std::size_t i = node.slot;
    // The parent of slot 6 is (6 - 1) / 4 = 1. A key that does not beat its parent can only stay
    // or sink.
    if (i > 0 && before(due, sequence, heap_[(i - 1) / arity]))
        sift_up(i, due, sequence, &node);
    else
        sift_down(i, due, sequence, &node);
}

void TimerQueue::settle() {
    if (!hole_) return;
    hole_ = false;
    const Entry last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) sift_down(0, last.due, last.sequence, last.node);
}

void TimerQueue::sift_up(std::size_t i, Micros due, std::uint64_t sequence, TimerNode* node) {
    while (i > 0) {
        const std::size_t parent = (i - 1) / arity;
        if (!before(due, sequence, heap_[parent])) break;
        place(i, heap_[parent]);
        i = parent;
    }
    place(i, due, sequence, node);
}

void TimerQueue::sift_down(std::size_t i, Micros due, std::uint64_t sequence, TimerNode* node) {
    const std::size_t n = heap_.size();
    while (true) {
        const std::size_t first = arity * i + 1;
        if (first >= n) break;
        std::size_t child = first;
        if (first + arity <= n) {
            // All four: two pairs, then their winners, so the compares do not wait on each other.
            const std::size_t a = before(heap_[first + 1], heap_[first]) ? first + 1 : first;
            const std::size_t b = before(heap_[first + 3], heap_[first + 2]) ? first + 3 : first + 2;
            child = before(heap_[b], heap_[a]) ? b : a;
        } else {
            // A partly filled last group: with i = 1 and n = 8 the children are slots 5 to 7, so
            // slot 8 must not be read.
            for (std::size_t c = first + 1; c < n; ++c) {
                if (before(heap_[c], heap_[child])) child = c;
            }
        }
        const Entry& smallest = heap_[child];
        if (!before(smallest, due, sequence)) break;
        place(i, smallest);
        i = child;
    }
    place(i, due, sequence, node);
}

void TimerQueue::erase_at(std::size_t i) {
    heap_[i].node->slot = TimerNode::not_queued;
    const Entry last = heap_.back();
    heap_.pop_back();
    // The removed entry was the last one, so no slot needs refilling.
    if (i == heap_.size()) return;
    // The last entry may come from another branch, so it can be earlier than this slot's parent
    // and have to rise.
    if (i > 0 && before(last, heap_[(i - 1) / arity]))
        sift_up(i, last.due, last.sequence, last.node);
    else
        sift_down(i, last.due, last.sequence, last.node);
}

}  // namespace engine
