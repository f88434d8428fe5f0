/*
 * Obtains a review ticket ahead of time and spends it on one launch of the platform's review flow.
 * The first frame starts the request, whose completion stores the ticket and raises the flag;
 * LaunchInAppReview later hands that ticket over, and its completion clears it. Client, ticket and
 * flag are static, so a component made later finds what an earlier one obtained. Both completions
 * go through a Ref to the component that asked, so an answer that comes after it is gone is
 * dropped.
 */
#include "menus/quit/in_app_review_manager.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_host.h"

#include "services/analytics_service.h"

namespace tapland {

void InAppReviewManager::on_first_frame() {
    // The flag stays raised after the ticket is spent, so later components ask for no second one;
    // after a failed request the next component's first frame tries again.
    if (!_initialized) RequestInAppReview();
}

void InAppReviewManager::RequestInAppReview() {
    _reviewManager = _clientFactory ? _clientFactory() : nullptr;
    if (!_reviewManager) _reviewManager = std::make_shared<engine::DesktopInAppReviewClient>();
    engine::Ref<InAppReviewManager> self(this);
    _reviewManager->request_review_flow([self](const engine::ReviewRequestResult& result) {
        if (self) self->RequestFlowOperation_Completed(result);
    });
}

void InAppReviewManager::RequestFlowOperation_Completed(const engine::ReviewRequestResult& result) {
    const std::string text = "InAppReview init: " + std::string(engine::review_error_name(result.error));
    if (result.error != engine::ReviewErrorCode::NoError || !result.ticket) {
        AnalyticsService::TrackEvent(GACategories::Game, "InAppReview_Error");
        host().log().error(text);
        // The desktop and the page have no store; say so, so that the line above reads as expected.
        if (result.error == engine::ReviewErrorCode::NotAvailable) host().log().explain(NotAvailableNote);
        _initialized = false;
        return;
    }
    host().log().info(text);
    _playReviewInfo = result.ticket;
    _initialized = true;
}

void InAppReviewManager::LaunchInAppReview() {
    if (!_initialized || !_reviewManager || !_playReviewInfo) return;
    // A local copy, so the flow's argument does not depend on _playReviewInfo, which the
    // completion resets.
    const engine::ReviewTicket ticket = *_playReviewInfo;
    engine::Ref<InAppReviewManager> self(this);
    _reviewManager->launch_review_flow(ticket, [self](engine::ReviewErrorCode result) {
        if (self) self->LaunchFlowOperation_Completed(result);
    });
}

void InAppReviewManager::LaunchFlowOperation_Completed(engine::ReviewErrorCode result) {
    // Reset before the result is looked at, so a failed launch spends the ticket as well.
    _playReviewInfo.reset();
    const std::string_view name = engine::review_error_name(result);
    const std::string text = "InAppReview launch: " + std::string(name);
    if (result != engine::ReviewErrorCode::NoError) {
        AnalyticsService::TrackError("InAppReview", name);
        host().log().error(text);
        return;
    }
    AnalyticsService::TrackEvent(GACategories::Game, "InAppReview_Completed");
    host().log().info(text);
}

void InAppReviewManager::ResetState() {
    _reviewManager.reset();
    _playReviewInfo.reset();
    _initialized = false;
}

}  // namespace tapland
