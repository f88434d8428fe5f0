#pragma once
// Registers the soft-body and bend components with the content loader.

namespace engine {

class ComponentRegistry;

void register_soft_body_components(ComponentRegistry& registry);

}  // namespace engine
