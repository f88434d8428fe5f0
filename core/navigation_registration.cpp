/*
 * Gives component types, and the members that content may use, their names in the registry. The
 * strings are the contract with content: a C++ member can be renamed freely while its string
 * stays, but changing a string breaks content that uses it.
 */
#include "core/navigation_registration.h"

#include "engine/content/component_registry.h"
#include "engine/ui/ui_text.h"

#include "core/game_manager.h"
#include "core/spinner_controler.h"

namespace tapland {

void register_navigation_components(engine::ComponentRegistry& registry) {
    // The calls chain on one entry, so each field and action belongs to GameManager. A new
    // operation needs its own row here before it can be reached by name through this entry.
    registry.add<GameManager>("GameManager")
        .field("DebugInfoText", &GameManager::DebugInfoText)
        .field("Spinner", &GameManager::Spinner)
        .action("LoadScene", &GameManager::LoadScene)
        .action("OpenMenu", &GameManager::OpenMenu)
        .action("OpenSceneSelector", &GameManager::OpenSceneSelector)
        .action("OpenCalc", &GameManager::OpenCalc)
        .action("OpenOptions", &GameManager::OpenOptions)
        .action("OpenRateUs", &GameManager::OpenRateUs)
        .action("OpenRateUsOnQuit", &GameManager::OpenRateUsOnQuit)
        .action("OpenQuitPanel", &GameManager::OpenQuitPanel)
        .action("OpenDeveloperPage", &GameManager::OpenDeveloperPage)
        .action("OpenOtherGamePage", &GameManager::OpenOtherGamePage)
        .action("HideMenuScreens", &GameManager::HideMenuScreens)
        .action("CloseMenuScreens", &GameManager::CloseMenuScreens)
        .action("GoBack", &GameManager::GoBack)
        .action("OpenOptionsWithCalc", &GameManager::OpenOptionsWithCalc)
        .action("OpenRateUsWithCalc", &GameManager::OpenRateUsWithCalc)
        .action("OpenRateUsOnQuitWithCalc", &GameManager::OpenRateUsOnQuitWithCalc)
        .action("OpenDeveloperPageWithCalc", &GameManager::OpenDeveloperPageWithCalc)
        .action("OpenOtherGamePageWithCalc", &GameManager::OpenOtherGamePageWithCalc);
    // Registered without fields or actions, so this entry offers no names for Show and Hide.
    registry.add<SpinnerControler>("SpinnerControler");
}

}  // namespace tapland
