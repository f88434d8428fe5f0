/*
 * Starts the raccoon's scare 500 ms into the spider's 1800 ms of "Main", and finishes only when
 * both the sound and the scare have ended.
 */
#include "creatures/animals/spider_on_tree_controller.h"

#include "engine/async/waits.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> SpiderOnTreeController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(500);
    engine::Task<> scared = Racoon ? Racoon->GetScared() : engine::Task<>();
    co_await engine::delay(1300);
    PlayState("Empty");
    co_await sound;
    co_await scared;
}

}  // namespace tapland
