/*
 * Gives the crab's body sideways speed for as long as the base reaction runs, then sets it to 0.
 */
#include "creatures/sea/sea_crab_controller.h"

#include <string>

#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

#include "creatures/sea/sea_steps.h"

namespace tapland {

void SeaCrabController::on_created() {
    EntityBase::on_created();
    _rigidBody = object().get_component<engine::Body2D>();
}

void SeaCrabController::on_trigger_enter(engine::Collider& other) {
    const std::string& name = other.object().name();
    if (name != "seaCrabBoxColiderLeft" && name != "seaCrabBoxColiderRight") return;
    // The flipped sign is kept in Speed, so -1 becomes 1 and the next tap sets off in the new
    // direction.
    Speed = -Speed;
    MoveSideways(_rigidBody, Speed);
}

engine::Task<> SeaCrabController::MainAnimationAsync(engine::Vec3 touchPoint) {
    MoveSideways(_rigidBody, Speed);
    co_await EntityBase::MainAnimationAsync(touchPoint);
    MoveSideways(_rigidBody, 0);
}

}  // namespace tapland
