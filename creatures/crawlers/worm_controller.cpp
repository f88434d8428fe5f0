/*
 * Moves a crawler through the velocity of its body and keeps the animator and pictures in step
 * with it. The first frame must fetch the body and animator before Move uses them. Taps come
 * through a subscription held only while the component is enabled, and end in OnClick, which a
 * subclass may replace.
 */
#include "creatures/crawlers/worm_controller.h"

#include <algorithm>

#include "engine/graphics/animator.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

#include "kit/animal_steps.h"
#include "kit/responders/destroyable.h"

namespace tapland {

void WormController::on_enabled() {
    TouchInspector::OnTouch.Add<&WormController::TouchInspector_OnTouch>(this);
}

void WormController::on_disabled() {
    TouchInspector::OnTouch.Remove<&WormController::TouchInspector_OnTouch>(this);
}

void WormController::on_first_frame() {
    _rigidBody = engine::Ref<engine::Body2D>(object().get_component<engine::Body2D>());
    _animator = engine::Ref<engine::Animator>(object().get_component<engine::Animator>());
    _soundManager.PlayOnce(PopSound, 1).detach();
    Move();
}

void WormController::Move() {
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity({-VelocityLeft, 0});
    PlayAnimatorState(_animator.get(), "Main");
}

// Turns speed and pictures together: -0.5 becomes 0.5 and each flip is inverted. On a stopped body
// only the pictures change.
void WormController::ChangeDirection() {
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity(body->velocity() * -1.0f);
    object().walk([](engine::SceneObject& part) {
        if (auto* picture = part.get_component<engine::SpriteRenderer>())
            picture->set_flip_x(!picture->flip_x());
    });
}

// The old speed is lost here; a caller that means to go on must save it first, as
// SnailController::Hide does.
void WormController::Stop() {
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity({});
    PlayAnimatorState(_animator.get(), "Empty");
}

void WormController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    // Only the start of a touch counts, so a finger held down turns the crawler once.
    if (touchInfo.Phase != engine::TouchPhase::Began || touchInfo.IsSwipe) return;
    if (!touchInfo.BeganOn(transform())) return;
    OnClick();
}

void WormController::OnClick() {
    _soundManager.PlayOnce(OnClickSound, 1).detach();
    ChangeDirection();
}

void WormController::on_became_invisible() {
    // Without a Destroyable on the object nothing is done, and the worm stays.
    if (auto* destroyable = object().get_component<Destroyable>()) destroyable->Destroy().detach();
}

}  // namespace tapland
