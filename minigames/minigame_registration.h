#pragma once
// Registers the mini-games' component types: shape hunt, balloons, painting, photo frame.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_minigame_components(engine::ComponentRegistry& registry);

}  // namespace tapland
