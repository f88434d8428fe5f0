#pragma once
// The host's bookkeeping that scene code keeps current: live-component lists and the hook depth.

namespace engine {
class Component;
class SceneObject;
class SceneHost;
}  // namespace engine

namespace engine::detail {

class SceneBookkeeping {
public:
    virtual ~SceneBookkeeping() = default;
    virtual void component_added(Component& c) = 0;
    virtual void component_became_live(Component& c) = 0;
    virtual void component_left_live(Component& c) = 0;
    // Hooks on the stack: objects destroyed now are freed only when none are.
    // Objects with a tag other than "Untagged" are indexed by tag while they exist.
    virtual void object_tagged(SceneObject& object) = 0;
    virtual void object_untagged(SceneObject& object) = 0;
    virtual void enter_hook() = 0;
    virtual void leave_hook() = 0;
};

// Makes `host` the current one on this thread; returns the one it replaces.
SceneHost* install_host(SceneHost* host);

}  // namespace engine::detail
