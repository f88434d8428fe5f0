#pragma once
// Registers the options screen's components and ties the start-up language to the translated texts.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

// Also points UserPreferences' localization hook at the running engine's catalogue, so the language
// loaded at start-up becomes the translated texts' language.
void register_options_components(engine::ComponentRegistry& registry);

}  // namespace tapland
