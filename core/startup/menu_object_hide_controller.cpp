/*
 * Compares the run counter with a threshold once; with ShowAfterRunCnt 3 the object stays from run
 * 4 on.
 */
#include "core/startup/menu_object_hide_controller.h"

#include "engine/scene/scene_object.h"

#include "core/global_settings.h"

namespace tapland {

void MenuObjectHideController::on_first_frame() {
    if (!(ShowAfterRunCnt < GlobalSettings::RunCntValue)) object().set_active(false);
}

}  // namespace tapland
