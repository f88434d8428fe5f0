#include "core/events/event_aggregator.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace Events {
namespace {

// Every hub made in this process; the newest is the shared one.
struct HubRegistry {
    std::mutex lock;
    std::atomic<EventAggregator*> current{nullptr};
    std::vector<std::unique_ptr<EventAggregator>> all;
};

HubRegistry& Hubs() {
    static HubRegistry hubs;
    return hubs;
}

PublicationObserver& Observer() {
    static PublicationObserver observer;
    return observer;
}

// The list ready for a change: copied first when a publication in flight still holds it.
SubscriberList& Writable(std::shared_ptr<SubscriberList>& list) {
    if (list.use_count() > 1) list = std::make_shared<SubscriberList>(*list);
    return *list;
}

}  // namespace

EventAggregator& EventAggregator::Instance() {
    HubRegistry& hubs = Hubs();
    if (EventAggregator* hub = hubs.current.load(std::memory_order_acquire)) return *hub;
    // Only the first read ever gets here; the lock keeps two first reads from making two hubs.
    std::lock_guard lock(hubs.lock);
    if (EventAggregator* hub = hubs.current.load(std::memory_order_acquire)) return *hub;
    hubs.all.push_back(std::make_unique<EventAggregator>());
    hubs.current.store(hubs.all.back().get(), std::memory_order_release);
    return *hubs.all.back();
}

EventAggregator& EventAggregator::NewInstance() {
    HubRegistry& hubs = Hubs();
    std::lock_guard lock(hubs.lock);
    hubs.all.push_back(std::make_unique<EventAggregator>());
    hubs.current.store(hubs.all.back().get(), std::memory_order_release);
    return *hubs.all.back();
}

void EventAggregator::SetPublicationObserver(PublicationObserver observer) {
    Observer() = std::move(observer);
}

std::shared_ptr<SubscriberList>& EventAggregator::GetSubscriberList(std::size_t subscriberType) {
    std::lock_guard lock(_lockSubscriberDictionary);
    if (subscriberType >= _eventSubscribers.size()) _eventSubscribers.resize(subscriberType + 1);
    std::shared_ptr<SubscriberList>& list = _eventSubscribers[subscriberType];
    if (!list) list = std::make_shared<SubscriberList>();
    return list;
}

std::size_t EventAggregator::CountOf(std::size_t subscriberType) const {
    std::lock_guard lock(_lockSubscriberDictionary);
    if (subscriberType >= _eventSubscribers.size() || !_eventSubscribers[subscriberType]) return 0;
    return _eventSubscribers[subscriberType]->size();
}

void EventAggregator::SubscribeEvent(SubscriberBase* subscriber) {
    if (!subscriber) return;
    std::lock_guard lock(_lockSubscriberDictionary);
    auto ref =
        std::make_shared<const SubscriberRef>(SubscriberRef{subscriber, subscriber->SubscriptionLifetime()});
    for (const SubscriberBase::HandledType& handled : subscriber->HandledTypes())
        Writable(GetSubscriberList(handled.slot)).push_back({ref->life.get(), handled.handler, ref});
}

void EventAggregator::UnsubscribeEvent(SubscriberBase* subscriber) {
    if (!subscriber) return;
    std::lock_guard lock(_lockSubscriberDictionary);
    auto isTheSubscriber = [subscriber](const SubscriberEntry& entry) {
        return entry.ref->target == subscriber;
    };
    for (const SubscriberBase::HandledType& handled : subscriber->HandledTypes()) {
        std::shared_ptr<SubscriberList>& list = GetSubscriberList(handled.slot);
        if (std::ranges::any_of(*list, isTheSubscriber)) std::erase_if(Writable(list), isTheSubscriber);
    }
}

void EventAggregator::Publish(const Publication& publication) {
    if (const PublicationObserver& observer = Observer())
        observer(publication.typeName, publication.fields(publication.event));

    std::shared_ptr<const SubscriberList> snapshot;
    {
        std::lock_guard lock(_lockSubscriberDictionary);
        snapshot = GetSubscriberList(publication.slot);
    }
    // Handlers run without the lock, so they may subscribe, unsubscribe and publish. A handler that
    // throws ends the walk and skips the pruning.
    DeadSubscribers dead;
    publication.deliver(*snapshot, publication.event, dead);
    if (dead.empty()) return;

    // The snapshot is still held, so the weak references compared here cannot have been freed.
    std::lock_guard lock(_lockSubscriberDictionary);
    SubscriberList& list = Writable(GetSubscriberList(publication.slot));
    for (const SubscriberRef* ref : dead) {
        auto it = std::ranges::find_if(list, [ref](const SubscriberEntry& e) { return e.ref.get() == ref; });
        if (it != list.end()) list.erase(it);
    }
}

}  // namespace Events
