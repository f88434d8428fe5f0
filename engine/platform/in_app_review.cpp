/*
 * Names the review error codes and implements two clients that call the completion before
 * returning, so a caller must be ready for it to run inside its own call. Both accept an empty
 * completion.
 */
#include "engine/platform/in_app_review.h"

namespace engine {

std::string_view review_error_name(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::NotAvailable:
            return "NotAvailable";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators.
    return "InternalError";
}

void DesktopInAppReviewClient::request_review_flow(RequestDone done) {
    if (done) done({ReviewErrorCode::NotAvailable, std::nullopt});
}

void DesktopInAppReviewClient::launch_review_flow(ReviewTicket, LaunchDone done) {
    if (done) done(ReviewErrorCode::NotAvailable);
}

void ScriptedInAppReviewClient::request_review_flow(RequestDone done) {
    ++request_calls_;
    ReviewRequestResult result{request_answer_, std::nullopt};
    // Only a successful request uses up a number, so tickets run 1, 2, 3 without gaps.
    if (request_answer_ == ReviewErrorCode::NoError) result.ticket = ReviewTicket{next_ticket_++};
    if (done) done(result);
}

void ScriptedInAppReviewClient::launch_review_flow(ReviewTicket ticket, LaunchDone done) {
    // Recorded before the answer, so refused launches are listed too.
    launched_.push_back(ticket);
    if (done) done(launch_answer_);
}

}  // namespace engine
