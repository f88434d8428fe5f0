/*
 * Implements the tree node: its names and tags, its effective activity, and its ownership of
 * children and components. Changes are passed outwards: renames and active flags to the scene's
 * observer, tags and new components to the host's bookkeeping, and changes of effective activity
 * to Lifecycle, which runs the hooks.
 */
#include "engine/scene/scene_object.h"

#include <utility>

#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/scene_bookkeeping.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_observer.h"

namespace engine {

namespace {
// The default tag, shared by every object that keeps it.
const InternedText& untagged() {
    static const InternedText text("Untagged");
    return text;
}
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string_view name)
    : scene_(&scene), name_(name), tag_(untagged()), transform_(*this) {}

SceneObject::~SceneObject() {
    mark_dead();
    // Asks the thread's current host, which may be null, instead of going through scene_.
    if (SceneHost* host = SceneHost::current(); host && tag_ != untagged())
        host->bookkeeping().object_untagged(*this);
    // Children go before components, the reverse of how they were built.
    children_.clear();
    components_.clear();
}

SceneHost& SceneObject::host() const { return scene_->host(); }

void SceneObject::set_name(std::string_view name) {
    if (name_ == name) return;
    SceneObserver* observer = scene_->observer();
    if (!observer) {
        name_ = InternedText(name);
        return;
    }
    // The old text is held until the observer returns, since it receives only a view.
    const InternedText old = std::exchange(name_, InternedText(name));
    observer->renamed(*this, old.view());
}

void SceneObject::set_tag(std::string_view tag) {
    if (!host().tag_declared(tag)) throw TagError("Tag: " + std::string(tag) + " is not defined.");
    if (tag_ == tag) return;
    // Must come before tag_ changes: the call passes only the object, whose tag() still gives the
    // old tag here.
    if (tag_ != untagged()) host().bookkeeping().object_untagged(*this);
    tag_ = InternedText(tag);
    if (tag_ != untagged()) host().bookkeeping().object_tagged(*this);
}

bool SceneObject::active_in_hierarchy() const {
    // Lifecycle::tear_down sets this before the subtree's hooks run, so a hook that reactivates
    // the object brings nothing up.
    if (destroying_) return false;
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    return true;
}

void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    // Under an inactive parent, both `was` and `now` are false: the flag changes and the observer
    // hears of it, but no hooks run.
    bool was = active_in_hierarchy();
    active_self_ = active;
    if (SceneObserver* observer = scene_->observer()) observer->active_changed(*this);
    bool now = active_in_hierarchy();
    if (was == now) return;
    Lifecycle::active_changed(*this, now);
}

std::string SceneObject::path() const {
    if (!parent_) return name();
    return parent_->path() + "/" + name();
}

SceneObject& SceneObject::create_child(std::string_view name) {
    children_.push_back(std::make_unique<SceneObject>(*scene_, name));
    SceneObject& child = *children_.back();
    child.parent_ = this;
    return child;
}

Component& SceneObject::add_component(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the component is announced, because component_added gets only the component and
    // reaches its object through this pointer.
    c.object_ = this;
    components_.push_back(std::move(component));
    host().bookkeeping().component_added(c);
    return c;
}

}  // namespace engine
