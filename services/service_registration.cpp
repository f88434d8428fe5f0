/*
 * Adds AnalyticsService to the caller's registry; the string must match the name used in content.
 */
#include "services/service_registration.h"

#include "engine/content/component_registry.h"

#include "services/analytics_service.h"

namespace tapland {

void register_service_components(engine::ComponentRegistry& registry) {
    registry.add<AnalyticsService>("AnalyticsService");
}

}  // namespace tapland
