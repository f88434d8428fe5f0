#pragma once
// Registers the clouds.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_cloud_components(engine::ComponentRegistry& registry);

}  // namespace tapland
