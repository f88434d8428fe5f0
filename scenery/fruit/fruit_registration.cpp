/*
 * Makes the four fruit components known to the registry, with the fields and actions that content
 * can reach by name.
 */
#include "scenery/fruit/fruit_registration.h"

#include "engine/content/component_registry.h"

#include "scenery/fruit/falling_down_phisics.h"
#include "scenery/fruit/falling_down_phisics_local.h"
#include "scenery/fruit/falling_fruit_controller.h"
#include "scenery/fruit/falling_fruit_controller_local.h"

namespace tapland {

// The strings are the keys and need not follow the C++ names; changing one breaks content that
// uses it.
void register_fruit_components(engine::ComponentRegistry& registry) {
    // The two physics components expose no fields or actions; the controllers find them on their
    // own object and call them.
    registry.add<FallingDownPhisics>("FallingDownPhisics");
    registry.add<FallingDownPhisicsLocal>("FallingDownPhisicsLocal");
    registry.add<FallingFruitController>("FallingFruitController")
        .field("FallingSound", &FallingFruitController::FallingSound)
        .field("BounceSound", &FallingFruitController::BounceSound)
        .field("GroundObjectName", &FallingFruitController::GroundObjectName)
        .action("FallDown", &FallingFruitController::FallDown)
        .action("ChangeSpriteToNext", &FallingFruitController::ChangeSpriteToNext);
    // Has no ground name to set, since this controller tells the ground by a fixed layer.
    registry.add<FallingFruitControllerLocal>("FallingFruitControllerLocal")
        .field("FallingSound", &FallingFruitControllerLocal::FallingSound)
        .field("BounceSound", &FallingFruitControllerLocal::BounceSound)
        .action("FallDown", &FallingFruitControllerLocal::FallDown);
}

}  // namespace tapland
