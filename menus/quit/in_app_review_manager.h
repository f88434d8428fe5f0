#pragma once
// The store's in-app review: a ticket is asked for once per process in advance, and spent by one launch.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/platform/in_app_review.h"
#include "engine/scene/component.h"

namespace tapland {

class InAppReviewManager : public engine::Component {
public:
    using ClientFactory = std::function<std::shared_ptr<engine::InAppReviewClient>()>;

    // Logged after the failed set-up where the platform has no in-app review at all.
    static constexpr std::string_view NotAvailableNote =
        "in-app review is not available on this platform; the rating screen is used instead";

    // Makes the platform's client; empty means the desktop one. Set by the program or a test.
    static void SetClientFactory(ClientFactory factory) { _clientFactory = std::move(factory); }
    static bool Initialized() { return _initialized; }
    static bool HasTicket() { return _playReviewInfo.has_value(); }

    void RequestInAppReview();
    // Does nothing until a ticket is ready, and nothing once it has been spent.
    void LaunchInAppReview();
    void RequestFlowOperation_Completed(const engine::ReviewRequestResult& result);
    void LaunchFlowOperation_Completed(engine::ReviewErrorCode result);

    // Forgets the client and the ticket, as at the process's start (tests).
    static void ResetState();

protected:
    void on_first_frame() override;

private:
    static inline std::shared_ptr<engine::InAppReviewClient> _reviewManager;
    // Kept for the process, like the flag: the menu scene (and this component) is made anew on every visit.
    static inline std::optional<engine::ReviewTicket> _playReviewInfo;
    static inline bool _initialized = false;
    static inline ClientFactory _clientFactory;
};

}  // namespace tapland
