/*
 * Alternates between two acts, with the head's position remembered from one reaction to the next.
 */
#include "creatures/animals/ostrich_controller.h"

#include "engine/async/waits.h"
#include "engine/graphics/animator.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> OstrichController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    IsRunning = true;
    if (_hasHeadDown) {
        // The head-down act left the animator disabled, so it is switched on before "HeadUp" is
        // played.
        if (engine::Animator* animator = _animator.get()) animator->set_enabled(true);
        PlayState("HeadUp");
        engine::Task<> timer = StartTimer(1000);
        co_await PlaySound(_mainSoundManager, ShowingUpSound, 1);
        co_await timer;
        PlayState("Empty");
    } else {
        PlayState("Wings");
        engine::Task<> wings = StartTimer(1000);
        co_await PlaySound(_mainSoundManager, OnClickSound, 1);
        co_await wings;
        PlayState("HeadDown");
        co_await engine::delay(500);
        // Counted from after the 500 ms delay, so with sounds under 1000 ms the whole act takes
        // 2500 ms.
        engine::Task<> down = StartTimer(1000);
        co_await PlaySound(_mainSoundManager, PopSound, 1);
        co_await down;
        // Frozen in the head-down pose until the next tap.
        if (engine::Animator* animator = _animator.get()) animator->set_enabled(false);
    }
    IsRunning = false;
    // Flipped after the last wait, so the flag changes once the pose is reached.
    _hasHeadDown = !_hasHeadDown;
}

}  // namespace tapland
