#pragma once
// What content code and the game need from the host beyond SceneHost: the loaded files, the component
// types, the scenes (loads, lookups, copies of templates and objects, what is kept across loads) and
// immediate destruction of a half-built tree.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/subscription.h"
#include "engine/math/vec.h"

namespace engine {

class Component;
class ComponentRegistry;
class ContentLibrary;
class Scene;
class SceneLoad;
class SceneObject;
class Transform;
struct ObjectData;

class ContentHost {
public:
    virtual ContentLibrary& content() = 0;
    virtual ComponentRegistry& registry() = 0;
    virtual Scene& active_scene() = 0;
    // Objects kept across loads live here.
    virtual Scene& persistent_scene() = 0;
    // Runs the disable and destroy hooks of the subtree now and detaches it.
    virtual void destroy_now(SceneObject& object) = 0;

    // Starts an asynchronous load; the scene activates in a later frame (see engine/README.md).
    virtual std::shared_ptr<SceneLoad> load_scene_async(const std::string& name) = 0;
    // Heard after each activation while the subscription lives.
    [[nodiscard]] virtual Subscription add_scene_loaded_listener(std::function<void(Scene&)> listener) = 0;
    virtual void keep_across_loads(SceneObject& root_object) = 0;
    // Keeps one component, and `parts` of the same object, across loads without the rest of its object.
    virtual void keep_across_loads(Component& component, std::span<Component* const> parts = {}) = 0;

    // Active object by name or path, active scene first, then the persistent one.
    virtual SceneObject* find(std::string_view name_or_path) const = 0;
    // Active objects with an engine tag, in the stable order, into `out` (cleared first). Throws
    // TagError when undeclared.
    virtual void find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const = 0;
    // Calls `visit(SceneObject&)` for every object find_all_with_tag would list, in no particular order
    // and without allocating; tagged objects are indexed, so no scene walk. Throws TagError when
    // undeclared. `visit` must not change tags or destroy objects.
    template <class Visit>
    void for_each_with_tag(std::string_view tag, Visit&& visit) const {
        using Held = std::remove_reference_t<Visit>;
        visit_tagged(
            tag, [](SceneObject& object, void* held) { (*static_cast<Held*>(held))(object); },
            const_cast<void*>(static_cast<const void*>(&visit)));
    }
    // Every object, inactive ones included, hidden ones skipped: active scene, then persistent scene.
    virtual void for_each_object(const std::function<void(SceneObject&)>& visit) const = 0;
    // The object whose transform has this instance id, or null (a walk).
    virtual SceneObject* find_by_instance_id(int id) const = 0;

    // Templates and copies. Scene-set fields are copied; runtime state starts fresh; creation hooks run.
    virtual SceneObject& instantiate(std::string_view template_name, Vec3 position, Quat rotation = {},
                                     Transform* parent = nullptr) = 0;
    virtual SceneObject& instantiate(const ObjectData& data, Vec3 position, Quat rotation = {},
                                     Transform* parent = nullptr) = 0;
    virtual SceneObject& clone(SceneObject& original, Vec3 position, Quat rotation = {},
                               Transform* parent = nullptr) = 0;

protected:
    ~ContentHost() = default;
    // for_each_with_tag without the template: `visit(object, context)` for each object.
    virtual void visit_tagged(std::string_view tag, void (*visit)(SceneObject&, void*),
                              void* context) const = 0;
};

// The host of the component's scene as a ContentHost (the runtime's Engine is one).
ContentHost& content_host(const Component& component);

}  // namespace engine
