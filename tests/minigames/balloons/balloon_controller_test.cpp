/*
 * Follows the reward balloons that appear when the asked shape is found, from their creation to
 * their removal. A tap on the star starts a find, after which the tests collect the balloons by
 * name and look at their speed, colours, badge and sounds. Times are taken relative to the tap and
 * compared with the trace. The last test checks the two colour lookups alone, without a
 * simulation.
 */
#include "minigames/balloons/balloon_controller.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "minigames/balloons/balloon_colors.h"
#include "minigames/hunt_fixture.h"

namespace tapland::testing {
namespace {

using Lines = std::vector<std::string>;

class ShapeBalloons : public HuntFixture {
protected:
    std::vector<engine::SceneObject*> Balloons() {
        std::vector<engine::SceneObject*> found;
        sim.engine().for_each_object([&](engine::SceneObject& o) {
            // An object already marked for destruction may still be listed, so it is left out to
            // make the count drop in the frame of the removal.
            if (o.name() == "ShapeBalloon" && !o.destroy_pending()) found.push_back(&o);
        });
        return found;
    }
};

TEST_F(ShapeBalloons, AppearFlyAndGoTenSecondsAfterTheirShowSound) {
    sim.tap_object("star");
    // The time is read after the tap, so the offsets below count from the end of the gesture.
    const std::int64_t t = sim.now_ms();
    ASSERT_EQ(Balloons().size(), 4u);
    engine::SceneObject* balloon = Balloons().front();
    sim.advance_frames(1);
    EXPECT_EQ(balloon->get_component<engine::Body2D>()->velocity().y, 0.0f);
    // This reaches 280 ms. The delay that began at 20 runs out at 270, between two frames, so the
    // flight starts on the next one.
    sim.advance_ms(260);
    EXPECT_FLOAT_EQ(balloon->get_component<engine::Body2D>()->velocity().y, 0.5f);
    // Made at the find, alive from the next frame: Main at 20, Fly 250 ms later (the 280 frame), the show
    // sound ends at 320.
    const Lines lines = Timeline(t, {balloon->path()});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "20 ShapeBalloon Main"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "280 ShapeBalloon Fly"), lines.end());
    // The clock stands at 280, so this goes to 10,280, and the 40 ms after it reach 10,320, ten
    // seconds after the sound ended at 320.
    sim.advance_ms(10320 - 280 - 40);
    EXPECT_EQ(Balloons().size(), 4u);
    sim.advance_ms(40);
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(ShapeBalloons, TheStarsRewardIsYellowWithTheStarOnItsBadge) {
    sim.tap_object("star");
    sim.advance_frames(2);
    for (engine::SceneObject* balloon : Balloons()) {
        EXPECT_EQ(balloon->get_component<engine::SpriteRenderer>()->color(), kBalloonYellow);
        EXPECT_EQ(balloon->transform()
                      .find("ShapeLookingFor")
                      ->object()
                      .get_component<engine::SpriteRenderer>()
                      ->sprite()
                      .name,
                  "star");
    }
}

TEST_F(ShapeBalloons, TappedTwiceABalloonBurstsOnceWithOneSound) {
    sim.tap_object("star");
    // By now the balloon is flying, so the tap meets it in motion.
    sim.advance_ms(600);
    engine::SceneObject* balloon = Balloons().front();
    auto* confetti = balloon->transform()
                         .find("FX_ConfettiParticle/Confetti")
                         ->object()
                         .get_component<engine::ParticleSystem>();
    EXPECT_FALSE(confetti->is_playing());
    const std::int64_t t = sim.now_ms();
    const engine::Vec2 at = sim.screen_point_of(balloon->path());
    sim.tap(at);
    EXPECT_TRUE(confetti->is_playing());
    sim.advance_frames(2);
    // The position is worked out again because the balloon has risen during the two frames, and a
    // tap at the old point could miss it.
    sim.tap(sim.screen_point_of(balloon->path()));
    sim.advance_ms(300);
    const Lines lines = Timeline(t, {});
    // The sound is searched for as part of a line, because each line begins with its time.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Sounds/pop") != std::string::npos; }),
              1);
    EXPECT_EQ(balloon->get_component<engine::SpriteRenderer>()->color(), engine::Color::clear());
    EXPECT_EQ(balloon->transform()
                  .find("ShapeLookingFor")
                  ->object()
                  .get_component<engine::SpriteRenderer>()
                  ->color(),
              engine::Color::clear());
    EXPECT_EQ(Balloons().size(), 4u) << "a burst balloon rises on, invisible";
}

TEST(BalloonColors, ByTheFoundShapeAndByIndex) {
    // The capital letter makes no difference here, as the star found in the scene gives yellow
    // too.
    EXPECT_EQ(ShapeBalloonColor("Star"), kBalloonYellow);
    EXPECT_EQ(ShapeBalloonColor("triangle"), kBalloonMagenta);
    EXPECT_EQ(ShapeBalloonColor("circle"), kBalloonGreen);
    EXPECT_EQ(ShapeBalloonColor("square"), kBalloonRed);
    // Red is also the answer for an unknown name, so the square above gets the same colour as the
    // fallback.
    EXPECT_EQ(ShapeBalloonColor("star_small"), kBalloonRed) << "the name must match exactly";
    EXPECT_EQ(PlainBalloonColor(0), kBalloonYellow);
    EXPECT_EQ(PlainBalloonColor(2), kBalloonGreen);
    // An index outside the table falls back to red as well.
    EXPECT_EQ(PlainBalloonColor(7), kBalloonRed);
}

}  // namespace
}  // namespace tapland::testing
