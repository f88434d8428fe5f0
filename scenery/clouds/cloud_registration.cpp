/*
 * Binds the cloud components to the names that content uses for them. Each one passes through
 * EntityBase::AddEntityFields first, so the fields shared by all entities are registered ahead of
 * its own. CloudRainController and SnowLightController add nothing to those.
 */
#include "scenery/clouds/cloud_registration.h"

#include "engine/content/component_registry.h"

#include "scenery/clouds/cloud_controller.h"
#include "scenery/clouds/cloud_static_controller.h"
#include "scenery/clouds/cloud_with_snow_controller.h"
#include "scenery/clouds/plain_clouds.h"
#include "scenery/toys/mill_controller.h"

namespace tapland {

void register_cloud_components(engine::ComponentRegistry& registry) {
    EntityBase::AddEntityFields(registry.add<CloudController>("CloudController"))
        .field("Speed", &CloudController::Speed);
    EntityBase::AddEntityFields(registry.add<CloudStaticController>("CloudStaticController"))
        .field("Mill", &CloudStaticController::Mill);
    // The string matches the member's spelling, and content has to spell it the same way.
    EntityBase::AddEntityFields(registry.add<CloudWithSnowController>("CloudWithSnowController"))
        .field("SnowTimeSeceonds", &CloudWithSnowController::SnowTimeSeceonds);
    EntityBase::AddEntityFields(registry.add<CloudRainController>("CloudRainController"));
    EntityBase::AddEntityFields(registry.add<SnowLightController>("SnowLightController"));
}

}  // namespace tapland
