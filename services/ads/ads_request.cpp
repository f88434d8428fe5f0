/*
 * Holds the process-wide advertising client and builds load requests.
 */
#include "services/ads/ads_request.h"

#include <string>
#include <utility>

namespace tapland {

namespace {

// Built on first use, so there is a client before Use is called; the returned reference lets Use
// replace it.
std::shared_ptr<engine::AdsClient>& Current() {
    static std::shared_ptr<engine::AdsClient> client = std::make_shared<engine::DesktopAdsClient>();
    return client;
}

}  // namespace

engine::AdRequest BuildAdRequest() { return engine::AdRequest{{std::string(AdsTestDeviceId)}}; }

// This may destroy the previous client, so do not keep a reference from Client() across the call.
void AdsClients::Use(std::shared_ptr<engine::AdsClient> client) {
    Current() = client ? std::move(client) : std::make_shared<engine::DesktopAdsClient>();
}

engine::AdsClient& AdsClients::Client() { return *Current(); }

}  // namespace tapland
