/*
 * Adds the quit and rating components to the registry, each under a string name and, where it has
 * them, with the fields and actions that content reaches by name.
 */
#include "menus/quit/quit_registration.h"

#include "engine/content/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

#include "menus/quit/in_app_review_controller.h"
#include "menus/quit/in_app_review_manager.h"
#include "menus/quit/quit_panel_manager.h"
#include "menus/quit/rate_us_manager.h"
#include "menus/quit/rate_us_on_quit_hide_controller.h"
#include "menus/quit/user_behavior.h"

namespace tapland {

void register_quit_components(engine::ComponentRegistry& registry) {
    // Needs no fields: its counters and history are static, and it takes the input and the time
    // from the engine.
    registry.add<UserBehavior>("UserBehavior");
    // ShowPanelSorry is the one action here that takes a string, so its caller must supply the
    // reason that ends up in the tracked event's name.
    registry.add<RateUsManager>("RateUsManager")
        .field("PanelDoYouEnjoy", &RateUsManager::PanelDoYouEnjoy)
        .field("PanelNo", &RateUsManager::PanelNo)
        .field("PanelYes", &RateUsManager::PanelYes)
        .field("PanelSorry", &RateUsManager::PanelSorry)
        .action("ShowPanelDoYouEnjoy", &RateUsManager::ShowPanelDoYouEnjoy)
        .action("ShowPanelNo", &RateUsManager::ShowPanelNo)
        .action("ShowPanelYes", &RateUsManager::ShowPanelYes)
        .action("ShowPanelSorry", &RateUsManager::ShowPanelSorry)
        .action("BackButton", &RateUsManager::BackButton)
        .action("WriteAnEmail", &RateUsManager::WriteAnEmail)
        .action("OpenGoogleRate", &RateUsManager::OpenGoogleRate);
    registry.add<QuitPanelManager>("QuitPanelManager")
        .field("ButtonYes", &QuitPanelManager::ButtonYes)
        .field("ButtonNo", &QuitPanelManager::ButtonNo);
    registry.add<InAppReviewManager>("InAppReviewManager");
    // Links the controller to a manager of the type registered above; with the field left empty it
    // launches nothing.
    registry.add<InAppReviewController>("InAppReviewController")
        .field("InAppReviewManager", &InAppReviewController::InAppReviewManager);
    registry.add<RateUsOnQuitHideController>("RateUsOnQuitHideController");
}

}  // namespace tapland
