/*
 * Checks that an overlapping object can take a tap meant for the egg. The fixture lays a penguin
 * collider over part of the egg, and the tests tap by screen point, inside or outside the overlap.
 * A tap that is taken leaves an empty timeline; otherwise the base reaction plays.
 */
#include "creatures/animals/egg_controller.h"

#include "engine/physics/box_collider.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

// The egg at the origin; the penguin covers its right quarter (world x 0.25 to 0.5).
class EggTest : public AnimalTest {
protected:
    EggTest() : egg(Animal<tapland::EggController>("Egg")) {
        egg.OnClickSound = Clip("crack", 0.5);
        sim.make_object("pinguin", {0.75f, 0, 0}).add_component<engine::BoxCollider>();
        sim.advance_frames(1);
    }

    tapland::EggController& egg;
};

TEST_F(EggTest, PenguinOverTheTouchedPointTakesTheTap) {
    // World x 0.4 at 72 pixels a unit is pixel 640 + 28.8 = 668.8, inside the overlap.
    sim.tap({640 + 0.4f * 72, 360});
    tapAt = sim.now_ms();
    sim.advance_ms(1000);
    EXPECT_EQ(Timeline(), Lines{});
    EXPECT_FALSE(egg.IsRunning);
}

TEST_F(EggTest, TapElsewhereOnTheEggPlaysTheBaseReaction) {
    sim.tap({640 - 0.2f * 72, 360});
    tapAt = sim.now_ms();
    sim.advance_ms(1000);
    EXPECT_EQ(Timeline(), (Lines{"0 Egg Main", "0 sound crack 1.0", "500 Egg Empty"}));
}

TEST_F(EggTest, OnlyAnObjectNamedPinguinTakesTheTap) {
    // The collider still covers the touched point; just the name differs.
    engine().find("pinguin")->set_name("penguin");
    sim.tap({640 + 0.4f * 72, 360});
    tapAt = sim.now_ms();
    sim.advance_ms(1000);
    EXPECT_EQ(Timeline(), (Lines{"0 Egg Main", "0 sound crack 1.0", "500 Egg Empty"}));
}

}  // namespace
}  // namespace animals_test
