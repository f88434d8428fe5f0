#include "engine/scene/detail/lifecycle.h"

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

SceneHost& Lifecycle::host_of(Component& c) { return c.host(); }

void Lifecycle::report(Component& c, std::string_view hook, std::exception_ptr error) {
    std::string where = c.alive() ? c.type_name() + "." + std::string(hook) : std::string(hook);
    if (c.alive()) where += " on " + c.object().path();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        c.host().log().exception(ex, where);
    } catch (...) {
        c.host().log().write(LogLevel::Exception, "unknown exception", where);
    }
}

void Lifecycle::bring_up(Component& c) {
    if (c.destroyed_ || c.live_) return;
    Ref<Component> keep(c);
    if (!c.created_) {
        c.created_ = true;
        guarded(c, "on_created", [&] { c.on_created(); });
        // The hook may have disabled or destroyed its own component or object.
        if (!keep || c.destroyed_ || !c.enabled_ || !c.object().active_in_hierarchy()) return;
    }
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    c.host().bookkeeping().component_became_live(c);
    guarded(c, "on_enabled", [&] { c.on_enabled(); });
}

void Lifecycle::take_down(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.host().bookkeeping().component_left_live(c);
    guarded(c, "on_disabled", [&] { c.on_disabled(); });
}

void Lifecycle::active_changed(SceneObject& object, bool now_active) {
    SceneHost& host = object.host();
    if (host.building()) return;
    // The walk counts as a hook: an object a hook destroys stays in memory until the walk is done.
    host.bookkeeping().enter_hook();
    walk_changed(object, now_active, true);
    host.bookkeeping().leave_hook();
}

void Lifecycle::walk_changed(SceneObject& object, bool now_active, bool is_root) {
    Ref<SceneObject> keep(object);
    // Below the changed object, inactive subtrees were inactive before and stay so.
    if (!is_root && !object.active_self_) return;
    for (std::size_t i = 0; i < object.components_.size() && keep; ++i) {
        Component& c = *object.components_[i];
        if (now_active) {
            if (!object.active_in_hierarchy()) return;
            if (c.enabled_) bring_up(c);
        } else {
            take_down(c);
        }
    }
    // Hooks may destroy or move children, so walk the children as they were when the walk arrived.
    // Pooled: bubbles popping in and out walk their subtree on every tap.
    std::vector<Ref<SceneObject>, detail::RecyclingAllocator<Ref<SceneObject>>> children;
    children.reserve(object.children_.size());
    for (auto& c : object.children_) children.emplace_back(*c);
    for (auto& child : children) {
        if (!keep) return;
        if (child && child->parent_ == &object) walk_changed(*child, now_active, false);
    }
}

void Lifecycle::tear_down(SceneObject& object) {
    object.destroying_ = true;
    for (std::size_t i = object.children_.size(); i-- > 0;)
        if (i < object.children_.size()) tear_down(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        take_down(c);
        c.destroyed_ = true;
        if (c.created_) guarded(c, "on_destroyed", [&] { c.on_destroyed(); });
        c.mark_dead();
    }
    object.mark_dead();
}

}  // namespace engine
