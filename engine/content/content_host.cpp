/*
 * Gets from a component to the content interface of its host.
 */
#include "engine/content/content_host.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_host.h"

namespace engine {

ContentHost& content_host(const Component& component) { return host_as<ContentHost>(component.host()); }

}  // namespace engine
