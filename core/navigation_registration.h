#pragma once
// Content names of the navigation components.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_navigation_components(engine::ComponentRegistry& registry);

}  // namespace tapland
