/*
 * Checks the squirrel's act: leaves and a rustle first, then its call, with the busy flag held
 * until the longer sound is over.
 */
#include "creatures/animals/squirrel_controler.h"

#include "engine/graphics/particle_system.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

TEST_F(AnimalTest, SquirrelRustlesLeavesThenCallsAndWaitsForBothSounds) {
    auto& squirrel = Animal<tapland::SquirrelControler>("Squirrel");
    auto& leafs = sim.make_object("Leafs").add_component<engine::ParticleSystem>();
    leafs.stop();  // it started when added
    squirrel.LeafsParticle = &leafs;
    // Much longer than the animation, to part the two ends: the animator rests at 6100 ms, but the
    // rustle begun at 200 ms keeps the squirrel busy until 8200 ms.
    squirrel.TrashSounds = Clip("rustle", 8.0);
    squirrel.OnClickSound = Clip("chirp", 1.0);
    sim.advance_frames(1);

    Tap("Squirrel");
    sim.advance_ms(200);
    EXPECT_TRUE(leafs.is_emitting());
    // The leaves stop at 3200 ms, the moment the chirp starts.
    sim.advance_ms(3000);
    EXPECT_FALSE(leafs.is_emitting());
    sim.advance_ms(4980);
    EXPECT_TRUE(squirrel.IsRunning) << "the rustle plays until 8200 ms";
    sim.advance_ms(20);
    EXPECT_FALSE(squirrel.IsRunning);
    EXPECT_EQ(Timeline(), (Lines{"0 Squirrel Main", "200 sound rustle 0.3", "3200 sound chirp 1.0",
                                 "6100 Squirrel Empty"}));
}

}  // namespace
}  // namespace animals_test
