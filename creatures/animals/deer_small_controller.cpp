/*
 * Starts timer and call together but awaits the timer first, so a call longer than 1200 ms does
 * not hold back "Empty".
 */
#include "creatures/animals/deer_small_controller.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> DeerSmallController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    engine::Task<> timer = StartTimer(1200);
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, OnClickSoundVolume);
    co_await timer;
    PlayState("Empty");
    co_await sound;
}

}  // namespace tapland
