/*
 * Checks a reaction that alternates between taps: one puts the ostrich's head down and freezes it
 * there, the next brings it up again. The fixture gives the three sounds different lengths and
 * keeps the animator, because the freeze shows in its enabled flag and not in the timeline. Taps
 * that come while a reaction runs are dropped.
 */
#include "creatures/animals/ostrich_controller.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

class OstrichTest : public AnimalTest {
protected:
    OstrichTest() : ostrich(Animal<tapland::OstrichController>("Ostrich")) {
        ostrich.OnClickSound = Clip("flap", 0.5);
        ostrich.PopSound = Clip("pop", 1.5);
        ostrich.ShowingUpSound = Clip("up", 0.4);
        animator = ostrich.object().get_component<engine::Animator>();
        sim.advance_frames(1);
    }

    tapland::OstrichController& ostrich;
    engine::Animator* animator = nullptr;
};

TEST_F(OstrichTest, FirstTapPutsTheHeadDownAndFreezesTheSecondBringsItUp) {
    Tap("Ostrich");
    sim.advance_ms(2980);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(ostrich.IsRunning);
    // The pop starts at 1500 ms and lasts 1.5 s, so the freeze comes at 3000 ms.
    sim.advance_ms(20);
    EXPECT_FALSE(animator->enabled()) << "frozen head down once the pop has played out";
    EXPECT_FALSE(ostrich.IsRunning);
    EXPECT_EQ(animator->current_state(), "HeadDown");

    sim.advance_ms(1000);
    Tap("Ostrich");  // lifts at 4040 ms
    // The animator has to be on again, or HeadUp could not play.
    EXPECT_TRUE(animator->enabled());
    sim.advance_ms(1000);
    Tap("Ostrich");  // lifts at 5080 ms: head down again
    // Reaches 8080 ms, exactly when the second pop, begun at 6580 ms, has played out.
    sim.advance_ms(3000);
    EXPECT_EQ(Timeline(),
              (Lines{"0 Ostrich Wings", "0 sound flap 1.0", "1000 Ostrich HeadDown", "1500 sound pop 1.0",
                     "4040 Ostrich HeadUp", "4040 sound up 1.0", "5040 Ostrich Empty", "5080 Ostrich Wings",
                     "5080 sound flap 1.0", "6080 Ostrich HeadDown", "6580 sound pop 1.0"}));
    EXPECT_FALSE(animator->enabled());
}

TEST_F(OstrichTest, TapsDuringAReactionAreIgnored) {
    Tap("Ostrich");
    sim.advance_ms(1200);
    // Lifts at 1240 ms, before the end at 3000 ms. The empty rest of the timeline shows that the
    // tap is not saved for later either.
    Tap("Ostrich");
    sim.advance_ms(3000);
    EXPECT_EQ(Timeline(),
              (Lines{"0 Ostrich Wings", "0 sound flap 1.0", "1000 Ostrich HeadDown", "1500 sound pop 1.0"}));
}

}  // namespace
}  // namespace animals_test
