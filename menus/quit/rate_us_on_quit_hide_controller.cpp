#include "menus/quit/rate_us_on_quit_hide_controller.h"

#include "engine/scene/scene_object.h"

#include "menus/quit/user_behavior.h"

namespace tapland {

void RateUsOnQuitHideController::on_first_frame() { Refresh(); }

void RateUsOnQuitHideController::on_frame() { Refresh(); }

void RateUsOnQuitHideController::Refresh() {
    // A hidden element gets no more frames, so hiding is final.
    if (!UserBehavior::ShowRateUsOnQuit()) object().set_active(false);
}

}  // namespace tapland
