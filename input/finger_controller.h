#pragma once
// A pointing finger that follows the child's touches: it shows 50 ms after a touch begins, follows
// swipes, stays HideDelay ms after a tap's lift and vanishes at a swipe's lift.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace engine {
class Animator;
class Body2D;
class SpriteRenderer;
}  // namespace engine

namespace tapland {

class FingerController : public engine::Component {
public:
    bool RotateToMovementDirection = false;
    engine::Vec3 Offset;
    float HideDelay = 500;

    // Renderer on, "Click"; renderer off, "Empty" (only when shown, so an idle finger plays nothing).
    void Show();
    void Hide();
    bool Shown() const;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Task<> ShowSoon(TouchInfo& touchInfo);
    void MoveToPosition();

    engine::Vec3 _position;
    bool _isSwipe = false;
    float _delay = 0;
    engine::Ref<engine::Body2D> _swipedRigidBody;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Animator> _animator;
    float _angle = 0;
    bool _touchActive = false;
};

}  // namespace tapland
