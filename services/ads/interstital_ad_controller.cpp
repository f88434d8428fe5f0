/*
 * On its first frame, publishes a request for an interstitial if the current scene, the scene
 * before it and a setting allow it.
 */
#include "services/ads/interstital_ad_controller.h"

#include "core/events/show_interstitial_ad.h"
#include "core/game_manager.h"
#include "core/global_settings.h"

namespace tapland {

InterstitalAdController::InterstitalAdController() : _eventAggregator(&Events::EventAggregator::Instance()) {}

void InterstitalAdController::on_first_frame() {
    if (GameManager::CurrentSceneName != "SceneSelector") return;
    // Coming from Menu, or with no previous scene, asks for nothing.
    if (GameManager::PrevSceneName.empty() || GameManager::PrevSceneName == "Menu") return;
    if (!GlobalSettings::InterstitialShowAdOnSceneSelector) return;
    _eventAggregator->PublishEvent(Events::ShowInterstitialAd());
}

}  // namespace tapland
