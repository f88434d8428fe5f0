/*
 * Resets the game's global settings and scene names around each ads test, installs one scripted
 * client and registers three empty scenes for the game to load. A test starts the service,
 * publishes an event to request an interstitial, and closes an advertisement by tapping its close
 * box.
 */
#pragma once
// An engine at 50 fps (20 ms frames) with a scripted desktop advertising client, loads taking 200 ms.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/platform/ads_client.h"
#include "engine/runtime/engine.h"

#include "core/events/event_aggregator.h"
#include "core/game_manager.h"
#include "core/global_settings.h"
#include "services/ads/ads_request.h"
#include "services/ads/ads_service.h"

#include "support/simulation.h"

namespace tapland::testing {

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        GlobalSettings::ResetToDefaults();
        GameManager::ResetSceneNames();
        // Runs in the constructor body, so after sim's constructor has reset the process state.
        AdsClients::Use(client);
        for (const char* name : {"Menu", "SceneSelector", "GameScene4"}) {
            sim.engine().content().add_scene({name, {}, ""});
        }
    }
    ~AdsTest() override {
        GlobalSettings::ResetToDefaults();
        GameManager::ResetSceneNames();
    }

    // The service's first frame requests both advertisements; they load 200 ms (10 frames) later.
    void StartService() {
        sim.make_object("Ads").add_component<AdsService>();
        sim.advance_frames(1);
    }
    void LoadScene(const std::string& name) { sim.engine().load_scene(name); }
    void TapClose() {
        // The box is left, top, width and height, so its centre is left + width / 2 and top +
        // height / 2. The size must match the simulation's screen, 1280 by 720 by default.
        const auto box = engine::DesktopAdsClient::close_box(1280, 720);
        sim.tap({box[0] + box[2] / 2, box[1] + box[3] / 2});
    }
    void RequestInterstitial() {
        Events::EventAggregator::Instance().PublishEvent(Events::ShowInterstitialAd());
    }

    std::shared_ptr<engine::DesktopAdsClient> client =
        std::make_shared<engine::DesktopAdsClient>(engine::AdFill::Fill, 200);
    Simulation sim{SimulationOptions{.fps = 50}};
};

}  // namespace tapland::testing
