/*
 * Resolves a component type and its action by name through the registry, then looks for a matching
 * component on the target and invokes the action on it. Each failed step ends in the same warning
 * and a false result.
 */
#include "engine/content/actions.h"

#include <string>
#include <typeindex>

#include "engine/base/log.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool invoke_action(SceneObject& target, std::string_view component, std::string_view action,
                   std::string_view argument) {
    SceneHost& host = *SceneHost::current();
    auto refuse = [&](const std::string& why) {
        host.log().warning("action " + std::string(component) + "." + std::string(action) + " on " +
                           target.path() + ": " + why);
        return false;
    };
    const ComponentType* type = host_as<ContentHost>(host).registry().find(component);
    if (!type) return refuse("no such component type");
    const ActionBinding* binding = type->find_action(action);
    if (!binding) return refuse("no such action");
    for (const auto& c : target.components()) {
        Component& candidate = *c;
        // Compares the component's dynamic type exactly, so one of a class derived from the
        // registered type does not match.
        if (std::type_index(typeid(candidate)) == type->type()) {
            binding->invoke(candidate, argument);
            // Returning here leaves further components of the same type untouched.
            return true;
        }
    }
    return refuse("the object has no " + std::string(component));
}

}  // namespace engine
