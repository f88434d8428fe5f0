// The sky, clouds and toys as placed in the six game scenes, and the farm played through: a swipe
// brings the night in one frame, the wand turns to stars as the set ends, the blown mill clicks on.

#include <algorithm>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "app/headless_fixture.h"
#include "scenery/clouds/cloud_static_controller.h"
#include "scenery/sky/moon_controller.h"
#include "scenery/sky/sun_controller.h"
#include "scenery/toys/bubble_material_changer.h"
#include "scenery/toys/mill_controller.h"

#include "support/simulation.h"

namespace scenery_test {
namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

// Loads the game scenes with their content, checks that the expected objects and references are
// there, then plays the farm with simulated touches. Objects are found by path, and components by
// class or, as here, by exact type name, which needs no header of the controller. The played tests
// read the trace, where state switches and sounds carry their time in seconds. Two frames run
// after each load before anything is read or touched. The last test starts the program itself and
// reads the same kind of lines from its trace file.
bool HasComponent(const engine::SceneObject& object, std::string_view type) {
    const auto& all = object.components();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c->type_name() == type; });
}

// Counts objects, not components: two components of the type on one object add 1. When results for
// several types are summed, an object carrying two of those types counts twice.
int CountWith(engine::Engine& engine, std::string_view type) {
    int count = 0;
    engine.for_each_object([&](engine::SceneObject& o) { count += HasComponent(o, type) ? 1 : 0; });
    return count;
}

// The parameter is the scene's name, passed straight to load_scene.
class GameScenes : public ::testing::TestWithParam<const char*> {};

// One set of minimum demands for all six scenes: exact names for the sun, moon and wand, but just
// a lower bound for clouds and toys, whose kinds differ from scene to scene.
TEST_P(GameScenes, EachHasTheSunTheMoonDriftingCloudsAToyAndTheWand) {
    Simulation sim(SimulationOptions{.load_content = true});
    sim.load_scene(GetParam());
    sim.advance_frames(2);
    engine::Engine& e = sim.engine();
    ASSERT_NE(e.find("sun"), nullptr);
    ASSERT_NE(e.find("moon"), nullptr);
    auto* sun = e.find("sun")->get_component<tapland::SunController>();
    auto* moon = e.find("moon")->get_component<tapland::MoonController>();
    // Stops the test here if either controller is missing, since both pointers are used next.
    ASSERT_TRUE(sun && moon);
    EXPECT_TRUE(sun->IsUp);
    EXPECT_FALSE(moon->IsUp);
    EXPECT_NE(e.find("sun/sunBackground"), nullptr);
    EXPECT_GE(CountWith(e, "CloudController") + CountWith(e, "CloudStaticController") +
                  CountWith(e, "CloudWithSnowController"),
              2);
    EXPECT_GE(CountWith(e, "BallController") + CountWith(e, "WaterSplashController"), 1);
    engine::SceneObject* wand = e.find("MagicWand");
    ASSERT_NE(wand, nullptr);
    auto* changer = wand->get_component<tapland::BubbleMaterialChanger>();
    ASSERT_NE(changer, nullptr);
    // Compares addresses: the wand's reference must have resolved to this scene's own sun.
    EXPECT_EQ(changer->Sun.get(), sun);
    EXPECT_EQ(wand->get_component<engine::ParticleSystem>()->material(), "bubbles");
    EXPECT_FALSE(sim.log_contains("warning")) << "every reference and template resolves";
}

INSTANTIATE_TEST_SUITE_P(All, GameScenes,
                         ::testing::Values("GameScene1", "GameScene2", "GameScene3", "GameScene4",
                                           "GameScene5", "GameScene6"));

TEST(IceLand, HasTheSnowCloudWithItsSnow) {
    Simulation sim(SimulationOptions{.load_content = true});
    sim.load_scene("GameScene3");
    sim.advance_frames(2);
    engine::SceneObject* cloud = sim.engine().find("SnowCloud1");
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(HasComponent(*cloud, "CloudWithSnowController"));
    ASSERT_NE(sim.engine().find("SnowCloud1/snow"), nullptr);
    // The snow is present but idle after loading; nothing has touched the cloud yet.
    EXPECT_FALSE(
        sim.engine().find("SnowCloud1/snow")->get_component<engine::ParticleSystem>()->is_emitting());
}

class Farm : public ::testing::Test {
protected:
    // At 50 fps a frame is 20 ms, so the waits in these tests are whole numbers of frames.
    Farm() : sim(SimulationOptions{.fps = 50, .load_content = true}) {
        sim.load_scene("GameScene6");
        sim.advance_frames(2);
    }

    // "path state" of every switch to a rise or set in frame `t` (seconds).
    std::vector<std::string> SkyMovesAt(double t) const {
        std::vector<std::string> moves;
        for (const auto& line : sim.trace()) {
            // The kind is tested first because the state below is read from animation lines alone.
            // Frames lie 0.02 s apart, so the tolerance of 1e-6 absorbs rounding without letting
            // in a neighbouring frame.
            if (line.value("kind", "") != "anim" || std::abs(line["t"].get<double>() - t) > 1e-6) continue;
            const std::string state = line["state"];
            if (state == "Up" || state == "Down")
                moves.push_back(line["path"].get<std::string>() + " " + state);
        }
        // Moves keep the order of the trace, so callers also check which of the two switched
        // first.
        return moves;
    }

    // The simulation counts milliseconds and the trace seconds; this gives the time in the trace's
    // unit.
    double Now() const { return static_cast<double>(sim.now_ms()) / 1000.0; }

    Simulation sim;
};

