#include "engine/scene/component.h"

#include "engine/runtime/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_observer.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

SceneObserver* Component::scene_observer() const { return object_ ? object_->scene().observer() : nullptr; }

void Component::note_change(std::string_view change) const {
    if (SceneObserver* observer = scene_observer()) observer->component_changed(*this, change);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    note_change("enabled");
    if (destroyed_ || !object_ || object_->engine().building() || !object_->active_in_hierarchy()) return;
    if (enabled)
        Lifecycle::bring_up(*this);
    else
        Lifecycle::take_down(*this);
}

}  // namespace engine
