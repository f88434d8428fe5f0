#pragma once
// The small chicks and their dispatcher under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_chick_components(engine::ComponentRegistry& registry);

}  // namespace tapland
