#include "core/navigation_registration.h"

#include "core/game_manager.h"
#include "core/navigation_button.h"
#include "core/spinner_controler.h"
#include "engine/content/component_registry.h"
#include "engine/ui/ui_text.h"

namespace tapland {

void register_navigation_components(engine::ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager")
        .field("DebugInfoText", &GameManager::DebugInfoText)
        .field("Spinner", &GameManager::Spinner);
    registry.add<SpinnerControler>("SpinnerControler");
    registry.add<NavigationButton>("NavigationButton")
        .field("Action", &NavigationButton::Action)
        .field("Argument", &NavigationButton::Argument);
}

}  // namespace tapland
