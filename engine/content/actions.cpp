#include "engine/content/actions.h"

#include <string>
#include <typeindex>

#include "engine/content/component_registry.h"
#include "engine/platform/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool invoke_action(SceneObject& target, std::string_view component, std::string_view action,
                   std::string_view argument) {
    Engine& engine = Engine::current();
    auto refuse = [&](const std::string& why) {
        engine.log().warning("action " + std::string(component) + "." + std::string(action) + " on " +
                             target.path() + ": " + why);
        return false;
    };
    const ComponentType* type = engine.registry().find(component);
    if (!type) return refuse("no such component type");
    const ActionBinding* binding = type->find_action(action);
    if (!binding) return refuse("no such action");
    for (const auto& c : target.components())
        if (std::type_index(typeid(*c)) == type->type()) {
            binding->invoke(*c, argument);
            return true;
        }
    return refuse("the object has no " + std::string(component));
}

}  // namespace engine
