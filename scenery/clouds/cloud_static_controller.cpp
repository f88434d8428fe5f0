/*
 * Plays a tapped cloud's act and sets its mill spinning partway through, ignoring taps until both
 * the act and its sound are over.
 */
#include "scenery/clouds/cloud_static_controller.h"

#include "engine/async/waits.h"

#include "scenery/toys/mill_controller.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

constexpr int kBlowAfterMs = 700;

}  // namespace

engine::Task<> CloudStaticController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (!_ready) co_return;
    _ready = false;
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 0.7f);
    co_await engine::delay(kBlowAfterMs);
    if (MillController* mill = Mill.get()) mill->Spin();
    // Waits out the rest of the act: a length of 2000 leaves 1300 ms.
    co_await engine::delay(AnimationLengthInMs - kBlowAfterMs);
    PlayState("Empty");
    co_await sound;
    _ready = true;
}

}  // namespace tapland
