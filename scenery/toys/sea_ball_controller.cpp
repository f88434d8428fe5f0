/*
 * Finds the ball's body once at creation and uses it on each dolphin contact for an upward impulse
 * of 4.5; without a body the sound still plays.
 */
#include "scenery/toys/sea_ball_controller.h"

#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace tapland {

void SeaBallController::on_created() {
    EntityBase::on_created();
    _rigidBody = object().get_component<engine::Body2D>();
}

void SeaBallController::on_trigger_enter(engine::Collider& other) {
    if (other.object().name() != "seaDolphin") return;
    if (engine::Body2D* body = _rigidBody.get()) body->add_impulse({0, 4.5f});
    PlayClickSound().detach();
}

}  // namespace tapland
