/*
 * Registers the sun and the moon, each with the shared entity fields first and its own fields
 * chained after them.
 */
#include "scenery/sky/sky_registration.h"

#include "engine/content/component_registry.h"

#include "scenery/sky/moon_controller.h"
#include "scenery/sky/sun_controller.h"

namespace tapland {

void register_sky_components(engine::ComponentRegistry& registry) {
    // AddEntityFields takes the new entry and returns something that further fields can be chained
    // to, so it has to wrap the add call.
    EntityBase::AddEntityFields(registry.add<SunController>("SunController"))
        .field("IsUp", &SunController::IsUp)
        .field("OnEachSwipeChangeSun", &SunController::OnEachSwipeChangeSun)
        .field("ScreenHeightSwipeToChange", &SunController::ScreenHeightSwipeToChange)
        .field("RotateSpeed", &SunController::RotateSpeed);
    // The same three swipe and state fields as the sun; RotateSpeed belongs to the sun alone.
    EntityBase::AddEntityFields(registry.add<MoonController>("MoonController"))
        .field("IsUp", &MoonController::IsUp)
        .field("OnEachSwipeChangeSun", &MoonController::OnEachSwipeChangeSun)
        .field("ScreenHeightSwipeToChange", &MoonController::ScreenHeightSwipeToChange);
}

}  // namespace tapland
