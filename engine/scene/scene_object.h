#pragma once
// A node of the scene tree: name, tag, layer, active flag, a transform, components and children.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/interned_text.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class SceneObject : public Trackable {
public:
    SceneObject(Scene& scene, std::string_view name);
    ~SceneObject() override;

    // From the block pool, with their lists: one-shot sound objects made during play reuse memory.
    static void* operator new(std::size_t size) { return detail::acquire_block(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::release_block(block, size);
    }

    // Names and tags are interned: objects of one name share its text, so copies allocate none.
    const std::string& name() const { return name_.str(); }
    void set_name(std::string_view name);
    // Engine tag; "Untagged" unless set. Setting an undeclared tag throws TagError.
    const std::string& tag() const { return tag_.str(); }
    void set_tag(std::string_view tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    // Layer index (see Engine::layer_index for names).
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    // Runs enable/disable hooks on the subtree whose effective state changes.
    void set_active(bool active);

    // Internal objects are skipped by the all-objects walk and never saved.
    bool hidden() const { return hidden_; }
    void set_hidden(bool hidden) { hidden_ = hidden; }
    // Marked for end-of-frame destruction (still usable until then).
    bool destroy_pending() const { return destroy_pending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    SceneHost& host() const;
    // The whole engine, for code above the runtime floor (defined there).
    Engine& engine() const;
    SceneObject* parent() const { return parent_; }
    std::span<const std::unique_ptr<SceneObject>> children() const { return children_; }
    // "Canvas/Options": names from the root down.
    std::string path() const;

    // A new active child at the local origin.
    SceneObject& create_child(std::string_view name);

    std::span<const std::unique_ptr<Component>> components() const { return components_; }
    // Adds a component; its hooks run as for a freshly created object when the object is live.
    Component& add_component(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        return static_cast<T&>(add_component(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    void get_components(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    // This object first, then its subtree in hierarchy order.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        if (auto* t = get_component<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        get_components<T>(out);
        for (auto& ch : children_) ch->get_components_in_children<T>(out, include_inactive);
    }

    // Pre-order walk of this object and everything below it, inactive objects included.
    template <class F>
    void walk(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->walk(visit);
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend class Lifecycle;
    friend class Component;

    Scene* scene_;
    InternedText name_;
    InternedText tag_;
    int layer_ = 0;
    bool active_self_ = true;
    bool hidden_ = false;
    bool destroy_pending_ = false;
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;
    Transform transform_;
    template <class T>
    using PooledList = std::vector<T, detail::RecyclingAllocator<T>>;
    PooledList<std::unique_ptr<Component>> components_;
    PooledList<std::unique_ptr<SceneObject>> children_;
};

}  // namespace engine
