#include "scenery/flying/kite_controller.h"

#include "scenery/flying/launch_velocity.h"

namespace tapland {

// r below zero: x = -r / 100 is always positive.
void KiteController::on_first_frame() { LaunchUpwards(object(), Strength, -20, 0); }

}  // namespace tapland
