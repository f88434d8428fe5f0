#pragma once
// The app store's in-app review flow: a ticket is asked for in advance, then the review is launched with it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The store's answer codes.
enum class ReviewErrorCode { NoError, NotAvailable, PlayStoreNotFound, InvalidRequest, InternalError };

// "NoError", "NotAvailable", ...
std::string_view review_error_name(ReviewErrorCode code);

// What the store hands out for one later launch.
struct ReviewTicket {
    std::uint64_t id = 0;
};

struct ReviewRequestResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewTicket> ticket;  // set exactly when error is NoError
};

// The platform's review client. Main thread only; completions may come at once or in a later frame.
class InAppReviewClient {
public:
    using RequestDone = std::function<void(const ReviewRequestResult&)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    virtual ~InAppReviewClient() = default;
    virtual void request_review_flow(RequestDone done) = 0;
    virtual void launch_review_flow(ReviewTicket ticket, LaunchDone done) = 0;
};

// The desktop has no store: every call answers NotAvailable at once.
class DesktopInAppReviewClient final : public InAppReviewClient {
public:
    void request_review_flow(RequestDone done) override;
    void launch_review_flow(ReviewTicket ticket, LaunchDone done) override;
};

// Answers at once as scripted and records what was asked: tests and headless runs.
class ScriptedInAppReviewClient final : public InAppReviewClient {
public:
    void request_review_flow(RequestDone done) override;
    void launch_review_flow(ReviewTicket ticket, LaunchDone done) override;

    void set_request_answer(ReviewErrorCode code) { request_answer_ = code; }
    void set_launch_answer(ReviewErrorCode code) { launch_answer_ = code; }
    int request_calls() const { return request_calls_; }
    // The ticket of every launch, in order.
    const std::vector<ReviewTicket>& launched_tickets() const { return launched_; }

private:
    ReviewErrorCode request_answer_ = ReviewErrorCode::NoError;
    ReviewErrorCode launch_answer_ = ReviewErrorCode::NoError;
    int request_calls_ = 0;
    std::uint64_t next_ticket_ = 1;
    std::vector<ReviewTicket> launched_;
};

}  // namespace engine
