#pragma once
// Every component type the content may name: the engine's and the game's.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_all_components(engine::ComponentRegistry& registry);

}  // namespace tapland
