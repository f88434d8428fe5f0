#include "services/ads/ads_service.h"

#include "engine/content/content_host.h"
#include "engine/content/scene_load.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include "core/global_settings.h"
#include "core/scene_survivor.h"
#include "services/ads/ads_request.h"

namespace tapland {

void AdsService::on_created() {
    if (AdsService* live = instance.get(); live != nullptr && live != this) {
        SceneSurvivor::StandDown(*this);
        return;
    }
    instance = this;
    _adsBanner = std::make_unique<AdsBanner>(GlobalSettings::AdsBannerConfig);
    _adsInterstital = std::make_unique<AdsInterstital>(GlobalSettings::AdsInterstitalConfig);
    SceneSurvivor::Keep(*this);
}

void AdsService::on_enabled() {
    if (instance.get() != this) return;  // a later copy on its way out
    // The subscription ends with this component, so the listener never outlives it.
    _sceneLoaded = engine::content_host(*this).add_scene_loaded_listener(
        [this](engine::Scene& scene) { OnSceneLoaded(scene); });
    _eventAggregator = &Events::EventAggregator::Instance();
    _eventAggregator->SubscribeEvent(this);
}

void AdsService::on_disabled() {
    _sceneLoaded.reset();
    if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
    _eventAggregator = nullptr;
}

void AdsService::on_first_frame() {
    if (instance.get() != this) return;
    AdsClients::Client().initialize([] {});
    _adsBanner->RequestBanner();
    _adsInterstital->RequestAd();
}

void AdsService::on_destroyed() {
    if (instance.get() != this) return;
    // Only at the end of the run: the advertisements go with the engine that draws them.
    instance.reset();
    _adsBanner.reset();
    _adsInterstital.reset();
}

void AdsService::OnSceneLoaded(engine::Scene& scene) {
    if (_adsBanner) _adsBanner->UpdateBannerVisibility(scene.name());
}

void AdsService::OnEventHandler(const Events::GlobalSettingsChanged&) {}

void AdsService::OnEventHandler(const Events::ShowInterstitialAd&) {
    if (_adsInterstital) _adsInterstital->ShowAd();
}

}  // namespace tapland
