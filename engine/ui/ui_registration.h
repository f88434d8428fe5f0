#pragma once
// Registers the UI component types and their content fields.

namespace engine {

class ComponentRegistry;

// "Canvas", "UiRect", "UiText", "UiImage", "Button", "Toggle".
void register_ui_components(ComponentRegistry& registry);

}  // namespace engine
