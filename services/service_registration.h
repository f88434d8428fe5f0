#pragma once
// Registration of the service components under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

// "AnalyticsService" (no scene fields).
void register_service_components(engine::ComponentRegistry& registry);

}  // namespace tapland
