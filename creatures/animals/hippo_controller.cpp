/*
 * Plays the show on the animator of a separate object, found by name once on the first frame and
 * held in a Ref.
 */
#include "creatures/animals/hippo_controller.h"

#include "engine/async/waits.h"
#include "engine/content/content_host.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

void HippoController::on_first_frame() {
    if (engine::SceneObject* hippo = engine::content_host(*this).find("hippo"))
        if (auto* animator = hippo->get_component<engine::Animator>()) _animatorHippo = animator;
}

engine::Task<> HippoController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayAnimatorState(_animatorHippo.get(), "hippoShow");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(1600);
    co_await engine::delay(4400);
    // The two delays add up to 6000 ms from the start of the sound; a sound of 7000 ms keeps the
    // show state until 7000.
    co_await sound;
    PlayAnimatorState(_animatorHippo.get(), "Empty");
}

}  // namespace tapland
