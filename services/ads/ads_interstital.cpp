/*
 * Keeps one interstitial loaded ahead of need and shows it when asked. RequestAd creates the
 * advertisement, wires its events to the handlers and starts the load; a failure asks again until
 * the tries run out, and a success clears the count. Opening an advertisement records the time and
 * requests its successor, so ShowAd only ever shows what is already loaded.
 */
#include "services/ads/ads_interstital.h"

#include <string>

#include "engine/scene/scene_host.h"

#include "core/global_settings.h"
#include "services/ads/ads_log.h"
#include "services/ads/ads_request.h"

namespace tapland {

AdsInterstital::AdsInterstital(const AdsInterstitalConfig& config) : _config(config) {}

void AdsInterstital::RequestAd() {
    if (!_config.Enabled) return;
    ++_loadTries;
    // With a limit of 3, the fourth request in a row raises the count to 4 and stops here. Later
    // requests stop too, until a successful load resets the count.
    if (_loadTries > MaxLoadTries) return;
    _interstitalAd = AdsClients::Client().create_interstitial(_config.AndroidInterstitalUnitId);
    // The advertisement is ours and raises its events only while it exists, so the handlers may hold `this`.
    auto call = [this](void (AdsInterstital::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    engine::AdEvents& events = _interstitalAd->events;
    events.loaded = call(&AdsInterstital::HandleOnAdLoaded);
    events.failed_to_load = [this](std::string_view message) { HandleOnAdFailedToLoad(message); };
    events.opening = call(&AdsInterstital::HandleOnAdOpened);
    events.closed = call(&AdsInterstital::HandleOnAdClosed);
    events.leaving_application = call(&AdsInterstital::HandleOnAdLeavingApplication);
    // Comes after the handlers are set, so that an answer given during the call is not missed.
    _interstitalAd->load(BuildAdRequest());
}

void AdsInterstital::ShowAd() {
    if (!_config.Enabled) return;
    // A missing rule counts as a refusal, and is tested first so that it is never called.
    if (!_config.ShouldShowInterstital || !_config.ShouldShowInterstital()) return;
    if (!_interstitalAd || !_interstitalAd->is_loaded()) return;
    _interstitalAd->show();
}

void AdsInterstital::HandleOnAdLoaded() {
    AdsLog("HandleAdLoaded event received");
    _loadTries = 0;
}

void AdsInterstital::HandleOnAdFailedToLoad(std::string_view message) {
    AdsLog(std::string("HandleFailedToReceiveAd event received with message: ").append(message));
    RequestAd();
}

void AdsInterstital::HandleOnAdOpened() {
    AdsLog("HandleAdOpened event received");
    GlobalSettings::InterstitialLastShowDate = engine::current_host().wall_now();
    // The next one loads while this one is on screen.
    RequestAd();
}

void AdsInterstital::HandleOnAdClosed() { AdsLog("HandleAdClosed event received"); }

void AdsInterstital::HandleOnAdLeavingApplication() { AdsLog("HandleAdLeavingApplication event received"); }

}  // namespace tapland
