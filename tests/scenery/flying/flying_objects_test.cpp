/*
 * Tests the launcher that answers taps on an area of the scene by sending copies of templates into
 * flight, and the controllers that steer those copies. The fixture registers sounds and templates,
 * builds a launch area with a sky behind it and a cloud beside it, and runs one frame before a
 * test begins. Tests then tap at world points, let simulated time pass, and check the launched
 * names, the sound timeline or the velocities. The rocket and bee heading tests skip the launcher
 * and drive their controllers directly.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"

#include "scenery/flying/bee_controller.h"
#include "scenery/flying/flying_objects_dispatcher.h"
#include "scenery/flying/rocket_controller.h"
#include "scenery/props_fixture.h"

#include "kit/responders/random_movement.h"

namespace props_test {
namespace {

using Names = std::vector<std::string>;

// A body that floats: no gravity, so only the launch velocity moves it.
nlohmann::json Floating() { return {{"gravityScale", 0}}; }

class FlyingObjectsTest : public PropsTest {
protected:
    FlyingObjectsTest() {
        Clip("whoosh", 0.4);
        Clip("burner", 0.6);
        Clip("flutter", 0.5);
        Clip("buzz", 0.3);
        Template("Balloon", {{"Body2D", Floating()},
                             {"FlyingObjectController", {{"Sound", "burner"}}},
                             {"BaloonWithBasketController", {{"Strength", 1.5}}}});
        Template("Kite", {{"Body2D", Floating()},
                          {"FlyingObjectController", {{"Sound", "flutter"}}},
                          {"KiteController", nlohmann::json::object()}});
        // Equal minimum and maximum velocities leave nothing to chance, so a test can compare the
        // bee's speed before and after a tap.
        Template("Bee",
                 {{"FlyingObjectController", {{"Sound", "buzz"}}},
                  {"RandomMovement",
                   {{"VelocityXMin", 1}, {"VelocityXMax", 1}, {"VelocityYMin", 0.5}, {"VelocityYMax", 0.5}}},
                  {"BeeController", nlohmann::json::object()}});
        // The launch area fills the upper half of the view; the sky behind it is listed as part of it.
        engine::SceneObject& area = sim.make_object("LaunchArea", {0, 2.5f, 0});
        // Centred at y 2.5 and 5 high, the area covers y 0 to 5, while the sky covers y -5 to 5. A
        // tap at (0, 2) therefore hits both, and one at (0, -2) hits just the sky.
        area.add_component<engine::BoxCollider>().set_size({16, 5});
        sim.make_object("Sky", {0, 0, 0}).add_component<engine::BoxCollider>().set_size({18, 10});
        sim.make_object("Cloud", {-6, 3, 0}).add_component<engine::BoxCollider>().set_size({2, 1});
        launcher = &area.add_component<tapland::FlyingObjectsDispatcher>();
        launcher->SoundOnTouch = {"whoosh"};
        launcher->FlyingObjects = {{"Balloon"}, {"Kite"}, {"Bee"}};
        launcher->IncludedClickAreas = {engine::Ref<engine::SceneObject>(*engine().find("Sky"))};
        sim.advance_frames(1);
    }

    // A screen point for a world point: 72 px per unit around (640, 360).
    static engine::Vec2 Screen(float x, float y) { return {640 + 72 * x, 360 + 72 * y}; }

    // Keeps the time of the first tap alone, since tapAt is negative until then. Later taps do not
    // move that origin.
    void TapAt(float x, float y) {
        sim.tap(Screen(x, y));
        if (tapAt < 0) tapAt = sim.now_ms();
    }

    Names Launched() const {
        Names names;
        // An entry may be an empty reference, so it is tested before its name is read.
        for (const auto& copy : launcher->Instantiated())
            if (copy) names.push_back(copy->name());
        return names;
    }

    tapland::FlyingObjectsDispatcher* launcher = nullptr;
};

TEST_F(FlyingObjectsTest, TapsLaunchTheRingInOrderEachWithTheAreaSoundAndItsOwnSound) {
    TapAt(0, 2);
    sim.advance_ms(1000);
    TapAt(3, 3);
    sim.advance_ms(1000);
    TapAt(-3, 1);
    sim.advance_ms(1000);
    // The launcher steps its index before it picks: starting from 0 in the list Balloon, Kite,
    // Bee, the first tap takes entry 1, the kite, and the third wraps round to the balloon. The
    // number in a name counts launches, not list positions.
    EXPECT_EQ(Launched(), (Names{"Kite0", "Bee1", "Balloon2"}));
    // The object's own sound follows the area's by one 20 ms frame. A tap itself takes 40 ms, so
    // with the 1000 ms waits the launches fall at 0, 1040 and 2080.
    EXPECT_EQ(Timeline(), (Lines{"0 sound whoosh 1.0", "20 sound flutter 1.0", "1040 sound whoosh 1.0",
                                 "1060 sound buzz 1.0", "2080 sound whoosh 1.0", "2100 sound burner 1.0"}));
    // At the top level, from where the finger touched.
    const engine::SceneObject& kite = *engine().find("Kite0");
    EXPECT_EQ(kite.parent(), nullptr);
    EXPECT_NEAR(kite.transform().position().x, 0, 0.3);
}

TEST_F(FlyingObjectsTest, OnlyTheAreaAndItsListedCompanionsMayBeUnderTheFinger) {
    StartTimeline();
    TapAt(-6, 3);  // on the cloud
    // Both ends of this swipe lie inside the area, so it is the movement that keeps it from
    // launching anything.
    sim.swipe(Screen(0, 2), Screen(4, 2), 0.3);
    sim.advance_ms(500);
    EXPECT_EQ(Launched(), Names{});
    EXPECT_EQ(Timeline(), Lines{});
    TapAt(0, -2);  // on the sky only, outside the area
    sim.advance_ms(500);
    EXPECT_EQ(Launched(), Names{});
    launcher->IncludedClickAreas.clear();
    TapAt(0, 2);  // the sky is no longer part of the area
    sim.advance_ms(500);
    EXPECT_EQ(Launched(), Names{});
}

TEST_F(FlyingObjectsTest, ATappedWandererSoundsAndSpeedsUpATappedBalloonOnlySounds) {
    launcher->currentIndex = 1;  // the bee comes next
    TapAt(0, 2);
    sim.advance_ms(200);
    auto* bee = engine().find("Bee0")->get_component<tapland::RandomMovement>();
    ASSERT_NE(bee, nullptr);
    // Taken as a magnitude because a wandering bee may turn round, which changes the sign but not
    // the speed.
    const float speed = std::abs(bee->Movement().x);
    // The bee still covers the launch point; that tap hits the bee too, so nothing is launched.
    sim.tap_object("Bee0");
    const long tapped = sim.now_ms() - tapAt;
    // The new speed need not show in the frame of the tap, so this waits for the first change, for
    // at most 40 frames.
    for (int i = 0; i < 40 && std::abs(bee->Movement().x) == speed; ++i) sim.advance_frames(1);
    EXPECT_FLOAT_EQ(std::abs(bee->Movement().x), 3 * speed);
    EXPECT_EQ(Launched(), Names{"Bee0"});
    const Lines lines = Timeline();
    EXPECT_EQ(lines.back(), std::to_string(tapped) + " sound buzz 1.0");
}

TEST_F(FlyingObjectsTest, BalloonsRiseAtTheirStrengthWithASmallDriftAndKitesDriftRight) {
    for (int i = 0; i < 6; ++i) {
        launcher->currentIndex = 2;  // the balloon comes next
        // The taps land at x -7, -4.5 and so on up to 5.5, in rows at y 1 and 4. Both rows miss
        // the cloud, which covers x -7 to -5 and y 2.5 to 3.5 and would swallow a tap.
        TapAt(-7 + 2.5f * static_cast<float>(i), 1);
        launcher->currentIndex = 0;
        TapAt(-7 + 2.5f * static_cast<float>(i), 4);
        sim.advance_ms(100);
    }
    for (const std::string& name : Launched()) {
        const engine::Vec2 v = engine().find(name)->get_component<engine::Body2D>()->velocity();
        if (name.rfind("Balloon", 0) == 0) {
            // The upward speed is the Strength of 1.5 given in the template. It stays exact
            // because the body has no gravity.
            EXPECT_FLOAT_EQ(v.y, 1.5f) << name;
            EXPECT_TRUE(v.x >= -0.19f - 1e-6f && v.x <= 0.2f + 1e-6f) << name << " " << v.x;
        } else {
            EXPECT_FLOAT_EQ(v.y, 0.2f) << name;
            EXPECT_TRUE(v.x >= 0.01f - 1e-6f && v.x <= 0.2f + 1e-6f) << name << " " << v.x;
        }
    }
    // Six rounds of two taps: a smaller count means that a tap was swallowed and the loop above
    // checked fewer objects.
    EXPECT_EQ(Launched().size(), 12u);
}

TEST_F(FlyingObjectsTest, ARocketWithoutRandomDirectionSwingsUpToTheRight) {
    auto& rocket = sim.make_object("Rocket", {0, 3, 0}).add_component<tapland::RocketController>();
    rocket.RandomDirection = false;
    sim.advance_frames(1);
    EXPECT_EQ(rocket.Centre(), (engine::Vec3{30, 0, 0}));
    sim.advance_frames(50);
    // The first frame already turned: 51 frames of 20 ms at -10 degrees per second about (30, 0).
    const double a = -10.2 * 3.14159265358979 / 180.0;
    // Turns the starting offset from the centre, (-30, 3), by the angle and adds the centre back.
    // At -10.2 degrees this gives about (1.0, 8.3), up and to the right of the start at (0, 3).
    const double x = 30 + std::cos(a) * -30 - std::sin(a) * 3;
    const double y = std::sin(a) * -30 + std::cos(a) * 3;
    EXPECT_NEAR(rocket.transform().position().x, x, 1e-3);
    EXPECT_NEAR(rocket.transform().position().y, y, 1e-3);
    EXPECT_GT(y, 3);
    // The rocket turns with its path: -10.2 degrees reads as 349.8 in the range 0 to 360.
    EXPECT_NEAR(rocket.transform().euler_degrees().z, 349.8, 1e-2);
}

TEST_F(FlyingObjectsTest, ABeeIsMirroredWhileItsHeadingPointsLeft) {
    struct Case {
        float angle;
        bool mirrored;
    };
    engine::SceneObject& bee = sim.make_object("Bee");
    auto& picture = bee.transform().object().create_child("Body").add_component<engine::SpriteRenderer>();
    bee.add_component<tapland::BeeController>();
    sim.advance_frames(1);
    // The mirrored range includes 90 and excludes 270, so both borders are tried. Turned that far,
    // an unmirrored picture would be upside down.
    for (const Case c : {Case{180, true}, Case{90, true}, Case{269.5f, true}, Case{270, false},
                         Case{0, false}, Case{89, false}}) {
        bee.transform().set_euler_degrees({0, 0, c.angle});
        // The controller reads the new angle in its own update, so the flip shows after a frame
        // has run.
        sim.advance_frames(1);
        EXPECT_EQ(picture.flip_y(), c.mirrored) << c.angle;
    }
}

}  // namespace
}  // namespace props_test
