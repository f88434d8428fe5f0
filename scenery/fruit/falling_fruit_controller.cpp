/*
 * Turns taps and hits by other fruit into a fall, and counts the bounces that follow. The fall
 * component owns the fallen state and the joint, while this class adds the sounds, the start
 * position and the picture. ChangeSpriteToNext undoes a fall and makes the fruit ready for the
 * next one.
 */
#include "scenery/fruit/falling_fruit_controller.h"

#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "scenery/fruit/bounce_sounds.h"
#include "scenery/fruit/falling_down_phisics.h"

#include "kit/responders/changable_sprite.h"

namespace tapland {

void FallingFruitController::on_enabled() {
    TouchInspector::OnTouch.Add<&FallingFruitController::TouchInspector_OnTouch>(this);
}

void FallingFruitController::on_disabled() {
    TouchInspector::OnTouch.Remove<&FallingFruitController::TouchInspector_OnTouch>(this);
}

void FallingFruitController::on_first_frame() {
    _fallingDownPhisics = object().get_component<FallingDownPhisics>();
    _changableSprite = object().get_component<ChangableSprite>();
    _rigidBody = object().get_component<engine::Body2D>();
    // The world position, so it still holds after the fall has taken the fruit off its parent.
    _startPosition = transform().position();
}

bool FallingFruitController::Fallen() const {
    const FallingDownPhisics* fall = _fallingDownPhisics.get();
    return fall != nullptr && fall->Fallen();
}

void FallingFruitController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform()) || Fallen()) return;
    FallDown();
}

void FallingFruitController::FallDown() {
    _soundManager.PlayOnce(FallingSound, 1.0f).detach();
    // The state turns to fallen within this call, before the joint breaks, so a second tap right
    // after it is ignored.
    if (FallingDownPhisics* fall = _fallingDownPhisics.get()) fall->FallDown();
}

void FallingFruitController::ChangeSpriteToNext() {
    // The position must be set before StopFalling, which fixes the new joint where the fruit then
    // stands; the other order would hang it where it landed.
    transform().set_position(_startPosition);
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity({});
    if (FallingDownPhisics* fall = _fallingDownPhisics.get()) fall->StopFalling();
    if (ChangableSprite* sprite = _changableSprite.get()) sprite->ChangeSpriteToNext();
    _bounced = 0;
}

void FallingFruitController::on_trigger_enter(engine::Collider& other) { GroundContact(other); }

void FallingFruitController::on_collision_enter(const engine::Collision& collision) {
    if (collision.other == nullptr) return;
    // A falling fruit knocks down the hanging fruit it hits.
    if (!Fallen() && collision.other->object().get_component<FallingFruitController>() != nullptr) FallDown();
    // Runs after a knock-down too, and reads Fallen() afresh.
    GroundContact(*collision.other);
}

void FallingFruitController::GroundContact(const engine::Collider& other) {
    // A hanging fruit that touches the ground object makes no sound and uses up none of its
    // bounces.
    if (other.object().name() != GroundObjectName || !Fallen()) return;
    PlayBounce(_soundManager, BounceSound, _bounced);
}

}  // namespace tapland
