/*
 * Reaches the platform services from a component by way of its host.
 */
#include "engine/platform/platform_host.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_host.h"

namespace engine {

PlatformHost& platform_host(const Component& component) { return host_as<PlatformHost>(component.host()); }

}  // namespace engine
