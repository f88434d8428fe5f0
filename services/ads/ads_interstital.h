#pragma once
// The interstitial advertisement: kept loaded with a small retry policy, shown on request when the
// configuration and its rule allow.

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/ads_client.h"

#include "core/ads_interstital_config.h"

namespace tapland {

// "Interstital" is a given name and stays so; the client's own ad type is engine::InterstitialAd.
class AdsInterstital {
public:
    // Loads attempted in a row without success before requests stop.
    static constexpr int MaxLoadTries = 3;

    // Reads the configuration live, so remote changes made later apply.
    explicit AdsInterstital(const AdsInterstitalConfig& config);
    AdsInterstital(const AdsInterstital&) = delete;
    AdsInterstital& operator=(const AdsInterstital&) = delete;

    void RequestAd();
    // Shows when enabled, allowed by the rule and loaded; otherwise the request is dropped.
    void ShowAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string_view message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    int LoadTries() const { return _loadTries; }

private:
    int _loadTries = 0;
    std::unique_ptr<engine::InterstitialAd> _interstitalAd;
    const AdsInterstitalConfig& _config;
    std::string _sceneName;
};

}  // namespace tapland
