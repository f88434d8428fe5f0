#pragma once
// The falling fruit under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_fruit_components(engine::ComponentRegistry& registry);

}  // namespace tapland
