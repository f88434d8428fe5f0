#pragma once
// Registration of the application core's components under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

// "UserPreferences" (no scene fields).
void register_core_components(engine::ComponentRegistry& registry);

}  // namespace tapland
