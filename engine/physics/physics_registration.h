#pragma once
// Content names and scene-set fields of the physics components.

namespace engine {

class ComponentRegistry;

// "Body2D", "BoxCollider", "CircleCollider", "PolygonCollider", "FixedJoint", "SpringJoint", "WheelJoint".
void register_physics_components(ComponentRegistry& registry);

}  // namespace engine
