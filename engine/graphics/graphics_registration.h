#pragma once
// Content names and fields of the drawing components.

namespace engine {

class ComponentRegistry;

// "SpriteRenderer", "MeshRenderer", "TrailRenderer", "ParticleSystem".
void register_graphics_components(ComponentRegistry& registry);

}  // namespace engine
