#pragma once
// Calling a component's registered action by name, as buttons and animation events in content do.

#include <string_view>

namespace engine {

class SceneObject;

// Runs `action` of the first component of registered type `component` on `target`, passing `argument`.
// A missing type, component or action is logged as a warning naming the object, and the answer is false.
bool invoke_action(SceneObject& target, std::string_view component, std::string_view action,
                   std::string_view argument = {});

}  // namespace engine
