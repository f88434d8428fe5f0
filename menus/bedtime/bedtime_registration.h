#pragma once
// Registers the bedtime components (the service, the good-night screen, the clock pictures).

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_bedtime_components(engine::ComponentRegistry& registry);

}  // namespace tapland
