/*
 * Starts the call without waiting for it, then holds the reaction open until the eating sound
 * ends; the flag is set before the first wait.
 */
#include "creatures/animals/chameleon_controller.h"

#include "engine/async/waits.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> ChameleonController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (_mainAnim) co_return;
    _mainAnim = true;
    PlayState("Main");
    PlaySound(_mainSoundManager, OnClickSound, 1).detach();
    co_await engine::delay(2900);
    co_await PlaySound(_mainSoundManager, EatSound, 1);
    PlayState("Empty");
    _mainAnim = false;
}

}  // namespace tapland
