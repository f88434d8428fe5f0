/*
 * Full-screen ads are requested at chosen moments, and the scripted client's counts of loads and
 * shows tell which requests got through. An ad must be loaded before a request can open it, and
 * loading takes 200 ms, so the tests step about ten frames before asking. Further gates are the
 * time since the last show, the number of runs and the enabled switch. The last test goes through
 * the controller, which makes the request by itself depending on the scene names.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/routine.h"
#include "engine/runtime/engine.h"

#include "core/events/subscriber.h"
#include "services/ads/interstital_ad_controller.h"

#include "ads_test_fixture.h"

namespace tapland::testing {
namespace {

using engine::AdFill;

using AdsInterstitalTest = AdsTest;

TEST_F(AdsInterstitalTest, OpensOnRequestAndClosesOnTheCloseBox) {
    StartService();
    sim.advance_frames(10);
    RequestInterstitial();
    EXPECT_TRUE(client->interstitial_open());
    EXPECT_TRUE(sim.log_contains("HandleAdOpened event received"));
    EXPECT_TRUE(GlobalSettings::InterstitialLastShowDate.has_value());
    EXPECT_EQ(client->interstitial_loads(), 2);  // the next one loads while this one shows
    // What the game sees of the taps: nothing while the advertisement covers it.
    int game_taps = 0;
    // The routine holds a reference to the counter, so the counter has to be declared first.
    engine::Routine watch = engine::Routine::start([&] {
        for (const engine::TouchPoint& t : sim.engine().input().touches())
            game_taps += t.phase == engine::TouchPhase::Began;
    });
    sim.tap({640, 360});  // not the close box
    EXPECT_TRUE(client->interstitial_open());
    TapClose();
    EXPECT_FALSE(client->interstitial_open());
    EXPECT_EQ(game_taps, 0);
    sim.tap({640, 360});
    // The same tap as before now arrives, which also proves that the watcher works and that the 0
    // above was not just silence.
    EXPECT_EQ(game_taps, 1) << "the game has its taps back once the advertisement is closed";
    EXPECT_TRUE(sim.log_contains("HandleAdClosed event received"));
}

TEST_F(AdsInterstitalTest, RequestBeforeLoadIsDropped) {
    StartService();
    sim.advance_frames(9);
    RequestInterstitial();
    // The ad finishes loading during these frames. Still nothing opens, so the early request was
    // dropped and not kept waiting.
    sim.advance_frames(5);
    EXPECT_EQ(client->interstitials_shown(), 0);
}

TEST_F(AdsInterstitalTest, FrequencyRuleBlocksASecondShowWithinItsTime) {
    GlobalSettings::InterstitalShowFrequencyInSec = 180;
    StartService();
    sim.advance_frames(10);
    RequestInterstitial();
    TapClose();
    sim.advance_ms(100'000);
    RequestInterstitial();
    EXPECT_EQ(client->interstitials_shown(), 1);
    // This brings the time since the first show to 180 s. The refused request at 100 s must not
    // have restarted the count, or only 80 s would have passed.
    sim.advance_ms(80'000);
    RequestInterstitial();
    EXPECT_EQ(client->interstitials_shown(), 2);
}

TEST_F(AdsInterstitalTest, RunCountAndEnabledGateTheShow) {
    struct Case {
        int runCnt;
        int showAfter;
        bool enabled;
        int shown;
        int loads;
    };
    // A run count below the limit still loads an ad but doesn't show it; a count equal to the
    // limit shows it, and a second load follows. With ads disabled nothing is even loaded,
    // although the run count would allow it.
    for (const Case& c : std::vector<Case>{{2, 3, true, 0, 1}, {3, 3, true, 1, 2}, {5, 0, false, 0, 0}}) {
        Simulation local{SimulationOptions{.fps = 50}};  // starts from default settings and clients
        auto fresh = std::make_shared<engine::DesktopAdsClient>(AdFill::Fill, 200);
        // The client has to be in place before the service is added, since the service starts
        // loading through it.
        AdsClients::Use(fresh);
        GlobalSettings::RunCntValue = c.runCnt;
        GlobalSettings::InterstitialShowAfterRunCnt = c.showAfter;
        GlobalSettings::AdsInterstitalConfig.Enabled = c.enabled;
        local.make_object("Ads").add_component<AdsService>();
        local.advance_frames(11);
        RequestInterstitial();
        EXPECT_EQ(fresh->interstitials_shown(), c.shown) << c.runCnt << "/" << c.showAfter;
        EXPECT_EQ(fresh->interstitial_loads(), c.loads) << c.runCnt << "/" << c.showAfter;
    }
}

TEST_F(AdsInterstitalTest, FailedLoadsAreLoggedAndRetried) {
    client->script_interstitial_loads({AdFill::Fail});
    StartService();
    sim.advance_frames(10);
    EXPECT_TRUE(sim.log_contains("HandleFailedToReceiveAd event received with message: No fill"));
    // The first load has failed and the retry is still under way, so this request finds nothing to
    // show. Ten frames later the retry has succeeded.
    RequestInterstitial();
    EXPECT_EQ(client->interstitials_shown(), 0);
    sim.advance_frames(10);
    RequestInterstitial();
    EXPECT_EQ(client->interstitials_shown(), 1);
}

TEST_F(AdsInterstitalTest, LaterCopyOfTheServiceRemovesItself) {
    StartService();
    AdsService* first = AdsService::Instance();
    sim.make_object("Ads2").add_component<AdsService>();
    sim.advance_frames(1);
    EXPECT_EQ(AdsService::Instance(), first);
    EXPECT_EQ(sim.engine().find("Ads2"), nullptr);
    // One load in total means that the second service left without asking for an ad of its own.
    EXPECT_EQ(client->interstitial_loads(), 1);
}

TEST_F(AdsInterstitalTest, ControllerAsksOnlyWhenComingFromAGameScene) {
    struct Case {
        const char* current;
        const char* prev;
        bool on;
        int shown;
    };
    StartService();
    sim.advance_frames(10);
    int expected = 0;
    // Only the first row meets all three conditions. Each later row breaks one: the scene before
    // was no game scene or there was none, the setting is off, or the current scene is not the
    // selector.
    for (const Case& c : std::vector<Case>{{"SceneSelector", "GameScene4", true, 1},
                                           {"SceneSelector", "Menu", true, 0},
                                           {"SceneSelector", "", true, 0},
                                           {"SceneSelector", "GameScene4", false, 0},
                                           {"Menu", "GameScene4", true, 0}}) {
        GameManager::CurrentSceneName = c.current;
        GameManager::PrevSceneName = c.prev;
        GlobalSettings::InterstitialShowAdOnSceneSelector = c.on;
        // Names and setting are in place before the controller is added, because it decides within
        // the single frame that follows.
        sim.make_object("Controller").add_component<InterstitalAdController>();
        sim.advance_frames(1);
        // One client counts the shows of all rows, so the expected number is a running total.
        expected += c.shown;
        EXPECT_EQ(client->interstitials_shown(), expected) << c.current << " from " << c.prev;
        if (client->interstitial_open()) TapClose();
        // Without this wait, a row that expects no show could pass merely because no ad was ready.
        sim.advance_frames(10);  // the next interstitial loads
    }
}

}  // namespace
}  // namespace tapland::testing
