/*
 * The banner's loading and its visibility are checked against a scripted ad client whose answers
 * come 200 ms after each request, which is ten frames here. Tests set the configuration or script
 * the answers first, then start the service, load scenes and step frames. Whether the banner shows
 * is decided both when a scene loads and when the banner itself arrives, so the two can come in
 * either order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads_test_fixture.h"

namespace tapland::testing {
namespace {

using engine::AdFill;

using AdsBannerTest = AdsTest;

TEST_F(AdsBannerTest, VisibilityIsDecidedAgainWhenTheBannerLoads) {
    StartService();
    LoadScene("SceneSelector");  // before the banner has loaded
    // Nine frames are 180 ms, one short of the answer. The tenth brings the banner, and the scene
    // loaded earlier must count then.
    sim.advance_frames(9);
    EXPECT_FALSE(client->banner_visible());
    sim.advance_frames(1);
    EXPECT_TRUE(client->banner_visible());
    EXPECT_EQ(client->banner_position(), engine::AdPosition::Top);
    EXPECT_TRUE(client->initialized());
    EXPECT_TRUE(sim.log_contains("HandleAdLoaded event received"));
}

TEST_F(AdsBannerTest, ShowsOnlyInAllowedScenes) {
    LoadScene("Menu");
    StartService();
    sim.advance_frames(10);
    EXPECT_FALSE(client->banner_visible());
    struct Case {
        const char* scene;
        bool visible;
    };
    // SceneSelector comes twice, so the banner must also return after having been hidden. No
    // frames pass in between: the decision falls while the scene loads.
    for (const Case& c : std::vector<Case>{
             {"SceneSelector", true}, {"GameScene4", false}, {"SceneSelector", true}, {"Menu", false}}) {
        LoadScene(c.scene);
        EXPECT_EQ(client->banner_visible(), c.visible) << c.scene;
    }
}

TEST_F(AdsBannerTest, BottomPositionAndFailingRuleHides) {
    GlobalSettings::AdsBannerConfig.PositionTop = false;
    StartService();
    LoadScene("SceneSelector");
    sim.advance_frames(10);
    ASSERT_TRUE(client->banner_visible());
    EXPECT_EQ(client->banner_position(), engine::AdPosition::Bottom);
    // The rule is replaced while the banner is visible, so the next scene load has something to
    // hide. The exception counts as a no and does not reach the test.
    GlobalSettings::AdsBannerConfig.ShouldShowBanner = [](std::string_view) -> bool {
        throw std::runtime_error("rule broke");
    };
    LoadScene("SceneSelector");
    EXPECT_FALSE(client->banner_visible());
}

TEST_F(AdsBannerTest, ThreeFailuresInARowStopTheBanner) {
    client->script_banner_loads({AdFill::Fail, AdFill::Fail, AdFill::Fail});
    StartService();
    LoadScene("SceneSelector");
    sim.advance_frames(30);  // each retry starts at once and fails 200 ms later
    EXPECT_EQ(client->banner_loads(), 3);
    EXPECT_TRUE(sim.log_contains("HandleFailedToReceiveAd event received with message: No fill"));
    sim.advance_ms(5000);
    EXPECT_EQ(client->banner_loads(), 3);
    EXPECT_FALSE(client->banner_visible());
    // The counter goes one past the loads: after the third failure a fourth try is counted but not
    // sent.
    EXPECT_EQ(AdsService::Banner()->LoadTries(), 4);
}

TEST_F(AdsBannerTest, SuccessAfterFailuresResetsTheTries) {
    client->script_banner_loads({AdFill::Fail, AdFill::Fail});
    StartService();
    LoadScene("SceneSelector");
    // Two failures and one success take 3 × 200 = 600 ms, or 30 frames, so at 29 the last answer
    // is still on its way.
    sim.advance_frames(29);
    EXPECT_FALSE(client->banner_visible());
    sim.advance_frames(1);
    EXPECT_TRUE(client->banner_visible());
    EXPECT_EQ(client->banner_loads(), 3);
    // Success sets the counter back to 0, so later failures get the full number of tries again.
    EXPECT_EQ(AdsService::Banner()->LoadTries(), 0);
}

TEST_F(AdsBannerTest, DisabledBannerIsNeverRequested) {
    GlobalSettings::AdsBannerConfig.Enabled = false;
    StartService();
    LoadScene("SceneSelector");
    sim.advance_frames(20);
    EXPECT_EQ(client->banner_loads(), 0);
    EXPECT_FALSE(client->banner_visible());
}

}  // namespace
}  // namespace tapland::testing
