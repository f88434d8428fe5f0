// Background animals: a tap on the bare background puts food down; an animal comes along a curve, eats
// and leaves; taps that hit anything else bring nothing.

#include <gtest/gtest.h>

#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "input/touch_inspector.h"
#include "scenery/walkers/background_objects_controller.h"
#include "scenery/walkers/background_objects_farm_controller.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

// Touches a background area and follows the animals and food this brings, for two controllers. The
// farm fixture has one area and checks the walk, the meal, the sound and which touches count; the
// second fixture stacks two areas and has animals that eat in passing. Tests count live objects by
// name to see who has come or gone, and search the simulation's trace for animation states and
// sounds. Animals stay under way between taps, so the waits matter.
class BackgroundWalkers : public ::testing::Test {
protected:
    BackgroundWalkers() : sim(SimulationOptions{.fps = 50, .load_content = true}) {
        engine::SceneObject& yard = sim.make_object("Yard", {0, -2, 0});
        yard.add_component<engine::BoxCollider>().set_size({30, 3});
        auto& walkers = yard.add_component<tapland::BackgroundObjectsFarmController>();
        walkers.Entities = {{"Walkers/Goose"}};
        walkers.OnClickEntity = {"Walkers/Corn"};
        walkers.OnClickSound = {"Sounds/munch"};
        walkers.MinY = -2.5f;
        walkers.MaxY = -1.5f;
        // Stands inside the yard, whose box reaches 15 units to each side, so a tap on the cow
        // hits both objects.
        engine::SceneObject& cow = sim.make_object("cow", {4, -2, 0});
        cow.add_component<engine::CircleCollider>().set_radius(1);
        sim.advance_frames(1);
    }
    // Compares whole names: the animal made from "Walkers/Goose" is called "Goose".
    int Count(std::string_view name) {
        int n = 0;
        sim.engine().for_each_object([&](engine::SceneObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
    // Counts over the whole trace, so the totals keep growing through a test.
    int Sounds(std::string_view clip) {
        int n = 0;
        for (const auto& line : sim.trace_of("sound")) n += line.value("clip", "") == clip ? 1 : 0;
        return n;
    }
    Simulation sim;
};

TEST_F(BackgroundWalkers, AnAnimalComesToTheFoodEatsForTwoSecondsAndLeavesRight) {
    sim.tap(sim.screen_point_of("Yard"));
    EXPECT_EQ(Count("Corn"), 1);
    ASSERT_EQ(Count("Goose"), 1);
    engine::SceneObject* goose = sim.engine().find("Goose");
    EXPECT_LT(goose->transform().position().x, -9.0f) << "it starts beyond the left edge";
    // Arrival comes after about 3.6 s (9 / 2.5) and the meal lasts until about 5.6 s, so 4.5 s
    // falls within it, and the next check at 7 s comes after it.
    sim.advance_ms(4500);  // about 9 units at 2.5 a second
    EXPECT_EQ(Count("Corn"), 1) << "still eating";
    bool ate = false;
    for (const auto& line : sim.trace_of("anim")) ate = ate || line.value("state", "") == "eat";
    EXPECT_TRUE(ate);
    sim.advance_ms(2500);
    EXPECT_EQ(Count("Corn"), 0) << "eaten";
    sim.advance_ms(8000);
    EXPECT_EQ(Count("Goose"), 0) << "gone beyond the right edge";
}

// The ball's invisible walls stand on the farm's yard: a tap through one still brings an animal.
TEST_F(BackgroundWalkers, ATapThroughAnIncludedWallStillBringsAnAnimal) {
    engine::SceneObject& wall = sim.make_object("WallLeft", {-4, -2, 0});
    wall.add_component<engine::BoxCollider>().set_size({1, 3});
    sim.advance_frames(1);
    // The wall is not in the list yet. The same tap is repeated once it is, so the list makes the
    // difference.
    sim.tap(sim.screen_point_of("WallLeft"));
    EXPECT_EQ(Count("Goose"), 0) << "a wall not named stops the tap";
    sim.engine().find("Yard")->get_component<tapland::BackgroundObjectsFarmController>()->IncludedClickAreas =
        {engine::Ref<engine::SceneObject>(wall)};
    sim.advance_ms(500);
    sim.tap(sim.screen_point_of("WallLeft"));
    EXPECT_EQ(Count("Goose"), 1);
}

// Food put down at the view's very edge: the animal eats there with its whole picture in view.
TEST_F(BackgroundWalkers, FoodAtTheViewsEdgeIsEatenInView) {
    const engine::Bounds2 view = sim.engine().main_camera()->world_view();
    // The edge is known in world units but tap() takes a screen position; staying 0.1 units inside
    // keeps the touch in view.
    const engine::Vec3 edge = sim.engine().main_camera()->world_to_screen({view.min.x + 0.1f, -2, 0});
    sim.tap({edge.x, edge.y});
    ASSERT_EQ(Count("Goose"), 1);
    engine::SceneObject* goose = sim.engine().find("Goose");
    ASSERT_NE(goose, nullptr);
    int eating = 0;
    // Five seconds at 50 frames a second, stepped one by one, so that even a single eating frame
    // outside the view is caught.
    for (int frame = 0; frame < 5 * 50; ++frame) {
        sim.advance_frames(1);
        if (goose->get_component<engine::Animator>()->current_state() != "eat") continue;
        ++eating;
        const engine::Bounds2 b = goose->get_component_in_children<engine::SpriteRenderer>()->world_bounds();
        ASSERT_GE(b.min.x, view.min.x - 0.01f) << "eats half out of view";
    }
    // Without this the test would also pass if the goose never ate, since the bounds are checked
    // in the "eat" state alone. More than 50 frames is over a second of eating.
    EXPECT_GT(eating, 50);
}

// A finger that comes down on something else (the sun, swiped down) and lifts over the yard is no tap
// on the yard; a swipe along the yard still is.
TEST_F(BackgroundWalkers, AFingerThatCameDownElsewhereBringsNothingWhereItLifts) {
    const engine::Vec2 yard = sim.screen_point_of("Yard");
    sim.swipe(sim.screen_point_of("cow"), yard, 0.3);
    EXPECT_EQ(Count("Goose"), 0);
    sim.advance_ms(500);
    sim.swipe(yard, {yard.x + 60, yard.y}, 0.2);
    EXPECT_EQ(Count("Goose"), 1);
}

TEST_F(BackgroundWalkers, ATapThatAlsoHitsAnotherObjectBringsNothing) {
    sim.tap(sim.screen_point_of("cow"));
    EXPECT_EQ(Count("Corn"), 0);
    EXPECT_EQ(Count("Goose"), 0);
}

TEST_F(BackgroundWalkers, TwoTapsWithinFourSecondsBringTwoAnimalsButOneSound) {
    sim.tap(sim.screen_point_of("Yard"));
    sim.advance_ms(1000);
    sim.tap(sim.screen_point_of("Yard"));
    EXPECT_EQ(Count("Goose"), 2);
    EXPECT_EQ(Sounds("Sounds/munch"), 1);
    // The third tap comes about 4.5 s after the first sound, beyond the four seconds, but about
    // 3.5 s after the silent tap. A second munch therefore shows that a silent tap does not
    // restart the wait.
    sim.advance_ms(3500);
    sim.tap(sim.screen_point_of("Yard"));
    EXPECT_EQ(Sounds("Sounds/munch"), 2);
}

// Water and glade are boxes of the same size in the same place, so a tap on the bare background
// hits two objects. A third one under the finger, such as the rock or a passing animal, makes the
// tap bring nothing.
class SeaKindWalkers : public ::testing::Test {
protected:
    SeaKindWalkers() : sim(SimulationOptions{.fps = 50, .load_content = true}) {
        sim.make_object("Inspector").add_component<tapland::TouchInspector>();
        engine::SceneObject& water = sim.make_object("Water", {0, -2, 0});
        water.add_component<engine::BoxCollider>().set_size({30, 3});
        engine::SceneObject& glade = sim.make_object("Glade", {0, -2, 0});
        glade.add_component<engine::BoxCollider>().set_size({30, 3});
        auto& walkers = glade.add_component<tapland::BackgroundObjectsController>();
        // The goose is listed fourth to show that it is left out of the choice.
        walkers.Entities = {{"Walkers/Seal"}, {"Walkers/Tiger"}, {"Walkers/Rhino"}, {"Walkers/Goose"}};
        walkers.OnClickEntity = {"Walkers/Fish"};
        engine::SceneObject& rock = sim.make_object("rock", {5, -2, 0});
        rock.add_component<engine::CircleCollider>().set_radius(1);
        sim.advance_frames(1);
    }
    int Count(std::string_view name) {
        int n = 0;
        sim.engine().for_each_object([&](engine::SceneObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
    Simulation sim;
};

TEST_F(SeaKindWalkers, ATapOnTheBareBackgroundBringsOneOfTheFirstThreeThatEatsAsItPassesAndSwimsOff) {
    for (int tap = 0; tap < 12; ++tap) {
        // x runs from 200 to 860 in steps of 60, so that the taps do not all fall on one spot.
        sim.tap({200.0f + 60.0f * static_cast<float>(tap), 240});
        sim.advance_ms(300);
    }
    // A tap that lands on an animal already under way hits three objects and brings nothing.
    const int brought = Count("Seal") + Count("Tiger") + Count("Rhino");
    // Up to four of the twelve taps may be lost to animals in the way, which is why the later
    // checks compare with brought and not with a fixed number.
    EXPECT_GE(brought, 8);
    EXPECT_EQ(Count("Goose"), 0) << "only the first three animals ever come";
    EXPECT_LE(Count("Fish"), brought) << "one piece of food for each, eaten as it passes";
    sim.advance_ms(20000);
    EXPECT_EQ(Count("Fish"), 0) << "eaten on the way";
    EXPECT_EQ(Count("Seal") + Count("Tiger") + Count("Rhino"), 0) << "gone off the right edge";
    int eats = 0;
    int swims = 0;
    // The trace outlives the objects, so the states can still be counted after the animals have
    // gone.
    for (const auto& line : sim.trace_of("anim")) {
        eats += line.value("state", "") == "eat" ? 1 : 0;
        swims += line.value("state", "") == "swim" ? 1 : 0;
    }
    EXPECT_EQ(eats, brought) << "eating from nine tenths of the way, once each";
    EXPECT_EQ(swims, brought);
}

TEST_F(SeaKindWalkers, ATapThatHitsAThirdObjectBringsNothing) {
    // The touch lands on the water, the glade and the rock at once.
    sim.tap(sim.screen_point_of("rock"));
    EXPECT_EQ(Count("Fish"), 0);
}

}  // namespace
