#pragma once
// Hears the scene changes a trace shows. The engine installs one on its scenes only while a trace is
// on, so the scene and the floors above it pay a null check otherwise.

#include <string_view>

namespace engine {

class SceneObject;
class Component;

class SceneObserver {
public:
    virtual ~SceneObserver() = default;
    // set_active changed the object's own flag.
    virtual void active_changed(const SceneObject& object) = 0;
    // set_name gave the object a new name; `old_name` is the one it had.
    virtual void renamed(const SceneObject& object, std::string_view old_name) = 0;
    // Something a trace shows about a component changed: "enabled" for any component, or what the
    // component's own floor names ("play", "sprite", ...).
    virtual void component_changed(const Component& component, std::string_view change) = 0;
};

}  // namespace engine
