/*
 * Checks the mixer that plays nothing but keeps a record of each play and works out from the clock
 * which voices would still sound. Time moves only when a test calls advance(), and the mixer needs
 * no update call of its own. Voices are addressed by the number play() returns.
 */
#include "engine/audio/recording_mixer.h"

#include <gtest/gtest.h>

namespace {

using engine::millis;

class RecordingMixerTest : public ::testing::Test {
protected:
    void advance(engine::Micros delta) { clock_.begin_frame(delta); }

    // Must be declared before the mixer, which is constructed from it.
    engine::Clock clock_;
    engine::RecordingMixer mixer_{clock_};
    engine::AudioClip pop_{"Sounds/pop", "/x/pop.wav", 0.5, 48000, 1};
};

TEST_F(RecordingMixerTest, RecordsEveryPlayWithItsTime) {
    advance(millis(100));
    int a = mixer_.play(pop_, 0.25f, false);
    advance(millis(50));
    int b = mixer_.play(pop_, 1.0f, true);
    ASSERT_EQ(mixer_.plays().size(), 2u);
    EXPECT_NE(a, b);
    const engine::PlayRecord& first = mixer_.plays()[0];
    EXPECT_EQ(first.clip, "Sounds/pop");
    EXPECT_FLOAT_EQ(first.volume, 0.25f);
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(first.time, millis(100));
    EXPECT_EQ(first.voice, a);
    EXPECT_TRUE(mixer_.plays()[1].loop);
    EXPECT_EQ(mixer_.plays()[1].time, millis(150));
}

TEST_F(RecordingMixerTest, AVoiceEndsExactlyWhenItsClipLengthHasPassed) {
    int voice = mixer_.play(pop_, 1, false);
    int looped = mixer_.play(pop_, 1, true);
    // One microsecond short of the clip's 0.5 s, so the next step lands exactly on the end.
    advance(millis(500) - 1);
    EXPECT_TRUE(mixer_.is_playing(voice));
    advance(1);
    EXPECT_FALSE(mixer_.is_playing(voice));
    // A voice that is no longer playing reports -1, which cannot be confused with a silent voice
    // at 0.
    EXPECT_EQ(mixer_.volume(voice), -1);
    advance(millis(10'000));
    EXPECT_TRUE(mixer_.is_playing(looped));
    EXPECT_EQ(mixer_.playing_count(), 1);
}

TEST_F(RecordingMixerTest, StopAndVolumeReachOnlyTheirVoice) {
    int a = mixer_.play(pop_, 1, true);
    int b = mixer_.play(pop_, 1, true);
    mixer_.set_volume(b, 0.5f);
    mixer_.stop(a);
    mixer_.stop(a);      // twice is harmless
    mixer_.stop(12345);  // so is a voice that never was
    EXPECT_FALSE(mixer_.is_playing(a));
    EXPECT_TRUE(mixer_.is_playing(b));
    EXPECT_FLOAT_EQ(mixer_.volume(b), 0.5f);
}

TEST_F(RecordingMixerTest, PausedTimeDoesNotCount) {
    int voice = mixer_.play(pop_, 1, false);
    advance(millis(200));
    mixer_.set_paused(true);
    mixer_.set_paused(true);  // pausing twice must not lose the first pause's start
    int during = mixer_.play(pop_, 1, false);
    advance(millis(10'000));
    EXPECT_TRUE(mixer_.is_playing(voice));
    EXPECT_TRUE(mixer_.is_playing(during));
    mixer_.set_paused(false);
    // 200 ms had passed before the pause, so 300 ms remain for the first voice, and the 10 s spent
    // paused add nothing.
    advance(millis(300) - 1);
    EXPECT_TRUE(mixer_.is_playing(voice));
    advance(1);
    EXPECT_FALSE(mixer_.is_playing(voice));
    // The one started while paused began its half second at the resume.
    advance(millis(200) - 1);
    EXPECT_TRUE(mixer_.is_playing(during));
    advance(1);
    EXPECT_FALSE(mixer_.is_playing(during));
}

}  // namespace
