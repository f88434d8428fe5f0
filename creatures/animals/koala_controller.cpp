#include "creatures/animals/koala_controller.h"

namespace tapland {

engine::Task<> KoalaController::MainAnimationAsync(engine::Vec3 touchPoint) {
    // The koala's call is loud in its clip; whatever the scene says, it plays softly.
    OnClickSoundVolume = 0.3f;
    co_await EntityBase::MainAnimationAsync(touchPoint);
}

}  // namespace tapland
