#pragma once
// The road and its vehicles under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_vehicle_components(engine::ComponentRegistry& registry);

}  // namespace tapland
