/*
 * Moves an animal through the Body2D on its own object, looked up once at creation and reused by
 * later calls.
 */
#include "creatures/walkers/walking_animal.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_object.h"

namespace tapland {

void WalkingAnimal::on_created() {
    EntityBase::on_created();
    _rigidBody = engine::Ref<engine::Body2D>(object().get_component<engine::Body2D>());
}

void WalkingAnimal::Velocity(float v) {
    // Vertical speed is zeroed as well; without a body the call does nothing.
    if (engine::Body2D* body = _rigidBody.get()) body->set_velocity({v, 0});
}

engine::SpriteRenderer* WalkingAnimal::Picture() const {
    engine::SpriteRenderer* found = nullptr;
    // The callback cannot end the walk, so the null test keeps the first hit.
    object().walk([&](engine::SceneObject& part) {
        if (!found) found = part.get_component<engine::SpriteRenderer>();
    });
    return found;
}

}  // namespace tapland
