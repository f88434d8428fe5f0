#pragma once
// The walking animals under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_walking_animal_components(engine::ComponentRegistry& registry);

}  // namespace tapland
