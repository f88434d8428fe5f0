#pragma once
// Content names and scene-set fields of the shared creature components.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

// "AudioManager", "TalkBubbleController" and "EntityBase".
void register_creature_components(engine::ComponentRegistry& registry);

}  // namespace tapland
