/*
 * Runs a hidden animal's single reaction, using a flag to keep runs from overlapping.
 */
#include "kit/animal_in_tree_controller.h"

#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

void AnimalInTreeController::on_first_frame() {
    _animator = object().get_component<engine::Animator>();
    _soundManager.emplace();
}

engine::Task<> AnimalInTreeController::PlayMainAnimation() {
    if (_isPlaying) co_return;
    _isPlaying = true;
    PlayAnimatorState(_animator.get(), "Main");
    // Started before the wait, so the two overlap: a 5000 ms sound makes the reaction last about
    // 5000 ms, not 8000.
    engine::Task<> sound = PlaySound(_soundManager, SoundOntouch, SoundVolume);
    co_await engine::delay(3000);
    co_await sound;
    PlayAnimatorState(_animator.get(), "Empty");
    _isPlaying = false;
}

}  // namespace tapland
