// The walking animals on the virtual clock: what they play and how they move, and how they turn at
// their edge markers.

#include <cmath>

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"

#include "creatures/animals/animal_fixture.h"
#include "creatures/walkers/hedgehog_controller.h"
#include "creatures/walkers/kangaroo_cotroller.h"
#include "creatures/walkers/pinguin_controller.h"
#include "creatures/walkers/turtle_controller.h"

namespace animals_test {
namespace {

// Runs every walker on one shared controller and builds them all through Walker, so the tests
// differ only in component type, clips and markers. VelocityX and Facing read the result off the
// body and the transform, not from the walker's own fields.
class WalkingAnimalTest : public AnimalTest {
protected:
    WalkingAnimalTest() { AddController("Walker", {"Empty", "Main", "Talk", "WeakUp", "Walk"}); }

    // A walker as the scenes hold it: a trigger body that feels no gravity, with a picture.
    template <class T>
    T& Walker(const std::string& name, engine::Vec3 at = {}) {
        engine::SceneObject& object = sim.make_object(name, at);
        object.add_component<engine::SpriteRenderer>();
        auto& body = object.add_component<engine::Body2D>();
        // With gravity on, the body would sink away from the markers, which stand at y 0, during
        // the longer walks.
        body.set_gravity_scale(0);
        body.set_fixed_rotation(true);
        object.add_component<engine::BoxCollider>().set_is_trigger(true);
        object.add_component<engine::Animator>().set_controller({"Walker"});
        // The walker goes on last, so the body, collider, picture and animator it works with are
        // already on the object.
        T& walker = object.add_component<T>();
        sim.advance_frames(1);
        return walker;
    }

    // A solid marker the walker runs into.
    void Edge(const std::string& name, float x) {
        // The marker has no body and stays put. Both it and the walker have width, so they touch
        // before the walker's own x reaches the marker's x.
        engine::SceneObject& edge = sim.make_object(name, {x, 0, 0});
        edge.add_component<engine::BoxCollider>().set_size({0.3f, 2});
    }

