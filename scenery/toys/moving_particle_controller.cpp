#include "scenery/toys/moving_particle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

namespace tapland {

namespace {

// Measured on each axis separately: a step of (15, 15) is about 21 pixels long but does not count
// as a jump, while (21, 0) does.
constexpr float kJumpPixels = 20;

}  // namespace

void MovingParticleController::on_enabled() {
    TouchInspector::OnSwipeMoving.Add<&MovingParticleController::TouchInspector_OnSwipeMoving>(this);
    TouchInspector::OnTouch.Add<&MovingParticleController::TouchInspector_OnTouch>(this);
}

void MovingParticleController::on_disabled() {
    TouchInspector::OnTouch.Remove<&MovingParticleController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Remove<&MovingParticleController::TouchInspector_OnSwipeMoving>(this);
    // Cleared here because no touch events arrive while unsubscribed, and a claim left over would
    // lock out other fingers after enabling again.
    _activeFingerId.reset();
    _lastPosition.reset();
}

void MovingParticleController::on_destroyed() {
    if (_mainSoundManager) _mainSoundManager->Dispose();
}

void MovingParticleController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (!touchInfo.BeganOn(transform())) return;
    if (_activeFingerId && *_activeFingerId != touchInfo.FingerId()) return;
    _activeFingerId = touchInfo.FingerId();
    const engine::Vec3 finger = touchInfo.EndPosition;
    if (_lastPosition && (std::abs(finger.x - _lastPosition->x) > kJumpPixels ||
                          std::abs(finger.y - _lastPosition->y) > kJumpPixels)) {
        if (engine::Camera* camera = engine::graphics_host(*this).main_camera()) {
            const engine::Vec3 world = camera->screen_to_world(finger);
            // A finger sliding off the glass leaves the emitter at the edge, where it can be taken again.
            const engine::Bounds2 view = camera->world_view();
            transform().set_position({std::clamp(world.x, view.min.x, view.max.x),
                                      std::clamp(world.y, view.min.y, view.max.y), transform().position().z});
        }
        if (!OnClickSound.empty()) _mainSoundManager->PlayOnce(OnClickSound, 1).detach();
    }
    _lastPosition = finger;
}

void MovingParticleController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!_activeFingerId || *_activeFingerId != touchInfo.FingerId()) return;
    // The owning touch ended; a new touch of the same finger starts afresh too, so a touch the
    // platform cancelled (no end is announced for it) cannot keep the emitter taken.
    if (touchInfo.Phase == engine::TouchPhase::Ended || touchInfo.Phase == engine::TouchPhase::Began) {
        _activeFingerId.reset();
        _lastPosition.reset();
    }
}

}  // namespace tapland
