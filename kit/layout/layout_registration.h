#pragma once
// Registers the layout helpers scene files use to fit things to the screen.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_layout_components(engine::ComponentRegistry& registry);

}  // namespace tapland
