/*
 * Ties the object's sound to its first frame and to taps on it, and passes a tap on to the
 * wandering movement when there is one. The touch subscription lasts just while the component is
 * enabled.
 */
#include "scenery/flying/flying_object_controller.h"

#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"

#include "kit/responders/random_movement.h"

namespace tapland {

void FlyingObjectController::on_enabled() {
    TouchInspector::OnTouch.Add<&FlyingObjectController::TouchInspector_OnTouch>(this);
}

void FlyingObjectController::on_disabled() {
    TouchInspector::OnTouch.Remove<&FlyingObjectController::TouchInspector_OnTouch>(this);
}

void FlyingObjectController::on_first_frame() { PlaySound().detach(); }

engine::Task<> FlyingObjectController::PlaySound() { return _soundManager.PlayOnce(Sound, 1.0f); }

engine::Task<> FlyingObjectController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform())) co_return;
    // Started before the lookup, so the sound does not depend on a RandomMovement being there.
    engine::Task<> sound = PlaySound();
    if (RandomMovement* movement = object().get_component<RandomMovement>()) {
        movement->MoveFaster();
        co_await sound;
    }
}

}  // namespace tapland
