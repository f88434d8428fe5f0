#pragma once
// Registers the sun and the moon.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_sky_components(engine::ComponentRegistry& registry);

}  // namespace tapland
