/*
 * Offers the animator to content under a fixed name; its fields are written through the setters,
 * so a negative speed becomes 0.
 */
#include "engine/graphics/animation_registration.h"

#include "engine/content/component_registry.h"
#include "engine/graphics/animator.h"

namespace engine {

void register_animation_components(ComponentRegistry& registry) {
    registry.add<Animator>("Animator")
        .property("controller", &Animator::controller, &Animator::set_controller)
        .property("speed", &Animator::speed, &Animator::set_speed);
}

}  // namespace engine
