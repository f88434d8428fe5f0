#pragma once
// The banner advertisement: requested with a small retry policy, shown only where its configuration
// allows the current scene.

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/ads_client.h"

#include "core/ads_banner_config.h"

namespace tapland {

class AdsBanner {
public:
    // Loads attempted in a row without success before requests stop.
    static constexpr int MaxLoadTries = 3;

    // Reads the configuration live, so remote changes made later apply.
    explicit AdsBanner(const AdsBannerConfig& config);
    AdsBanner(const AdsBanner&) = delete;
    AdsBanner& operator=(const AdsBanner&) = delete;

    void RequestBanner();
    // An empty name keeps the scene last decided for.
    void UpdateBannerVisibility(std::string_view sceneName = {});

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string_view message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    int LoadTries() const { return _loadTries; }

private:
    int _loadTries = 0;
    std::unique_ptr<engine::BannerView> _bannerView;
    const AdsBannerConfig& _config;
    std::string _sceneName;
};

}  // namespace tapland
