#pragma once
// Registers the physics toys: mill, balls, splash and the finger-following emitter.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_toy_components(engine::ComponentRegistry& registry);

}  // namespace tapland
