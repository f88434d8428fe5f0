#pragma once
// Registers the menu components (parental gate, child lock) under their content type names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_menu_components(engine::ComponentRegistry& registry);

}  // namespace tapland
