/*
 * Switches renderers on or off for one object or its whole subtree, leaving the objects' active
 * state and their other components alone.
 */
#include "core/transform_helpers.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {

// Every live renderer of the object; indices, since an enable hook may add components.
void SetAllRenderers(engine::SceneObject& object, bool enabled) {
    // The size is read again on each pass, so renderers added along the way are switched too.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        engine::Component& component = *object.components()[i];
        // A destroyed component can still be in the list.
        if (component.destroyed()) continue;
        if (auto* renderer = dynamic_cast<engine::Renderer*>(&component)) renderer->set_enabled(enabled);
    }
}

}  // namespace

void TransformHelpers::SetEnabled(engine::Transform& transform, bool enabled, bool includeChilds) {
    engine::SceneObject& object = transform.object();
    if (!includeChilds) {
        if (auto* renderer = object.get_component<engine::Renderer>()) renderer->set_enabled(enabled);
        return;
    }
    object.walk([enabled](engine::SceneObject& each) { SetAllRenderers(each, enabled); });
}
