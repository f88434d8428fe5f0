#pragma once
// Registers the jelly cloud's components with the content loader.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_jelly_components(engine::ComponentRegistry& registry);

}  // namespace tapland