TEST_F(Farm, ASwipeDownOnTheSunBringsTheNightAndTheWandTurnsToStarsAsTheSetEnds) {
    engine::Engine& e = sim.engine();
    auto* sun = e.find("sun")->get_component<tapland::SunController>();
    auto* wand = e.find("MagicWand")->get_component<engine::ParticleSystem>();
    // Taken before the sun moves and used again for the later swipe, so that one starts from the
    // same screen point.
    const engine::Vec2 at = sim.screen_point_of("sun");
    // Down, five moves and the lift, one frame each.
    sim.touch_down(0, at);
    // Steps of 24 px down the screen, 120 px in all, as screen y grows upwards here.
    for (int i = 1; i <= 5; ++i) sim.touch_move(0, {at.x, at.y - 24.0f * static_cast<float>(i)});
    sim.touch_up(0, {at.x, at.y - 120});
    // The scene's finger hint lets a swipe survive a lift of 100 ms: the swipe ends five 20 ms frames later.
    EXPECT_EQ(SkyMovesAt(Now()), std::vector<std::string>{});
    sim.advance_frames(5);
    const double swiped = Now();
    // Both switches fall in one frame, the moon's first. This frame is the zero point for the 3 s
    // below.
    EXPECT_EQ(SkyMovesAt(swiped), (std::vector<std::string>{"moon Up", "sun Down"}));
    sim.advance_ms(1000);
    const engine::Vec2 moonAt = sim.screen_point_of("moon");
    // About a second into the three-second change, one swipe tries the moon and one the sun.
    sim.swipe(moonAt, {moonAt.x, moonAt.y - 120}, 0.2);
    sim.swipe(at, {at.x, at.y - 120}, 0.2);
    EXPECT_EQ(SkyMovesAt(Now()), std::vector<std::string>{}) << "swipes within the change do nothing";
    // Checks the wand before each step, so the last "bubbles" belongs to the frame just before the
    // sun is down. The "stars" check after the loop then pins the switch to the very frame in
    // which IsUp turns false.
    while (sun->IsUp) {
        EXPECT_EQ(wand->material(), "bubbles");
        sim.advance_frames(1);
    }
    EXPECT_EQ(wand->material(), "stars");
    EXPECT_NEAR(Now() - swiped, 3.0, 1e-6);
    EXPECT_FLOAT_EQ(e.find("moon/NightSky")->get_component<engine::SpriteRenderer>()->color().a, 0.82f);
}

TEST_F(Farm, TheStaticCloudBlowsTheMillAndItClicksEverMoreSlowlyForSeconds) {
    engine::Engine& e = sim.engine();
    auto* cloud = e.find("StaticCloud")->get_component<tapland::CloudStaticController>();
    ASSERT_NE(cloud->Mill.get(), nullptr);
    // The cloud must point at the controller on the wheel, a child of the mill, and not merely at
    // some mill.
    EXPECT_EQ(cloud->Mill.get(), e.find("Mill/Wheel")->get_component<tapland::MillController>());
    sim.tap_object("StaticCloud");
    // The click times below are counted from this moment, after the tap has run its frames.
    const long tapped = sim.now_ms();
    sim.advance_ms(6000);
    std::vector<long> clicks;
    // The trace reaches back to the scene's loading, so a click before the tap would come first in
    // the list and fail the check for 720. Rounding turns the seconds back into whole
    // milliseconds.
    for (const auto& line : sim.trace())
        if (line.value("kind", "") == "sound" && line.value("clip", "") == "Sounds/mill_tick")
            clicks.push_back(std::lround(line["t"].get<double>() * 1000) - tapped);
    // Also guards the indexing below, which needs at least two clicks.
    ASSERT_GE(clicks.size(), 8u);
    EXPECT_EQ(clicks.front(), 720) << "blown 700 ms into the cloud's act; the first click a frame later";
    EXPECT_GE(clicks.back() - clicks.front(), 2000);
    // The first gap must be shorter than the last, which shows the wheel slowing down.
    EXPECT_LT(clicks[1] - clicks[0], clicks.back() - clicks[clicks.size() - 2]);
}

// Through the real program: the swipe's trace shows the moon rising in the frame the sun starts to set.
class FarmRun : public app_test::HeadlessRun {};

// The second swipe starts one second after the first, inside the three-second change, so the whole
// 5 s run may hold no more than one pair of switches.
TEST_F(FarmRun, ASwipeOnTheSunRaisesTheMoonInTheSameFrameAndASecondSwipeDoesNothing) {
    // The sun sits at (0, 1.85): (640, 493) on a 1280 x 720 screen.
    auto input = write("sky.txt", "0.5 swipe 640 493 640 373 0.2\n1.5 swipe 640 493 640 373 0.2\n");
    auto trace = dir_ / "sky.jsonl";
    std::string err;
    ASSERT_EQ(app_test::run_tapland("--headless --scene GameScene6 --seconds 5 --input " + input.string() +
                                        " --trace " + trace.string(),
                                    &err),
              0)
        << err;
    std::vector<std::string> moves;
    for (const auto& j : trace_lines(trace)) {
        if (j["kind"] != "anim") continue;
        const std::string state = j["state"];
        if (state == "Up" || state == "Down")
            moves.push_back(std::to_string(j["t"].get<double>()) + " " + j["path"].get<std::string>() + " " +
                            state);
    }
    ASSERT_EQ(moves.size(), 2u) << "one change only";
    // Each entry reads "time path state", so the text up to the first space is the time. Equal
    // times are written alike, which makes comparing the text enough.
    EXPECT_EQ(moves[0].substr(0, moves[0].find(' ')), moves[1].substr(0, moves[1].find(' ')));
    EXPECT_NE(moves[0].find("moon Up"), std::string::npos);
    EXPECT_NE(moves[1].find("sun Down"), std::string::npos);
}

}  // namespace
}  // namespace scenery_test
