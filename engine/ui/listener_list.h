#pragma once
// Listeners by id for UI events; safe when a listener adds, removes or destroys its owner.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

template <class... Args>
class ListenerList {
public:
    int add(std::function<void(Args...)> listener) {
        entries_.push_back({next_id_, std::move(listener)});
        return next_id_++;
    }
    void remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    bool empty() const { return entries_.empty(); }

    // Calls the listeners present when it starts, skipping any removed meanwhile; stops once `owner`
    // has died, since a listener may destroy the element that owns this list.
    void notify(const Trackable& owner, Args... args) {
        if (entries_.empty()) return;
        std::shared_ptr<Lifetime> life = owner.lifetime();
        std::vector<Entry> snapshot = entries_;
        for (Entry& e : snapshot) {
            if (!life->alive) return;
            if (!contains(e.id)) continue;
            e.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> listener;
    };
    bool contains(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> entries_;
    int next_id_ = 1;
};

}  // namespace engine
