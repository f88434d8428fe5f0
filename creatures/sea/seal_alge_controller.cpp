/*
 * Plays one reaction as a straight chain of states, where the click sound, not a timer, decides
 * how long "Main" lasts.
 */
#include "creatures/sea/seal_alge_controller.h"

#include "engine/async/waits.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> SealAlgeController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    PlayState("Empty");
    PlayState("ShowObject");
    co_await engine::delay(5000);
    PlayState("Empty");
}

}  // namespace tapland
