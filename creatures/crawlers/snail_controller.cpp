/*
 * Adds hiding and retiring to the worm's movement. While hidden, a tap only plays a sound, so a
 * second Hide cannot start and save the stopped speed as the one to restore. With HideOnClick off,
 * a tap gets the worm's plain turn.
 */
#include "creatures/crawlers/snail_controller.h"

#include "engine/async/waits.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_host.h"

#include "kit/animal_steps.h"

namespace tapland {

void SnailController::OnClick() {
    if (_isHidden) {
        _soundManager.PlayOnce(WhenHiddenSound, 1).detach();
        return;
    }
    if (!HideOnClick) {
        WormController::OnClick();
        return;
    }
    Hide().detach();
}

engine::Task<> SnailController::Hide() {
    _soundManager.PlayOnce(OnClickSound, 1).detach();
    // Saved before Stop clears it.
    if (engine::Body2D* body = _rigidBody.get()) _velocity = body->velocity();
    _isHidden = true;
    Stop();
    PlayAnimatorState(_animator.get(), "Hide");
    co_await engine::delay(3000);
    _isHidden = false;
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity(_velocity);
    PlayAnimatorState(_animator.get(), "Main");
    // Needs the speed put back first: -0.5 is restored, then becomes 0.5. Reversing a stopped body
    // would flip only the picture.
    ChangeDirection();
}

engine::Task<> SnailController::Destroy() {
    _destroyInProgress = true;
    // Ten times the current speed, direction kept: -0.5 becomes -5.
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity(body->velocity() * 10.0f);
    co_await engine::delay(8000);
    // The object goes at the end of this frame; waiting for that here would cancel this task with it.
    host().destroy(object());
}

}  // namespace tapland
