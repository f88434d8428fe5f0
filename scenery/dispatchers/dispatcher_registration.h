#pragma once
// The object dispatchers under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_dispatcher_components(engine::ComponentRegistry& registry);

}  // namespace tapland
