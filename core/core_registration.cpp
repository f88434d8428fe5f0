/*
 * Ties the UserPreferences type to the name the registry knows it by.
 */
#include "core/core_registration.h"

#include "engine/content/component_registry.h"

#include "core/user_preferences.h"

namespace tapland {

void register_core_components(engine::ComponentRegistry& registry) {
    registry.add<UserPreferences>("UserPreferences");
}

}  // namespace tapland
