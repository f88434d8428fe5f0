/*
 * Ties a pointer object to the touch events of TouchInspector. The event handlers record the
 * position, the angle, the remaining delay and whether a touch is down; on_frame then uses that
 * state, counting the delay down once no touch is active, hiding the object when it runs out and
 * moving it again. Events arrive only between on_enabled and on_disabled.
 */
#include "input/finger_controller.h"

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/movement_direction.h"
#include "input/touch_inspector.h"

namespace tapland {

void FingerController::on_enabled() {
    TouchInspector::OnTouch.Add<&FingerController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Add<&FingerController::TouchInspector_OnSwipeMoving>(this);
}

// Must mirror on_enabled pair for pair: the callbacks accept the same handler twice, so a
// registration left behind would make a re-enabled component handle each touch two times.
void FingerController::on_disabled() {
    TouchInspector::OnTouch.Remove<&FingerController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Remove<&FingerController::TouchInspector_OnSwipeMoving>(this);
}

void FingerController::on_first_frame() {
    _swipedRigidBody = object().get_component<engine::Body2D>();
    _spriteRenderer = object().get_component<engine::SpriteRenderer>();
    _animator = object().get_component<engine::Animator>();
    // Starts from the object's own place, because on_frame moves it to _position plus Offset even
    // before the first touch.
    _position = transform().position();
}

bool FingerController::Shown() const {
    const engine::SpriteRenderer* renderer = _spriteRenderer.get();
    return renderer && renderer->enabled();
}

void FingerController::Show() {
    if (engine::SpriteRenderer* renderer = _spriteRenderer.get()) renderer->set_enabled(true);
    if (engine::Animator* animator = _animator.get()) animator->play("Click");
}

void FingerController::Hide() {
    if (!Shown()) return;
    if (engine::SpriteRenderer* renderer = _spriteRenderer.get()) renderer->set_enabled(false);
    if (engine::Animator* animator = _animator.get()) animator->play("Empty");
}

void FingerController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase == engine::TouchPhase::Began) {
        _touchActive = true;
        _position = touchInfo.StartPositionWorldPoint();
        MoveToPosition();
        // Detached, so the handler returns at once while the 50 ms wait goes on.
        ShowSoon(touchInfo).detach();
    } else if (touchInfo.Phase == engine::TouchPhase::Ended) {
        // Only a swipe hides at the lift; after a tap _delay is left for on_frame to count down.
        if (_isSwipe) {
            _delay = 0;
            Hide();
        }
        _isSwipe = false;
        _touchActive = false;
    }
}

engine::Task<> FingerController::ShowSoon(TouchInfo& touchInfo) {
    co_await engine::delay(50);
    Show();
    // Set after the wait, so a tap that lifts within the 50 ms still shows the pointer for the
    // full delay. With _delay left at zero, the next on_frame without a touch would hide it again.
    _delay = HideDelay;
    // The inspector keeps one record per finger for its whole life, so it is still there. A touch
    // that began on a swipe object keeps that object's longer allowance (a paint drag's 250 ms).
    if (!touchInfo.SwipeBreakDelayHeld()) touchInfo.SetSwipeBreakDelay(100);
}

void FingerController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    _isSwipe = true;
    _delay = 500;
    _position = touchInfo.EndPositionWorldPoint();
    MoveToPosition();
    _angle = MovementAngle(touchInfo, _angle);
}

void FingerController::on_frame() {
    // The delay stands still while a touch is down, so a finger held in place keeps the pointer
    // visible.
    if (!_touchActive) {
        _delay -= static_cast<float>(host().clock().frame_delta()) / 1000.0f;
        if (_delay <= 0) Hide();
    }
    if (RotateToMovementDirection) TurnToward(transform(), _angle, host().clock().delta_seconds());
    MoveToPosition();
}

void FingerController::MoveToPosition() {
    const engine::Vec3 target{_position.x + Offset.x, _position.y + Offset.y, 0};
    if (engine::Body2D* body = _swipedRigidBody.get())
        body->move_position({target.x, target.y});
    else
        transform().set_position(target);
}

}  // namespace tapland
