#pragma once
// Registers the sea and its creatures with the component registry.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_sea_components(engine::ComponentRegistry& registry);

}  // namespace tapland
