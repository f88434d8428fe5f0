/*
 * Subscribes to the shared touch event while enabled and starts its own reaction for a tap on its
 * transform. The handler does not wait for it, so a flag keeps reactions from overlapping.
 */
#include "creatures/animals/spider_controller.h"

#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"

#include "kit/animal_steps.h"

namespace tapland {

void SpiderController::on_created() { _animator = object().get_component<engine::Animator>(); }

void SpiderController::on_enabled() {
    TouchInspector::OnTouch.Add<&SpiderController::TouchInspector_OnTouch>(this);
}

void SpiderController::on_disabled() {
    TouchInspector::OnTouch.Remove<&SpiderController::TouchInspector_OnTouch>(this);
}

void SpiderController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform())) MainAnimationAsync().detach();
}

engine::Task<> SpiderController::MainAnimationAsync() {
    if (_isRunning) co_return;
    _isRunning = true;
    PlayAnimatorState(_animator.get(), "Main");
    engine::Task<> sound = _soundManager.PlayOnce(OnClickSound, 1);
    co_await engine::delay(1800);
    PlayAnimatorState(_animator.get(), "Empty");
    // The flag stays set until the sound ends: with one of 3000 ms the spider rests at 1800 but
    // ignores taps until 3000.
    co_await sound;
    _isRunning = false;
}

}  // namespace tapland
