#pragma once
// Behaviour attached to a scene object; the engine calls its hooks in a fixed order (engine/README.md).

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/ref.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;
class SceneHost;
class Collider;
class SceneObserver;
struct Collision;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    // Components come from the block pool by size, so those made and dropped during play reuse memory.
    static void* operator new(std::size_t size) { return detail::acquire_block(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::release_block(block, size);
    }

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    SceneHost& host() const;
    // The whole engine, for the app and tests (defined in the runtime floor); game code asks host() or a
    // floor's host (graphics_host(*this), content_host(*this), ...) for what it needs.
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled and its object active in the hierarchy: the hooks run only then.
    bool is_active_and_enabled() const;
    bool started() const { return started_; }
    // Destruction has begun; the component no longer receives hooks.
    bool destroyed() const { return destroyed_; }

    // Registered type name (or the class name when the type is not registered).
    std::string type_name() const;

protected:
    friend class SceneObject;
    friend class Engine;
    friend class PhysicsWorld2D;
    friend class Lifecycle;
    friend class DrawStage;

    // The trace's observer of this component's scene; null while no trace listens.
    SceneObserver* scene_observer() const;
    // Tells the observer, when there is one, that `change` happened to this component.
    void note_change(std::string_view change) const;

    // Once, when the object is first active (right after creation for active objects).
    virtual void on_created() {}
    virtual void on_enabled() {}
    virtual void on_disabled() {}
    // Once, before the first per-frame hook.
    virtual void on_first_frame() {}
    // The defaults mark the component, so the engine stops calling a hook its type does not use.
    virtual void on_frame() { frame_hook_unused_ = true; }
    virtual void on_physics_step() { physics_hook_unused_ = true; }
    virtual void on_destroyed() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_became_visible() {}
    virtual void on_became_invisible() {}

private:
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // on_created has run
    bool live_ = false;     // on_enabled ran and on_disabled has not yet
    bool started_ = false;  // on_first_frame has run
    bool start_queued_ = false;
    bool destroyed_ = false;
    bool frame_hook_unused_ = false;
    bool physics_hook_unused_ = false;
    int frame_slot_ = -1;    // index in the engine's per-frame list, -1 when absent
    int physics_slot_ = -1;  // the same for the physics-step list
};

}  // namespace engine
