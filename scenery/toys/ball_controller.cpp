/*
 * Turns a plain tap on the ball into pushes on its physics body, followed by a sound. The body is
 * looked up once at creation; taps arrive only between enabling and disabling, and the sound
 * manager is made on the first frame and disposed of on destruction.
 */
#include "scenery/toys/ball_controller.h"

#include "engine/physics/body_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

#include "kit/animal_steps.h"

namespace tapland {

void BallController::on_created() { _rigidBody2d = object().get_component<engine::Body2D>(); }

void BallController::on_enabled() {
    TouchInspector::OnTouch.Add<&BallController::TouchInspector_OnTouchAsync>(this);
}

void BallController::on_disabled() {
    TouchInspector::OnTouch.Remove<&BallController::TouchInspector_OnTouchAsync>(this);
}

void BallController::on_first_frame() { _soundManager.emplace(); }

void BallController::on_destroyed() {
    if (_soundManager) _soundManager->Dispose();
}

engine::Task<> BallController::TouchInspector_OnTouchAsync(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform())) co_return;
    if (engine::Body2D* body = _rigidBody2d.get()) {
        body->add_force(engine::Vec2{0, 1} * Force * 10);
        // At x = 2 the push points left, at x = -2 or exactly 0 right; with Force 10 it is 10
        // against 100 upward.
        body->add_force(transform().position().x > 0 ? engine::Vec2{-Force, 0} : engine::Vec2{Force, 0});
        body->add_torque(Torque);
    }
    co_await PlaySound(_soundManager, MainSound, 1);
}

}  // namespace tapland
