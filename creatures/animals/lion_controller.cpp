/*
 * Drives an animator that may sit on an ancestor, so the states played here can move more than the
 * lion's own object.
 */
#include "creatures/animals/lion_controller.h"

#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

void LionController::on_first_frame() {
    // Starts at the lion itself and stops at the first match; if the root has none either, the Ref
    // stays empty.
    for (engine::Transform* t = &transform(); t; t = t->parent())
        if (auto* animator = t->object().get_component<engine::Animator>()) {
            _parentAnimtor = animator;
            return;
        }
}

engine::Task<> LionController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayAnimatorState(_parentAnimtor.get(), "LionShow");
    co_await engine::delay(2000);
    // Hiding waits for the roar: one of 1500 ms means "LionHide" at 3500 ms and "Empty" at 5500.
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    PlayAnimatorState(_parentAnimtor.get(), "LionHide");
    co_await engine::delay(2000);
    PlayAnimatorState(_parentAnimtor.get(), "Empty");
}

}  // namespace tapland
