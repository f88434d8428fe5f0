#include "core/events/subscriber.h"

#include <atomic>

namespace Events {

std::size_t NextEventSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

SubscriberBase::~SubscriberBase() { EndSubscriptions(); }

std::shared_ptr<engine::Lifetime> SubscriberBase::SubscriptionLifetime() {
    if (!_lifetime) {
        // Asked once and kept: during destruction the cast no longer sees the Trackable part.
        if (auto* trackable = dynamic_cast<engine::Trackable*>(this)) {
            _lifetime = trackable->lifetime();
        } else {
            _lifetime = std::make_shared<engine::Lifetime>();
            _lifetime->alive = !_ended;
        }
    }
    return _lifetime;
}

void SubscriberBase::EndSubscriptions() {
    _ended = true;
    if (_lifetime) _lifetime->alive = false;
}

}  // namespace Events
