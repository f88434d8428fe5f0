#pragma once
// Registration of the touch input components under their content names.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

// "TouchInspector" (minDistanceForSwipe, UseTaggable) and "Taggable" (Tags).
void register_input_components(engine::ComponentRegistry& registry);

}  // namespace tapland
