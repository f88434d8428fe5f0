#pragma once
// Registers the sound components content may name.

namespace engine {

class ComponentRegistry;

void register_audio_components(ComponentRegistry& registry);

}  // namespace engine
