/*
 * Registers two component types with the content system and binds their tunable fields by member
 * pointer.
 */
#include "creatures/chicks/chick_registration.h"

#include "engine/content/component_registry.h"

#include "creatures/chicks/small_chick_controller.h"
#include "creatures/chicks/small_chick_dispatcher.h"

namespace tapland {

void register_chick_components(engine::ComponentRegistry& registry) {
    // The strings are what content matches on, so a C++ member can be renamed freely while its
    // string stays.
    registry.add<SmallChickController>("SmallChickController")
        .field("MainSound", &SmallChickController::MainSound)
        .field("VelocityLeft", &SmallChickController::VelocityLeft);
    registry.add<SmallChickDispatcher>("SmallChickDispatcher")
        .field("DelayToShowInSec", &SmallChickDispatcher::DelayToShowInSec);
}

}  // namespace tapland
