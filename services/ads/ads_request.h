#pragma once
// The load request every advertisement uses, and the client the advertising wrappers talk to.

#include <memory>
#include <string_view>

#include "engine/platform/ads_client.h"

namespace tapland {

// Devices on which the network serves test advertisements only; a build setting.
inline constexpr std::string_view AdsTestDeviceId = "33BE2250B43518CCDA7DE426D04EE231";

// A load request listing the build's test devices.
engine::AdRequest BuildAdRequest();

// The advertising client in use: chosen by the program before the first scene; a desktop client that
// fills every load until then.
class AdsClients {
public:
    AdsClients() = delete;
    // A null client gets a fresh filling desktop client in its place.
    static void Use(std::shared_ptr<engine::AdsClient> client);
    static engine::AdsClient& Client();
};

}  // namespace tapland
