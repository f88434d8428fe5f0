#pragma once
// The launch area and the flying objects under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_flying_components(engine::ComponentRegistry& registry);

}  // namespace tapland
