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
    engine::Body2D* body = _rigidBody.get();
    // The dolphin's jump meets the ball again and again on the way up (each of the ball's colliders,
    // each frame of the leap); kicks that added up threw it above the sky, so a rising ball is left be.
    if (body && body->velocity().y > kStillRising) return;
    if (body) body->add_impulse({0, 4.5f});
    PlayClickSound().detach();
}

}  // namespace tapland
