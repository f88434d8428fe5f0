/*
 * Runs the big deer's timed reaction on a simulated clock: state change, delayed call, hearts,
 * rest. The fixture gives the deer a child path FX_HeartParticle/Hearts and lets one frame pass
 * before a test taps. The tests then advance the clock to just before and just after a change, and
 * compare a timeline whose times count from the first tap.
 */
#include "creatures/animals/deer_big_controller.h"

#include "engine/graphics/particle_system.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

class DeerBigTest : public AnimalTest {
protected:
    DeerBigTest() : deer(Animal<tapland::DeerBigController>("Deer")) {
        engine::SceneObject& fx = deer.object().create_child("FX_HeartParticle");
        hearts = &fx.create_child("Hearts").add_component<engine::ParticleSystem>();
        hearts->stop();  // it started when added
        deer.OnClickSound = Clip("bell", 1.0);
        deer.OnClickSoundVolume = 0.7f;
        sim.advance_frames(1);
    }

    tapland::DeerBigController& deer;
    engine::ParticleSystem* hearts = nullptr;
};

TEST_F(DeerBigTest, CallsAfter900MsShowsHeartsAndRestsAfter3000Ms) {
    Tap("Deer");
    // Stops 20 ms short of 1100 ms, the 900 ms to the call plus the 200 ms to the hearts.
    sim.advance_ms(1080);
    EXPECT_FALSE(hearts->is_emitting());
    sim.advance_ms(20);
    EXPECT_TRUE(hearts->is_emitting()) << "hearts 200 ms after the call";
    sim.advance_ms(1880);
    EXPECT_TRUE(hearts->is_emitting()) << "until the 3000 ms timer ends, the sound having ended at 1900";
    sim.advance_ms(20);
    EXPECT_FALSE(hearts->is_emitting());
    EXPECT_EQ(Timeline(), (Lines{"0 Deer Main", "900 sound bell 0.7", "3000 Deer Empty"}));
}

TEST_F(DeerBigTest, OverlappingReactionsShareTheHeartsAndTheFirstEndStopsThem) {
    Tap("Deer");
    sim.advance_ms(1000);
    Tap("Deer");  // at 1040 ms
    // Now 3040 ms. The second reaction runs until 1040 + 3000 = 4040 ms, but the hearts are
    // already off.
    sim.advance_ms(2000);
    EXPECT_FALSE(hearts->is_emitting()) << "the first reaction ended at 3000 ms";
    sim.advance_ms(1500);
    EXPECT_EQ(Timeline(), (Lines{"0 Deer Main", "900 sound bell 0.7", "1040 Deer Main", "1940 sound bell 0.7",
                                 "3000 Deer Empty", "4040 Deer Empty"}));
}

TEST_F(DeerBigTest, WithoutItsHeartsTheReactionStillPlays) {
    // Leaves FX_HeartParticle without its child; `hearts` must not be used after this.
    engine().destroy_now(hearts->object());
    sim.advance_frames(1);
    Tap("Deer");
    sim.advance_ms(3500);
    EXPECT_EQ(Timeline(), (Lines{"0 Deer Main", "900 sound bell 0.7", "3000 Deer Empty"}));
}

}  // namespace
}  // namespace animals_test
