/*
 * Connects a component to its object, host and scene observer, and switches it on and off.
 * set_enabled stores the flag, tells the observer, and only then lets Lifecycle run the hooks.
 */
#include "engine/scene/component.h"

#include <typeindex>

#include "engine/base/type_name.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_observer.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

SceneHost& Component::host() const { return object_->host(); }

std::string Component::type_name() const {
    std::type_index type(typeid(*this));
    // The host the component lives in, which need not be the thread's current one.
    SceneHost* host = object_ ? &object_->host() : SceneHost::current();
    if (host)
        if (std::string_view name = host->registered_name(type); !name.empty()) return std::string(name);
    return plain_type_name(type);
}

SceneObserver* Component::scene_observer() const { return object_ ? object_->scene().observer() : nullptr; }

void Component::note_change(std::string_view change) const {
    if (SceneObserver* observer = scene_observer()) observer->component_changed(*this, change);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the notice and the hooks, since both read it: the trace for on or off,
    // bring_up to decide whether to go on.
    enabled_ = enabled;
    note_change("enabled");
    // Here only the flag changes. On an inactive object it takes effect later, when Lifecycle
    // walks the activated subtree and brings up enabled components.
    if (destroyed_ || !object_ || object_->host().building() || !object_->active_in_hierarchy()) return;
    if (enabled)
        Lifecycle::bring_up(*this);
    else
        Lifecycle::take_down(*this);
}

}  // namespace engine
