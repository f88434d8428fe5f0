#pragma once
// The process-wide publish/subscribe hub. Subscribers are held weakly; delivery is synchronous on the
// publisher's thread, newest subscriber first.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/subscriber.h"
#include "core/events/subscriber_list.h"

namespace Events {

// An event record: its name and its fields by name, for the event trace line.
template <class T>
concept HubEvent = requires(const T& e) {
    { T::TypeName } -> std::convertible_to<std::string_view>;
    { e.Fields() } -> std::same_as<nlohmann::ordered_json>;
};

// Called before every delivery with the event's type name and fields.
using PublicationObserver = std::function<void(std::string_view type, const nlohmann::ordered_json& fields)>;

// The hub's contract. Publication is a template, so it reaches the implementation through one erased
// call per event, with the typed walk over the subscribers passed along.
class IEventAggregator {
public:
    virtual ~IEventAggregator() = default;

    template <HubEvent TEvent>
    void PublishEvent(const TEvent& eventToPublish);
    // Registers the subscriber for every event type it handles. Null does nothing.
    virtual void SubscribeEvent(SubscriberBase* subscriber) = 0;
    // Removes every subscription of this very object. Null does nothing.
    virtual void UnsubscribeEvent(SubscriberBase* subscriber) = 0;

protected:
    // One publication, type-erased.
    struct Publication {
        std::size_t slot;
        std::string_view typeName;
        const void* event;
        nlohmann::ordered_json (*fields)(const void* event);
        void (*deliver)(const SubscriberList& snapshot, const void* event, DeadSubscribers& dead);
    };
    virtual void Publish(const Publication& publication) = 0;

private:
    template <class TEvent>
    static void Deliver(const SubscriberList& snapshot, const void* event, DeadSubscribers& dead);
};

// The hub. One shared instance, made on first use; NewInstance replaces it. Every shared hub stays alive
// for the process, because components keep the one they were given.
class EventAggregator final : public IEventAggregator {
public:
    EventAggregator() = default;
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;

    static EventAggregator& Instance();
    // A fresh, empty hub that becomes the shared one.
    static EventAggregator& NewInstance();
    // Process-wide, for every hub; an empty function turns it off.
    static void SetPublicationObserver(PublicationObserver observer);

    void SubscribeEvent(SubscriberBase* subscriber) override;
    void UnsubscribeEvent(SubscriberBase* subscriber) override;

    // Entries in the list of TEvent, dead ones not yet pruned included; 0 when the list does not exist.
    template <class TEvent>
    std::size_t SubscriberCount() const {
        return CountOf(EventSlot<TEvent>());
    }
    template <class TEvent>
    bool HasSubscriberList() const {
        std::lock_guard lock(_lockSubscriberDictionary);
        std::size_t slot = EventSlot<TEvent>();
        return slot < _eventSubscribers.size() && _eventSubscribers[slot];
    }

    template <class TEvent>
    static void InvokeSubscriberEvent(const TEvent& eventToPublish, ISubscriber<TEvent>& subscriber) {
        subscriber.OnEventHandler(eventToPublish);
    }

private:
    void Publish(const Publication& publication) override;
    // The list of the event type in that slot (see EventSlot), created empty when absent.
    std::shared_ptr<SubscriberList>& GetSubscriberList(std::size_t subscriberType);
    std::size_t CountOf(std::size_t subscriberType) const;

    // Indexed by event slot; null where no list was made yet.
    std::vector<std::shared_ptr<SubscriberList>> _eventSubscribers;
    mutable std::recursive_mutex _lockSubscriberDictionary;
};

template <HubEvent TEvent>
void IEventAggregator::PublishEvent(const TEvent& eventToPublish) {
    Publish(Publication{
        EventSlot<TEvent>(),
        TEvent::TypeName,
        &eventToPublish,
        [](const void* e) { return static_cast<const TEvent*>(e)->Fields(); },
        &Deliver<TEvent>,
    });
}

template <class TEvent>
void IEventAggregator::Deliver(const SubscriberList& snapshot, const void* event, DeadSubscribers& dead) {
    const auto& e = *static_cast<const TEvent*>(event);
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (it->life->alive)
            EventAggregator::InvokeSubscriberEvent(e, *static_cast<ISubscriber<TEvent>*>(it->handler));
        else
            dead.push_back(it->ref.get());
    }
}

}  // namespace Events
