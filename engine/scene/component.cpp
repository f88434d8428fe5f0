#include "engine/scene/component.h"

#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

SceneHost& Component::host() const { return object_->host(); }

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyed_ || !object_ || object_->host().building() || !object_->active_in_hierarchy()) return;
    if (enabled) Lifecycle::bring_up(*this);
    else Lifecycle::take_down(*this);
}

}  // namespace engine
