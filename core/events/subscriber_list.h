#pragma once
// What the hub keeps per event type: entries that point at one shared weak reference per subscription.

#include <memory>
#include <vector>

#include "engine/base/ref.h"

#include "core/events/subscriber.h"

namespace Events {

// The weak reference of one subscription; the same object sits in the list of every type it handles.
struct SubscriberRef {
    SubscriberBase* target;
    std::shared_ptr<engine::Lifetime> life;
};

// One place in one event type's list. `life` and `handler` are cached so delivery reads no more than it must.
struct SubscriberEntry {
    const engine::Lifetime* life;
    void* handler;  // the ISubscriber<TEvent> part of the target
    std::shared_ptr<const SubscriberRef> ref;
};

// In subscription order. Lists are shared with publications in flight and copied before a change.
using SubscriberList = std::vector<SubscriberEntry>;

// Weak references found dead during one delivery; they stay valid while its snapshot is held.
using DeadSubscribers = std::vector<const SubscriberRef*>;

}  // namespace Events
