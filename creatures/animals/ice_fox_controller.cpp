/*
 * Shows one of two child objects at a time, with no animation state involved.
 */
#include "creatures/animals/ice_fox_controller.h"

#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

void iceFoxController::on_first_frame() {
    _fox1 = DirectChild(object(), "iceFox1");
    _fox2 = DirectChild(object(), "iceFox2");
    ShowPictures(_fox2, false);
    ShowPictures(_fox1, true);
}

engine::Task<> iceFoxController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    ShowPictures(_fox1, false);
    ShowPictures(_fox2, true);
    // Detached, so the resting pose returns after 4000 ms even if the call is still playing.
    PlaySound(_mainSoundManager, OnClickSound, 1).detach();
    co_await engine::delay(4000);
    ShowPictures(_fox1, true);
    ShowPictures(_fox2, false);
}

}  // namespace tapland
