/*
 * Checks the two touch responders, one that only plays a clip and one that also runs an animation
 * for as long as the clip lasts. The constructor builds a bell and a drum and runs one frame so
 * that both are ready for touches. Each test then taps or swipes and compares the timeline, whose
 * times count from tapAt.
 */
#include "creatures/animals/animal_fixture.h"

#include "kit/responders/play_sound_and_anim_on_touch.h"
#include "kit/responders/play_sound_on_touch.h"

namespace animals_test {
namespace {

class SoundRespondersTest : public AnimalTest {
protected:
    SoundRespondersTest() {
        Animal<tapland::PlaySoundOnTouch>("Bell").Sound = Clip("ding", 0.5);
        // Three units to the side, so the drum's unit box does not overlap the bell's and a tap
        // reaches only one of them.
        auto& drum = Animal<tapland::PlaySoundAndAnimOnTouch>("Drum", {3, 0, 0});
        drum.Sound = Clip("boom", 0.5);
        drum.AnimationName = "Fast";
        sim.advance_frames(1);
    }
};

TEST_F(SoundRespondersTest, EveryTapPlaysTheClipAgainWithoutAGuard) {
    Tap("Bell");
    sim.advance_ms(100);
    sim.tap_object("Bell");
    sim.advance_ms(1000);
    EXPECT_EQ(Timeline(), (Lines{"0 sound ding 1.0", "140 sound ding 1.0"}));
}

TEST_F(SoundRespondersTest, ASwipeFromTheObjectPlaysNothingButATapThatSlipsOffItDoes) {
    tapAt = sim.now_ms();
    sim.swipe({640, 360}, {640, 200}, 0.3);
    sim.advance_ms(500);
    EXPECT_EQ(Timeline(), Lines{});

    // Down inside the unit box (36 px either side of x 640), up 15 px further, outside it: still a tap.
    sim.touch_down(0, {640 + 30, 360});
    sim.touch_up(0, {640 + 45, 360});
    tapAt = sim.now_ms();
    sim.advance_ms(500);
    EXPECT_EQ(Timeline(), (Lines{"0 sound ding 1.0"}));
}

TEST_F(SoundRespondersTest, AnimationRunsWhileTheClipPlaysAndATapDuringItRestartsBoth) {
    // The second tap takes 40 ms after the 160 ms wait and lands at 200. With clips of 500 ms the
    // two ends fall at 500 and 700.
    Tap("Drum");
    sim.advance_ms(160);
    sim.tap_object("Drum");
    sim.advance_ms(1000);
    // The first clip's end already rests the drum although the second one still sounds.
    EXPECT_EQ(Timeline(), (Lines{"0 Drum Fast", "0 sound boom 1.0", "200 Drum Fast", "200 sound boom 1.0",
                                 "500 Drum Empty", "700 Drum Empty"}));
}

TEST_F(SoundRespondersTest, ADisabledResponderIgnoresTaps) {
    engine().find("Bell")->get_component<tapland::PlaySoundOnTouch>()->set_enabled(false);
    Tap("Bell");
    sim.advance_ms(600);
    EXPECT_EQ(Timeline(), Lines{});
}

}  // namespace
}  // namespace animals_test
