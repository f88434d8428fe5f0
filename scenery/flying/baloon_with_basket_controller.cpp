/*
 * Launches once, with a sideways speed between -0.19 and 0.2.
 */
#include "scenery/flying/baloon_with_basket_controller.h"

#include "scenery/flying/launch_velocity.h"

namespace tapland {

void BaloonWithBasketController::on_first_frame() { LaunchUpwards(object(), Strength, -20, 20); }

}  // namespace tapland
