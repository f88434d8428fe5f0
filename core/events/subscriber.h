#pragma once
// Subscribers of the event hub: a class handles event type T by deriving ISubscriber<T>, once per type.

#include <cstddef>
#include <memory>
#include <span>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/base/ref.h"

namespace Events {

// A small dense number per event type, handed out on first use: the index of its list in a hub.
std::size_t NextEventSlot();
template <class TEvent>
std::size_t EventSlot() {
    static const std::size_t slot = NextEventSlot();
    return slot;
}

// Common (virtual) base of every ISubscriber<T>; each of those bases records its event type here as it is
// constructed, in base-declaration order, so the hub can find a subscriber's event types itself.
class SubscriberBase {
public:
    // One handled event type and the address of the ISubscriber<T> part that handles it.
    struct HandledType {
        std::type_index type;
        std::size_t slot;
        void* handler;
    };

    SubscriberBase(const SubscriberBase&) = delete;
    SubscriberBase& operator=(const SubscriberBase&) = delete;

    std::span<const HandledType> HandledTypes() const { return _handledTypes; }
    // The flag that tells the hub whether this subscriber still exists: an engine::Trackable's own
    // lifetime (components), otherwise one made here. Either is cleared as destruction begins.
    std::shared_ptr<engine::Lifetime> SubscriptionLifetime();

    virtual ~SubscriberBase();

protected:
    SubscriberBase() = default;

private:
    template <class TEvent>
    friend class ISubscriber;

    void AddHandledType(std::type_index type, std::size_t slot, void* handler) {
        _handledTypes.push_back({type, slot, handler});
    }
    void EndSubscriptions();

    std::vector<HandledType> _handledTypes;
    std::shared_ptr<engine::Lifetime> _lifetime;
    bool _ended = false;
};

// Handles events of type TEvent; records are immutable, so they arrive by const reference.
template <class TEvent>
class ISubscriber : public virtual SubscriberBase {
public:
    virtual void OnEventHandler(const TEvent& e) = 0;
    // The most derived part is already gone here, so nothing may reach OnEventHandler any more.
    ~ISubscriber() override { EndSubscriptions(); }

protected:
    ISubscriber() { AddHandledType(typeid(TEvent), EventSlot<TEvent>(), static_cast<void*>(this)); }
};

}  // namespace Events
