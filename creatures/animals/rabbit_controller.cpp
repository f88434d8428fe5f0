/*
 * Ends at 2500 ms or with the sound, whichever is later: a 2000 ms sound started at 1000 ends the
 * act at 3000.
 */
#include "creatures/animals/rabbit_controller.h"

#include "engine/async/waits.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> RabbitController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    co_await engine::delay(1000);
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(1500);
    co_await sound;
    PlayState("Empty");
}

}  // namespace tapland
