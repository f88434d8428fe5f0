#pragma once
// Drags an object's 2D body with a swipe that began on the object, optionally turning it toward the
// movement, and tells listeners when such a touch starts and stops.

#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace engine {
class Body2D;
}

namespace tapland {

class SwipeController : public engine::Component {
public:
    // Distance from the object to the finger at the last swipe update (world units).
    float Velocity = 0;
    engine::Vec3 MoveVector() const { return _moveVector; }
    engine::Vec3 Offset;
    bool RotateToMovementDirection = false;
    // The body moved; the object's own when unset.
    engine::Ref<engine::Body2D> SwipedRigidbody;
    float AllowSwipeBreaksLessThanMs = 250;

    // Velocity beyond 20.2; a touch that began on the object; that touch's end.
    engine::ListenerList<float> OnFastSwipe;
    engine::ListenerList<TouchInfo&> OnStartSwipe;
    engine::ListenerList<TouchInfo&> OnStopSwipe;

    bool IsSwipe() const { return _isSwipe; }
    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    void MoveBody();

    engine::Vec3 _moveVector;
    bool _wasTouched = false;
    bool _isSwipe = false;
    engine::Vec3 _position;
    float _angle = 0;
};

}  // namespace tapland
