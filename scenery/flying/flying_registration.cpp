/*
 * Binds the launch area, the flying objects and their tunable fields to the names that content
 * uses. Members left out here, such as the dispatcher's currentIndex and instantiatedNo, are not
 * set through this registration and start from their defaults in the class.
 */
#include "scenery/flying/flying_registration.h"

#include "engine/content/component_registry.h"

#include "scenery/flying/baloon_with_basket_controller.h"
#include "scenery/flying/bee_controller.h"
#include "scenery/flying/flying_object_controller.h"
#include "scenery/flying/flying_objects_dispatcher.h"
#include "scenery/flying/kite_controller.h"
#include "scenery/flying/rocket_controller.h"

namespace tapland {

void register_flying_components(engine::ComponentRegistry& registry) {
    registry.add<FlyingObjectsDispatcher>("FlyingObjectsDispatcher")
        .field("SoundOnTouch", &FlyingObjectsDispatcher::SoundOnTouch)
        .field("FlyingObjects", &FlyingObjectsDispatcher::FlyingObjects)
        .field("IncludedClickAreas", &FlyingObjectsDispatcher::IncludedClickAreas);
    registry.add<FlyingObjectController>("FlyingObjectController")
        .field("Sound", &FlyingObjectController::Sound);
    registry.add<BaloonWithBasketController>("BaloonWithBasketController")
        .field("Strength", &BaloonWithBasketController::Strength);
    // The drift range is not a field: the kite passes it as constants in its own launch call, so
    // content can tune only the upward speed.
    registry.add<KiteController>("KiteController").field("Strength", &KiteController::Strength);
    registry.add<RocketController>("RocketController")
        .field("Velocity", &RocketController::Velocity)
        .field("RandomDirection", &RocketController::RandomDirection)
        .field("Radius", &RocketController::Radius);
    // The bee has no settings; it finds its renderer itself on the first frame.
    registry.add<BeeController>("BeeController");
}

}  // namespace tapland