    static float VelocityX(const engine::Component& c) {
        // The body is used without a null check, so this only works on objects that have one, as
        // those from Walker do.
        return c.object().get_component<engine::Body2D>()->velocity().x;
    }
    // 1 while the picture faces as drawn, -1 while it is turned half round about the vertical axis.
    static float Facing(const engine::Component& c) {
        // Turns the unit x vector by the local rotation and keeps its x: no turn gives 1, half a
        // turn gives -1. A picture mirrored with flip_x does not show here, which is why the
        // hedgehog test reads flip_x instead.
        return c.transform().local_rotation().rotate({1, 0, 0}).x;
    }
};

TEST_F(WalkingAnimalTest, PenguinWalksThenTalksInPlaceThenWalksOn) {
    auto& penguin = Walker<tapland::PinguinController>("P");
    // The clip lengths set how long each reaction lasts: the 1.0 walk runs from 0 to 1000, the 0.6
    // talk from 1740 to 2340.
    penguin.OnClickSound = Clip("steps", 1.0);
    penguin.OnClickSound2 = Clip("talk", 0.6);
    Tap("P");
    sim.advance_ms(200);
    EXPECT_FLOAT_EQ(VelocityX(penguin), -1);
    sim.advance_ms(1000);
    EXPECT_FLOAT_EQ(VelocityX(penguin), 0);
    const float afterWalk = penguin.transform().position().x;
    // One unit a second to the left for one second gives -1. The tolerance equals 50 ms of
    // walking, for starts and stops that fall on whole frames.
    EXPECT_NEAR(afterWalk, -1.0f, 0.05f);
    sim.advance_ms(500);
    Tap("P");
    sim.advance_ms(1000);
    EXPECT_FLOAT_EQ(penguin.transform().position().x, afterWalk) << "it talks where it stands";
    sim.advance_ms(500);
    Tap("P");
    // The third tap walks again, so walking and talking take turns. The wait outlasts the walk's
    // end at 4280.
    sim.advance_ms(2000);
    EXPECT_EQ(Timeline(),
              // The taps lift at 0, 1740 and 3280 ms: each tap takes frames of its own.
              (Lines{"0 P Main", "0 sound steps 1.0", "1000 P Empty", "1740 P Talk", "1740 sound talk 1.0",
                     "2340 P Empty", "3280 P Main", "3280 sound steps 1.0", "4280 P Empty"}));
    // The talk in place counts as a reaction just like the two walks.
    EXPECT_EQ(penguin.Reactions(), 3);
}

TEST_F(WalkingAnimalTest, PenguinTurnsBackAtItsEdgeWithoutTurningRound) {
    Edge("pinguinBoxColiderLeft", -1.2f);
    auto& penguin = Walker<tapland::PinguinController>("P");
    penguin.OnClickSound = Clip("steps", 2.0);
    Tap("P");
    // At one unit a second the marker at -1.2 is met before 1200 ms, and the clip ends at 2000, so
    // this reading falls between the two.
    sim.advance_ms(1500);
    EXPECT_FLOAT_EQ(penguin.Speed, 1);
    EXPECT_FLOAT_EQ(VelocityX(penguin), 1) << "walks on to the right for the rest of the clip";
    // The penguin walks back still facing as drawn; only the direction of travel changes.
    EXPECT_NEAR(Facing(penguin), 1, 1e-4);
    sim.advance_ms(1000);
    EXPECT_FLOAT_EQ(VelocityX(penguin), 0);
}

TEST_F(WalkingAnimalTest, TurtleWakesUpForASecondThenWalksAndTurnsRoundAtItsRightEdge) {
    Edge("turtleBoxColiderRight", 1.1f);
    auto& turtle = Walker<tapland::TurtleController>("T");
    // The clip starts with the walk, after the wake-up second, so the reaction ends at 1000 + 4000
    // = 5000 ms and not at 4000.
    turtle.OnClickSound = Clip("plod", 4.0);
    Tap("T");
    sim.advance_ms(500);
    EXPECT_FLOAT_EQ(VelocityX(turtle), 0) << "still waking up";
    sim.advance_ms(1000);
    EXPECT_FLOAT_EQ(VelocityX(turtle), 0.3f);
    EXPECT_NEAR(Facing(turtle), 1, 1e-4);
    sim.advance_ms(2000);  // 0.3 units a second reaches the marker within two seconds
    EXPECT_FLOAT_EQ(VelocityX(turtle), -0.3f);
    EXPECT_NEAR(Facing(turtle), -1, 1e-4);
    sim.advance_ms(2000);
    const Lines timeline = Timeline();
    // Stops the test here if entries are missing, since the lines below index the first four.
    ASSERT_GE(timeline.size(), 4u);
    EXPECT_EQ(timeline[0], "0 T WeakUp");
    EXPECT_EQ(timeline[1], "1000 T Walk");
    EXPECT_EQ(timeline[2], "1000 sound plod 1.0");
    EXPECT_EQ(timeline[3], "5000 T Empty");
    EXPECT_FLOAT_EQ(VelocityX(turtle), 0) << "turning round at the marker does not count as meeting it again";
    EXPECT_NEAR(Facing(turtle), -1, 1e-4);
}

TEST_F(WalkingAnimalTest, HedgehogWalksDuringTheBaseReactionAndMirrorsOnlyAtItsOwnEdges) {
    // This marker stands on the way to the real one. By 900 ms the walker is about 0.9 units out
    // and has already met it, so an unchanged velocity shows that the name decides.
    Edge("somethingElse", -0.8f);
    Edge("hedgehogColiderLeft", -2.0f);
    auto& hedgehog = Walker<tapland::HedgehogController>("H");
    hedgehog.OnClickSound = Clip("huff", 0.5);
    // The reaction lasts these 3000 ms although the clip is only half a second long.
    hedgehog.AnimationLengthInMs = 3000;
    auto* picture = hedgehog.object().get_component<engine::SpriteRenderer>();
    Tap("H");
    sim.advance_ms(900);
    EXPECT_FLOAT_EQ(VelocityX(hedgehog), -1) << "another object's name changes nothing";
    EXPECT_FALSE(picture->flip_x());
    // Now 1900 ms in, past the contact with the marker at -2.0 and before the end at 3000.
    sim.advance_ms(1000);
    EXPECT_FLOAT_EQ(VelocityX(hedgehog), 1);
    EXPECT_TRUE(picture->flip_x());
    sim.advance_ms(1500);
    EXPECT_FLOAT_EQ(VelocityX(hedgehog), 0);
    EXPECT_EQ(Timeline(), (Lines{"0 H Main", "0 sound huff 1.0", "3000 H Empty"}));
}

TEST_F(WalkingAnimalTest, KangarooHopsThreeBeatsAwayAndThreeBack) {
    struct Case {
        double clip;
        long each_way_ms;
    };
    // Both cases fit three beats each way, with a beat of at least a second: the 0.4 clip gives 3
    // x 1000, the 1.5 clip 3 x 1500.
    for (const Case c : {Case{0.4, 3000}, Case{1.5, 4500}}) {
        SCOPED_TRACE(c.clip);
        auto& kangaroo = Walker<tapland::KangarooCotroller>("K");
        kangaroo.OnClickSound = Clip("hop", c.clip);
        // Each pass expects its timeline to begin at 0, so times must count from this pass's tap
        // and not from the previous one.
        tapAt = -1;
        Tap("K");
        // The readings straddle the turn and the end by 100 ms. For 3000 each way they fall at
        // 2900, 3100 and 6100.
        sim.advance_ms(c.each_way_ms - 100);
        EXPECT_FLOAT_EQ(VelocityX(kangaroo), -1);
        EXPECT_NEAR(Facing(kangaroo), 1, 1e-4);
        sim.advance_ms(200);
        EXPECT_FLOAT_EQ(VelocityX(kangaroo), 1);
        EXPECT_NEAR(Facing(kangaroo), -1, 1e-4);
        sim.advance_ms(c.each_way_ms);
        EXPECT_FLOAT_EQ(VelocityX(kangaroo), 0);
        EXPECT_NEAR(Facing(kangaroo), 1, 1e-4);
        EXPECT_NEAR(kangaroo.transform().position().x, 0, 0.1f) << "ends near where it began";
        const Lines timeline = Timeline();
        ASSERT_FALSE(timeline.empty());
        EXPECT_EQ(timeline.front(), "0 K Main");
        EXPECT_EQ(timeline.back(), std::to_string(2 * c.each_way_ms) + " K Empty");
        // The way back ran at 1, so the sign has to be restored by the end, or the next walk would
        // set off to the right.
        EXPECT_FLOAT_EQ(kangaroo.Speed, -1) << "every walk starts the same way";
        // Removed at once, so the next pass's tap on "K" finds only its own kangaroo.
        engine().destroy_now(kangaroo.object());
    }
}

TEST_F(WalkingAnimalTest, ATapDuringAWalkIsIgnored) {
    auto& hedgehog = Walker<tapland::HedgehogController>("H");
    hedgehog.OnClickSound = Clip("huff", 2.0);
    Tap("H");
    sim.advance_ms(500);
    // Sent 500 ms into a two-second walk, and straight to the simulation: the expected times still
    // count from the first tap.
    sim.tap_object("H");
    sim.advance_ms(3000);
    // A restart would add a second Main and sound, and a tap kept for later would show after 2000,
    // which the long wait leaves room for.
    EXPECT_EQ(Timeline(), (Lines{"0 H Main", "0 sound huff 1.0", "2000 H Empty"}));
}

}  // namespace
}  // namespace animals_test
