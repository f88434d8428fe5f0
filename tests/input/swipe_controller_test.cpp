/*
 * Plays touches against objects with a box collider and checks which ones a controller reacts to.
 * Most tests drag a kinematic body at the world origin through SwipeController and count its
 * start, stop and fast-swipe events; the last one taps an object that HideOnClickController hides.
 * Touch points are given in world units and projected through the main camera, so a test can name
 * the place on the object it means.
 */
#include "input/swipe_controller.h"

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/hide_on_click_controller.h"
#include "input/touch_inspector.h"

#include "support/simulation.h"

namespace tapland::testing {
namespace {

class Swiping : public ::testing::Test {
protected:
    Swiping() {
        sim.make_object("Input").add_component<TouchInspector>();
        engine::SceneObject& o = sim.make_object("Brush", {0, 0, 0});
        o.add_component<engine::BoxCollider>();
        o.add_component<engine::Body2D>().set_type(engine::BodyType::Kinematic);
        swipe = &o.add_component<SwipeController>();
        starts = swipe->OnStartSwipe.add([this](TouchInfo&) { ++started; });
        stops = swipe->OnStopSwipe.add([this](TouchInfo&) { ++stopped; });
        fast = swipe->OnFastSwipe.add([this](float v) { fastest = v; });
        sim.advance_frames(1);
    }

    // Drops the depth that the projection returns, as touches take only x and y.
    engine::Vec2 Screen(engine::Vec3 world) {
        const engine::Vec3 s = sim.engine().main_camera()->world_to_screen(world);
        return {s.x, s.y};
    }
    engine::Vec3 Position() { return swipe->object().transform().position(); }

    Simulation sim;
    SwipeController* swipe = nullptr;
    int started = 0;
    int stopped = 0;
    float fastest = 0;
    // Declared last, so they are destroyed before the counters their callbacks write to and before
    // the simulation.
    engine::Subscription starts, stops, fast;
};

TEST_F(Swiping, ATapStartsAndStopsButNeverMovesTheBody) {
    // Slightly off the centre on purpose: if a tap dragged the body to the finger, its position
    // would no longer be zero.
    sim.tap(Screen({0.2f, 0.1f, 0}));
    sim.advance_frames(3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_FLOAT_EQ(Position().x, 0);
    EXPECT_FLOAT_EQ(Position().y, 0);
}

TEST_F(Swiping, ASwipeThatBeginsOnTheObjectDragsItToTheFinger) {
    sim.swipe(Screen({0, 0, 0}), Screen({3, 1, 0}), 0.3);
    sim.advance_frames(2);
    EXPECT_NEAR(Position().x, 3, 1e-3);
    EXPECT_NEAR(Position().y, 1, 1e-3);
    // Its 250 ms break allowance holds the end back.
    EXPECT_EQ(stopped, 0);
    // Together with the frames already run this passes 250 ms, so the held stop is delivered.
    sim.advance_ms(260);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(swipe->IsSwipe());
}

TEST_F(Swiping, ASwipeThatBeginsBesideItAndPassesOverDoesNotMoveIt) {
    // The path crosses the origin, but the touch begins three units to the left; where it begins
    // decides whether the object is dragged.
    sim.swipe(Screen({-3, 0, 0}), Screen({3, 0, 0}), 0.3);
    sim.advance_frames(2);
    EXPECT_FLOAT_EQ(Position().x, 0);
    EXPECT_EQ(started, 0);
}

TEST_F(Swiping, AFingerFarAheadOfTheObjectIsAFastSwipe) {
    sim.touch_down(0, Screen({0, 0, 0}));
    sim.touch_move(0, Screen({1, 0, 0}));
    // The finger is only about one unit ahead at this point, which is not reported.
    EXPECT_EQ(fastest, 0);
    // The object sits at 1; the finger jumps more than 20.2 units beyond it in one update.
    swipe->object().transform().set_position({-25, 0, 0});
    // The finger itself moves just one unit. From -25 to 2 the gap is 27, above 20.2, so it is the
    // distance to the object that counts.
    sim.touch_move(0, Screen({2, 0, 0}));
    EXPECT_GT(fastest, 20.2f);
    sim.touch_up(0, Screen({2, 0, 0}));
}

TEST(HideOnClick, ATapHidesTheObjectAndATouchEndingElsewhereDoesNot) {
    Simulation sim;
    engine::SceneObject& o = sim.make_object("Lid", {0, 0, 0});
    o.add_component<engine::BoxCollider>();
    o.add_component<HideOnClickController>();
    sim.advance_frames(1);
    const engine::Vec3 on = sim.engine().main_camera()->world_to_screen({0, 0, 0});
    sim.touch_down(0, {on.x, on.y});
    // Pressed on the lid but released 300 pixels to the right, so it is not a click.
    sim.touch_up(0, {on.x + 300, on.y});
    EXPECT_TRUE(o.active_self());
    sim.tap({on.x, on.y});
    EXPECT_FALSE(o.active_self());
}

}  // namespace
}  // namespace tapland::testing
