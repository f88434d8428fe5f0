/*
 * Finds the physics side of a component's scene host through `host_as`.
 */
#include "engine/physics/physics_host.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_host.h"

namespace engine {

PhysicsHost& physics_host(const Component& component) { return host_as<PhysicsHost>(component.host()); }

}  // namespace engine
