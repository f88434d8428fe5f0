#pragma once
// Content names of the animal controllers and of the small touch creatures, with their scene fields.

namespace engine {
class ComponentRegistry;
}

namespace tapland {

void register_animal_components(engine::ComponentRegistry& registry);

}  // namespace tapland
