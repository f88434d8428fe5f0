/*
 * Reaches a component's graphics systems through its scene's host, viewed as a GraphicsHost.
 */
#include "engine/graphics/graphics_host.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_host.h"

namespace engine {

GraphicsHost& graphics_host(const Component& component) { return host_as<GraphicsHost>(component.host()); }

}  // namespace engine
