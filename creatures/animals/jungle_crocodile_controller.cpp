/*
 * Counts reactions and picks one of two acts by whether the count is even or odd. Each act moves
 * the bird's animator and the crocodile's own in step, then returns both to "Empty".
 */
#include "creatures/animals/jungle_crocodile_controller.h"

#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

void JungleCrocodileController::on_first_frame() {
    if (engine::SceneObject* bird = DirectChild(object(), "BirdSmall").get())
        if (auto* animator = bird->get_component<engine::Animator>()) _birdAnimator = animator;
    _i = 0;
}

engine::Task<> JungleCrocodileController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // The first reaction gets 0 and cleans teeth, the second gets 1 and talks. The count rises at
    // the start, so Turns() includes a running reaction.
    const int n = _i++;
    if (n % 2 == 0)
        co_await PlayBirdCleaningTooths();
    else
        co_await Talk();
}

engine::Task<> JungleCrocodileController::PlayBirdCleaningTooths() {
    PlayAnimatorState(_birdAnimator.get(), "FlyDown");
    engine::Task<> birdSound = PlaySound(_mainSoundManager, OnClickSound2, 1);
    PlayState("Open");
    co_await engine::delay(1300);
    PlayAnimatorState(_birdAnimator.get(), "Eat");
    // The mouth stays open as long as this sound lasts: with 2000 ms it closes at 3300 and both
    // rest at 4500.
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    PlayAnimatorState(_birdAnimator.get(), "FlyUp");
    PlayState("Close");
    co_await engine::delay(1200);
    PlayAnimatorState(_birdAnimator.get(), "Empty");
    PlayState("Empty");
    co_await birdSound;
}

engine::Task<> JungleCrocodileController::Talk() {
    PlayAnimatorState(_birdAnimator.get(), "FlyAbove");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound3, 1);
    PlayState("Open");
    co_await engine::delay(2300);
    PlayState("Close");
    co_await engine::delay(1200);
    PlayAnimatorState(_birdAnimator.get(), "Empty");
    PlayState("Empty");
    // The poses follow fixed times, resting at 3500 ms; a longer sound just delays the end of the
    // reaction.
    co_await sound;
}

}  // namespace tapland
