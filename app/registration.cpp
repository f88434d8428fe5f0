#include "app/registration.h"

#include "core/navigation_registration.h"
#include "creatures/animals/animal_registration.h"
#include "creatures/creature_registration.h"
#include "engine/content/component_registry.h"
#include "engine/content/engine_components.h"
#include "input/input_registration.h"
#include "menus/menu_registration.h"

namespace tapland {

void register_all_components(engine::ComponentRegistry& registry) {
    engine::register_engine_components(registry);
    register_input_components(registry);
    register_navigation_components(registry);
    register_creature_components(registry);
    register_animal_components(registry);
    register_menu_components(registry);
}

}  // namespace tapland
