#pragma once
// Registration of the engine's own component types (camera, physics) under their content names.

namespace engine {

class ComponentRegistry;

// "Camera" (halfHeight, main, background) and everything register_physics_components adds.
void register_engine_components(ComponentRegistry& registry);

}  // namespace engine
