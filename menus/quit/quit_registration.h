#pragma once
// Registers the quit and rating components under their content type names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_quit_components(engine::ComponentRegistry& registry);

}  // namespace tapland
