#pragma once
// Content names of the animation components.

namespace engine {

class ComponentRegistry;

// "Animator": fields "controller" (controller name) and "speed".
void register_animation_components(ComponentRegistry& registry);

}  // namespace engine
