/*
 * Lets the sound alone set the length of the reaction: "Empty" follows when its task ends, with no
 * timer.
 */
#include "creatures/animals/white_bear_small_controller.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> WhiteBearSmallController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Fast");
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    PlayState("Empty");
}

}  // namespace tapland
