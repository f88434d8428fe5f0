#include "core/scene_object_helper.h"

#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace {

// The first object named `name` in the engine's order (hidden ones skipped) that passes `accept`.
template <class Accept>
engine::SceneObject* FirstInEngineOrder(std::string_view name, Accept accept) {
    engine::SceneObject* found = nullptr;
    engine::current_host<engine::ContentHost>().for_each_object([&](engine::SceneObject& object) {
        if (!found && object.name() == name && accept(object)) found = &object;
    });
    return found;
}

}  // namespace

engine::SceneObject* SceneObjectHelper::FindInActiveObjectByName(std::string_view name,
                                                                 std::optional<std::string_view> parentName) {
    if (!parentName) return FirstInEngineOrder(name, [](engine::SceneObject&) { return true; });

    // The parent as an active object (by name or path): search its own subtree first.
    if (engine::SceneObject* parent = engine::current_host<engine::ContentHost>().find(*parentName)) {
        engine::SceneObject* found = nullptr;
        parent->walk([&](engine::SceneObject& object) {
            if (!found && object.name() == name) found = &object;
        });
        if (found) return found;
    }

    // Otherwise below the first object of the parent's name, active or not.
    engine::SceneObject* parent = FindInActiveObjectByName(*parentName, std::nullopt);
    if (!parent) return nullptr;
    return FirstInEngineOrder(name, [parent](engine::SceneObject& object) {
        return object.transform().is_child_of(parent->transform());
    });
}
