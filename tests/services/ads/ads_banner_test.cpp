/*
 * Drives the ad service's banner through a simulated game with a scripted ad client. Each test
 * sets settings or load results first, then starts the service, loads a scene and steps frames,
 * and reads the outcome from the client. A banner load takes 10 frames here, so the frame counts
 * in the tests mark exactly when a load ends.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/draw_stage.h"
#include "engine/graphics/recording_painter.h"

#include "ads_test_fixture.h"

namespace tapland::testing {
namespace {

using engine::AdFill;

using AdsBannerTest = AdsTest;

// The scene is loaded while there is no banner to show, so the decision must be made again when
// the load ends: hidden at frame 9, visible at frame 10.
TEST_F(AdsBannerTest, VisibilityIsDecidedAgainWhenTheBannerLoads) {
    StartService();
    LoadScene("SceneSelector");  // before the banner has loaded
    sim.advance_frames(9);
    EXPECT_FALSE(client->banner_visible());
    sim.advance_frames(1);
    EXPECT_TRUE(client->banner_visible());
    EXPECT_EQ(client->banner_position(), engine::AdPosition::Top);
    EXPECT_TRUE(client->initialized());
    EXPECT_TRUE(sim.log_contains("HandleAdLoaded event received"));
}

// The house banner is a band of the sky's colour that fades toward the picture: no bar across the top.
TEST_F(AdsBannerTest, HouseBannerIsABandOfSkyFadingIntoThePicture) {
    StartService();
    LoadScene("SceneSelector");
    sim.advance_frames(10);
    ASSERT_TRUE(client->banner_visible());
    engine::RecordingPainter painter;
    sim.engine().drawing().draw(painter);
    const engine::PaintCall* band = nullptr;
    // The last call with four vertices wins; the band is told from other drawing by its shape
    // alone.
    for (const engine::PaintCall* call : painter.drawn())
        if (call->kind == engine::PaintCall::Kind::Triangles && call->vertices.size() == 4) band = call;
    ASSERT_NE(band, nullptr);
    // Both start at the opposite of the expected value, so an edge that no vertex matches fails
    // the test.
    float top_alpha = 0, bottom_alpha = 1;
    const float top = std::max({band->vertices[0].position.y, band->vertices[2].position.y});
    for (const engine::Vertex& v : band->vertices) {
        EXPECT_GT(v.color.b, v.color.r) << "sky blue";
        EXPECT_GT(v.color.b, 0.8f);
        if (v.position.y == top)
            top_alpha = v.color.a;
        else
            bottom_alpha = v.color.a;
    }
    EXPECT_EQ(top, 720.0f) << "along the top edge";
    EXPECT_FLOAT_EQ(top_alpha, 1.0f);
    EXPECT_FLOAT_EQ(bottom_alpha, 0.0f) << "clear where it meets the picture";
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
    // The loop steps no frames itself: loading the scene must switch the banner. SceneSelector
    // comes twice to show that hiding can be undone.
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
    // A rule that throws counts as "do not show", and the exception must not escape the scene
    // load. The scene is loaded again so that the rule is asked while the banner is up.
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
    // Long enough for many more 200 ms loads, so a retry that was merely late would show in the
    // count.
    sim.advance_ms(5000);
    EXPECT_EQ(client->banner_loads(), 3);
    EXPECT_FALSE(client->banner_visible());
    // The counter ends one above the three requests made, so it is not a count of loads.
    EXPECT_EQ(AdsService::Banner()->LoadTries(), 4);
}

// Loads fail at frames 10 and 20, and the third, beyond the script, fills at frame 30. The counter
// then returns to 0, so earlier failures do not count toward a later run of three.
TEST_F(AdsBannerTest, SuccessAfterFailuresResetsTheTries) {
    client->script_banner_loads({AdFill::Fail, AdFill::Fail});
    StartService();
    LoadScene("SceneSelector");
    sim.advance_frames(29);
    EXPECT_FALSE(client->banner_visible());
    sim.advance_frames(1);
    EXPECT_TRUE(client->banner_visible());
    EXPECT_EQ(client->banner_loads(), 3);
    EXPECT_EQ(AdsService::Banner()->LoadTries(), 0);
}

TEST_F(AdsBannerTest, DisabledBannerIsNeverRequested) {
    GlobalSettings::AdsBannerConfig.Enabled = false;
    StartService();
    LoadScene("SceneSelector");
    // Twice the time a load needs, so a request would have been made and filled by now.
    sim.advance_frames(20);
    EXPECT_EQ(client->banner_loads(), 0);
    EXPECT_FALSE(client->banner_visible());
}

}  // namespace
}  // namespace tapland::testing
