#pragma once
// Worms and snails under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_crawler_components(engine::ComponentRegistry& registry);

}  // namespace tapland
