/*
 * Starts the timer before awaiting the call, so both run together: a 3000 ms call still gives 4000
 * ms.
 */
#include "creatures/animals/bat_controller.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> BatController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    engine::Task<> timer = StartTimer(4000);
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await timer;
    PlayState("Empty");
}

}  // namespace tapland
