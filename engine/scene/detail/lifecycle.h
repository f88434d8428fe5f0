#pragma once
// The one place that runs creation, enable, disable and destroy hooks, in the order engine/README.md gives.

#include <exception>
#include <string_view>

#include "engine/scene/detail/scene_bookkeeping.h"
#include "engine/scene/scene_host.h"

namespace engine {

class Component;
class SceneObject;

class Lifecycle {
public:
    // Creates (once) and enables a component whose object is active in the hierarchy.
    static void bring_up(Component& c);
    // Disables a live component.
    static void take_down(Component& c);
    // The object's effective activity changed: hooks for its subtree, parents first.
    static void active_changed(SceneObject& object, bool now_active);
    // Disable and destroy hooks for a subtree, children first; marks everything dead.
    static void tear_down(SceneObject& object);
    // Logs an exception that escaped a hook; the frame goes on.
    static void report(Component& c, std::string_view hook, std::exception_ptr error);

    // Runs one hook, routing an escaping exception to the log.
    template <class F>
    static void guarded(Component& c, std::string_view hook, F&& call);

private:
    static SceneHost& host_of(Component& c);
    static void walk_changed(SceneObject& object, bool now_active, bool is_root);
};

template <class F>
void Lifecycle::guarded(Component& c, std::string_view hook, F&& call) {
    detail::SceneBookkeeping& books = host_of(c).bookkeeping();
    books.enter_hook();
    try {
        call();
    } catch (...) {
        report(c, hook, std::current_exception());
    }
    books.leave_hook();
}

}  // namespace engine
