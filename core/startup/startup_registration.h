#pragma once
// Content names of the start-up and display components: splash, camera fitting, diagnostics, notes.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_startup_components(engine::ComponentRegistry& registry);

}  // namespace tapland
