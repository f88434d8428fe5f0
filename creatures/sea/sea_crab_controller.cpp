#include "creatures/sea/sea_crab_controller.h"

#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace tapland {

void SeaCrabController::on_created() {
    EntityBase::on_created();
    _rigidBody = object().get_component<engine::Body2D>();
}

void SeaCrabController::Walk(float speed) {
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity({speed, 0});
}

void SeaCrabController::on_trigger_enter(engine::Collider& other) {
    const std::string& name = other.object().name();
    if (name != "seaCrabBoxColiderLeft" && name != "seaCrabBoxColiderRight") return;
    Speed = -Speed;
    Walk(Speed);
}

engine::Task<> SeaCrabController::MainAnimationAsync(engine::Vec3 touchPoint) {
    Walk(Speed);
    co_await EntityBase::MainAnimationAsync(touchPoint);
    Walk(0);
}

}  // namespace tapland
