#include "engine/async/timer_queue.h"

namespace engine {

void TimerQueue::push(TimerNode& node, Micros due, std::uint64_t sequence) {
    if (hole_) {
        hole_ = false;
        place(0, {due, sequence, &node});
        sift_down(0);
        return;
    }
    heap_.push_back({due, sequence, &node});
    node.slot = heap_.size() - 1;
    sift_up(heap_.size() - 1);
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
    heap_[i].due = due;
    heap_[i].sequence = sequence;
    sift_up(i);
    sift_down(node.slot);
}

void TimerQueue::settle() {
    if (!hole_) return;
    hole_ = false;
    const std::size_t last = heap_.size() - 1;
    if (last == 0) {
        heap_.pop_back();
        return;
    }
    place(0, heap_[last]);
    heap_.pop_back();
    sift_down(0);
}

void TimerQueue::sift_up(std::size_t i) {
    const Entry moving = heap_[i];
    while (i > 0) {
        const std::size_t parent = (i - 1) / arity;
        if (!before(moving, heap_[parent])) break;
        place(i, heap_[parent]);
        i = parent;
    }
    place(i, moving);
}

void TimerQueue::sift_down(std::size_t i) {
    const std::size_t n = heap_.size();
    const Entry moving = heap_[i];
    while (true) {
        const std::size_t first = arity * i + 1;
        if (first >= n) break;
        const std::size_t end = first + arity < n ? first + arity : n;
        std::size_t child = first;
        for (std::size_t c = first + 1; c < end; ++c) {
            if (before(heap_[c], heap_[child])) child = c;
        }
        if (!before(heap_[child], moving)) break;
        place(i, heap_[child]);
        i = child;
    }
    place(i, moving);
}

void TimerQueue::erase_at(std::size_t i) {
    heap_[i].node->slot = TimerNode::not_queued;
    const std::size_t last = heap_.size() - 1;
    if (i != last) {
        TimerNode& moved = *heap_[last].node;
        place(i, heap_[last]);
        heap_.pop_back();
        sift_up(i);
        sift_down(moved.slot);
    } else {
        heap_.pop_back();
    }
}

}  // namespace engine
