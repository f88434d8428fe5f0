#pragma once
// The Voices panel's components for content.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_voices_components(engine::ComponentRegistry& registry);

}  // namespace tapland
