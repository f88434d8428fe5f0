#pragma once
// The one connection type: a listener stays connected while its Subscription lives.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// Move-only handle that disconnects its listener when destroyed or reset; harmless when the source
// has died first.
class Subscription {
public:
    Subscription() = default;
    // `disconnect` runs once, on reset or destruction, unless `source` has expired by then.
    Subscription(std::weak_ptr<void> source, std::function<void()> disconnect)
        : source_(std::move(source)), disconnect_(std::move(disconnect)) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept
        : source_(std::exchange(other.source_, {})), disconnect_(std::exchange(other.disconnect_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            source_ = std::exchange(other.source_, {});
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Connected, and the source still exists.
    bool active() const { return disconnect_ && !source_.expired(); }
    void reset() {
        std::function<void()> disconnect = std::exchange(disconnect_, {});
        if (disconnect && !source_.expired()) disconnect();
        source_.reset();
    }

private:
    std::weak_ptr<void> source_;
    std::function<void()> disconnect_;
};

// Listeners in the order they were added, each connected through a Subscription. A listener may
// subscribe others (they first hear the next notify), end subscriptions (those are not called
// again) or destroy the list itself (the notify stops).
template <class... Args>
class ListenerList {
public:
    ListenerList() : state_(std::make_shared<State>()) {}
    ~ListenerList() { state_->alive = false; }
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    [[nodiscard]] Subscription add(std::function<void(Args...)> listener) {
        int id = state_->next_id++;
        state_->entries.push_back({id, std::move(listener)});
        std::weak_ptr<State> weak = state_;
        return Subscription(state_, [weak, id] {
            if (std::shared_ptr<State> state = weak.lock())
                std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
        });
    }
    bool empty() const { return state_->entries.empty(); }
    std::size_t size() const { return state_->entries.size(); }

    // Calls the listeners present when it starts that are still subscribed.
    void notify(Args... args) { notify_while(nullptr, args...); }
    // As notify(), and stops once `owner` has died: a listener may destroy the element owning the list.
    void notify(const Trackable& owner, Args... args) { notify_while(owner.lifetime(), args...); }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> listener;
    };
    struct State {
        std::vector<Entry> entries;
        int next_id = 1;
        bool alive = true;
        bool contains(int id) const {
            for (const Entry& e : entries)
                if (e.id == id) return true;
            return false;
        }
    };

    void notify_while(std::shared_ptr<Lifetime> owner, Args... args) {
        if (state_->entries.empty()) return;
        std::shared_ptr<State> state = state_;
        std::vector<Entry> snapshot = state->entries;
        for (Entry& e : snapshot) {
            if (!state->alive || (owner && !owner->alive)) return;
            if (state->contains(e.id)) e.listener(args...);
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
