/*
 * Walks the hedgehog for as long as the base reaction lasts and reverses it at the two edge
 * markers.
 */
#include "creatures/walkers/hedgehog_controller.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace tapland {

engine::Task<> HedgehogController::MainAnimationAsync(engine::Vec3 touchPoint) {
    Velocity(Speed);
    co_await EntityBase::MainAnimationAsync(touchPoint);
    Stop();
}

void HedgehogController::on_trigger_enter(engine::Collider& other) {
    const std::string& name = other.object().name();
    if (name != "hedgehogColiderLeft" && name != "hedgehogColiderRight") return;
    // The new sign stays in Speed, so the next tap sets off in the direction the hedgehog last
    // turned to.
    Speed = -Speed;
    Velocity(Speed);
    if (engine::SpriteRenderer* picture = Picture()) picture->set_flip_x(!picture->flip_x());
}

}  // namespace tapland
