// The answering acts other animals start on the dog and the raccoon.

#include "creatures/animals/dog_controller.h"
#include "creatures/animals/racoon_controller.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

TEST_F(AnimalTest, DogIsSurprisedFor1500MsWithoutItsBusyGuard) {
    auto& dog = Animal<tapland::DogController>("Dog");
    sim.advance_frames(1);
    tapAt = sim.now_ms();
    // Called directly, as another animal would, so no tap sets the busy flag. The act is detached
    // because the test follows it through the timeline alone.
    dog.GetSurprised().detach();
    EXPECT_FALSE(dog.IsRunning);
    sim.advance_ms(2000);
    EXPECT_EQ(Timeline(), (Lines{"0 Dog Surprised", "1500 Dog Empty"}));
}

TEST_F(AnimalTest, RaccoonIsScaredFor500MsAndTheActEndsWithItsSound) {
    auto& racoon = Animal<tapland::RacoonController>("Racoon");
    racoon.ScaredSound = Clip("shriek", 1.2);
    sim.advance_frames(1);
    tapAt = sim.now_ms();
    // The task is kept to tell two ends apart: the animator rests at 500 ms, but the act is done
    // when the 1.2 s shriek ends at 1200 ms.
    engine::Task<> act = racoon.GetScared();
    sim.advance_ms(1180);
    EXPECT_FALSE(act.done());
    sim.advance_ms(20);
    EXPECT_TRUE(act.done());
    EXPECT_EQ(Timeline(), (Lines{"0 Racoon Scared", "0 sound shriek 1.0", "500 Racoon Empty"}));
}

}  // namespace
}  // namespace animals_test
