#include "creatures/animals/racoon_controller.h"

#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> RacoonController::GetScared() {
    // Taken again each time: the scared act may come before or after the raccoon's own set-up.
    engine::Animator* animator = object().get_component<engine::Animator>();
    PlayAnimatorState(animator, "Scared");
    engine::Task<> sound = PlaySound(_mainSoundManager, ScaredSound, 1);
    co_await engine::delay(500);
    PlayAnimatorState(object().get_component<engine::Animator>(), "Empty");
    co_await sound;
}

}  // namespace tapland
