/*
 * Hides the open eye before "Main" and shows it again after "Empty"; the act lasts 3400 ms or as
 * long as the sound, if that is longer.
 */
#include "creatures/animals/snake_controller.h"

#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

void SnakeController::on_first_frame() { _snakeEyeOpen = DirectChild(object(), "SnakeEyeOpen"); }

engine::Task<> SnakeController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    ShowPictures(_snakeEyeOpen, false);
    PlayState("Main");
    engine::Task<> timer = StartTimer(3400);
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await timer;
    PlayState("Empty");
    ShowPictures(_snakeEyeOpen, true);
}

}  // namespace tapland
