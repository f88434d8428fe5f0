/*
 * Requests a banner, retries failed loads, and shows or hides the view by a rule asked with the
 * scene name. RequestBanner builds a new view, connects its events to the handlers and starts the
 * load; a failure calls RequestBanner again, while a success applies the visibility and clears the
 * counter.
 */
#include "services/ads/ads_banner.h"

#include <string>

#include "services/ads/ads_log.h"
#include "services/ads/ads_request.h"

namespace tapland {

AdsBanner::AdsBanner(const AdsBannerConfig& config) : _config(config) {}

void AdsBanner::RequestBanner() {
    if (!_config.Enabled) return;
    ++_loadTries;
    // With a limit of 3, tries one to three load; the fourth call raises the counter to 4 and
    // returns, which ends the retry chain. A disabled banner returns before it is counted.
    if (_loadTries > MaxLoadTries) return;
    _bannerView = AdsClients::Client().create_banner_view(
        _config.AndroidBannerUnitId, engine::AdSize::Banner(),
        _config.PositionTop ? engine::AdPosition::Top : engine::AdPosition::Bottom);
    // The view is ours and raises its events only while it exists, so the handlers may hold `this`.
    auto call = [this](void (AdsBanner::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    engine::AdEvents& events = _bannerView->events;
    // The handlers are set before load(), so an event raised during that call is not missed.
    events.loaded = call(&AdsBanner::HandleOnAdLoaded);
    events.failed_to_load = [this](std::string_view message) { HandleOnAdFailedToLoad(message); };
    events.opening = call(&AdsBanner::HandleOnAdOpened);
    events.closed = call(&AdsBanner::HandleOnAdClosed);
    events.leaving_application = call(&AdsBanner::HandleOnAdLeavingApplication);
    _bannerView->load(BuildAdRequest());
}

void AdsBanner::UpdateBannerVisibility(std::string_view sceneName) {
    if (!sceneName.empty()) _sceneName = sceneName;
    // The scene name is stored even without a view, so the rule can be asked about it once a
    // banner loads.
    if (!_bannerView) return;
    bool show = false;
    try {
        show = _config.ShouldShowBanner && _config.ShouldShowBanner(_sceneName);
    } catch (...) {
        show = false;  // a failing rule hides the banner
    }
    if (show) {
        _bannerView->show();
    } else {
        _bannerView->hide();
    }
}

void AdsBanner::HandleOnAdLoaded() {
    AdsLog("HandleAdLoaded event received");
    UpdateBannerVisibility(_sceneName);
    _loadTries = 0;
}

void AdsBanner::HandleOnAdFailedToLoad(std::string_view message) {
    AdsLog(std::string("HandleFailedToReceiveAd event received with message: ").append(message));
    RequestBanner();
}

void AdsBanner::HandleOnAdOpened() { AdsLog("HandleAdOpened event received"); }

void AdsBanner::HandleOnAdClosed() { AdsLog("HandleAdClosed event received"); }

void AdsBanner::HandleOnAdLeavingApplication() { AdsLog("HandleAdLeavingApplication event received"); }

}  // namespace tapland
