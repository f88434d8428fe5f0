#pragma once
// The background animals under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_walker_components(engine::ComponentRegistry& registry);

}  // namespace tapland
