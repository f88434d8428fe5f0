/*
 * Asks UserBehavior for its verdict once, and launches through the manager if one is linked.
 */
#include "menus/quit/in_app_review_controller.h"

#include "menus/quit/user_behavior.h"

namespace tapland {

void InAppReviewController::on_first_frame() {
    if (UserBehavior::ShowInAppReviewOnQuit() && InAppReviewManager) InAppReviewManager->LaunchInAppReview();
}

}  // namespace tapland
