/*
 * Fills the caller's component registry with the built-in types: Camera is described here, and the
 * physics, graphics, animation, audio, UI and soft-body modules are handed the same registry in
 * turn.
 */
#include "engine/runtime/engine_components.h"

#include "engine/audio/audio_registration.h"
#include "engine/content/component_registry.h"
#include "engine/graphics/animation_registration.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/softbody/soft_body_registration.h"
#include "engine/ui/ui_registration.h"

namespace engine {

void register_engine_components(ComponentRegistry& registry) {
    // Properties bind a text name to a getter and setter pair, so renaming a method is harmless
    // here, while changing a string changes the registered name.
    registry.add<Camera>("Camera")
        .property("halfHeight", &Camera::half_height, &Camera::set_half_height)
        .property("main", &Camera::is_main, &Camera::set_main)
        .property("background", &Camera::background, &Camera::set_background);
    register_physics_components(registry);
    register_graphics_components(registry);
    register_animation_components(registry);
    register_audio_components(registry);
    register_ui_components(registry);
    register_soft_body_components(registry);
}

}  // namespace engine
