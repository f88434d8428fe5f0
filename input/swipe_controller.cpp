/*
 * Turns touch events into movement of a 2D body. A touch that begins on this object sets
 * _wasTouched, which lets swipe events through; these store the target position and angle, and
 * on_frame keeps applying them until the touch ends.
 */
#include "input/swipe_controller.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/movement_direction.h"
#include "input/touch_inspector.h"

namespace tapland {

void SwipeController::on_enabled() {
    TouchInspector::OnTouch.Add<&SwipeController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Add<&SwipeController::TouchInspector_OnSwipeMoving>(this);
}

void SwipeController::on_disabled() {
    TouchInspector::OnTouch.Remove<&SwipeController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Remove<&SwipeController::TouchInspector_OnSwipeMoving>(this);
}

void SwipeController::on_first_frame() {
    // A body assigned beforehand is kept; with neither, MoveBody does nothing.
    if (!SwipedRigidbody) SwipedRigidbody = object().get_component<engine::Body2D>();
}

void SwipeController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase == engine::TouchPhase::Began) {
        const auto& ids = touchInfo.StartInstancesIds;
        _wasTouched = std::find(ids.begin(), ids.end(), transform().instance_id()) != ids.end();
        if (!_wasTouched) return;
        _position = touchInfo.StartPositionWorldPoint();
        // Marks the allowance as held, so FingerController::ShowSoon, which runs later for the
        // same touch, does not replace it with 100. Done before the notification, so listeners
        // already see it.
        touchInfo.HoldSwipeBreakDelay(AllowSwipeBreaksLessThanMs);
        OnStartSwipe.notify(*this, touchInfo);
    } else if (touchInfo.Phase == engine::TouchPhase::Ended && _wasTouched) {
        _wasTouched = false;
        _isSwipe = false;
        OnStopSwipe.notify(*this, touchInfo);
    }
}

void SwipeController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (!_wasTouched) return;
    _isSwipe = true;
    _position = touchInfo.EndPositionWorldPoint();
    const engine::Vec3 local = transform().local_position();
    // Measured before MoveBody, so it is how far the object lags behind the finger: a gap of (20,
    // 5, 0) has length about 20.6 and raises OnFastSwipe, while (20, 0, 0) does not.
    _moveVector = _position - local;
    Velocity = _moveVector.length();
    if (Velocity > 20.2f) OnFastSwipe.notify(*this, Velocity);
    MoveBody();
    _angle = MovementAngle(touchInfo, _angle);
}

void SwipeController::on_frame() {
    // Repeats the last target each frame, so the body is still driven there while the finger rests
    // and no swipe event comes.
    if (_isSwipe) MoveBody();
    if (RotateToMovementDirection) TurnToward(transform(), _angle, host().clock().delta_seconds());
}

void SwipeController::MoveBody() {
    if (engine::Body2D* body = SwipedRigidbody.get())
        body->move_position({_position.x + Offset.x, _position.y + Offset.y});
}

}  // namespace tapland
