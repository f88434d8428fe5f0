/*
 * Exercises AudioSource inside a simulated engine, with a recording mixer in place of real output.
 * Tests set up a source, play it, move simulated time forward and then read the mixer's records or
 * the "sound" trace lines. A source has one main voice, which play() restarts, and any number of
 * one-shot voices beside it. Volume, mute, stop and disabling act on both kinds.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_mixer.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        audio().add({"Sounds/pop", "/x/pop.wav", 0.5, 48000, 1});
        audio().add({"Music/tune", "/x/tune.ogg", 2.0, 44100, 2});
    }
    engine::AudioSystem& audio() { return sim_.engine().audio(); }
    engine::RecordingMixer& recorder() { return static_cast<engine::RecordingMixer&>(audio().mixer()); }
    // A source with a clip set, made on an inactive object so nothing plays before the test asks.
    engine::AudioSource& source(const char* clip, bool play_on_awake = false) {
        engine::SceneObject& o = sim_.make_object("Radio");
        o.set_active(false);
        auto& s = o.add_component<engine::AudioSource>();
        s.set_clip(clip);
        s.set_play_on_awake(play_on_awake);
        // Activation is what sets off play on awake, so the clip and the flag must be in place by
        // now.
        o.set_active(true);
        return s;
    }

    Simulation sim_{{.fps = 100}};  // 10 ms frames
};

TEST_F(AudioSourceTest, PlayRecordsASoundLineAndLastsTheClipLength) {
    auto& s = source("Sounds/pop");
    s.set_volume(0.3f);
    sim_.advance_frames(3);
    s.play();
    auto lines = sim_.trace_of("sound");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["clip"], "Sounds/pop");
    // 0.3f widened to double is about 0.30000001, so this exact comparison needs the trace to hold
    // a rounded value.
    EXPECT_EQ(lines[0]["volume"], 0.3);
    EXPECT_EQ(lines[0]["source"], s.object().path());
    EXPECT_DOUBLE_EQ(s.clip_length_seconds(), 0.5);

    // The clip lasts 0.5 s, which is 50 frames of 10 ms: still playing after 49, over after one
    // more.
    sim_.advance_frames(49);
    EXPECT_TRUE(s.is_playing());
    sim_.advance_frames(1);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceAndLoopKeepsIt) {
    auto& s = source("Music/tune");
    s.set_loop(true);
    s.play();
    int first = recorder().plays().back().voice;
    sim_.advance_ms(1000);
    s.play();
    // The second play() must end the first voice. Otherwise a looping one would go on with nothing
    // left to stop it.
    EXPECT_FALSE(recorder().is_playing(first));
    EXPECT_TRUE(recorder().plays().back().loop);
    // Thirty times the 2 s clip length, so only looping can keep it playing.
    sim_.advance_ms(60'000);
    EXPECT_TRUE(s.is_playing());
    s.stop();
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheScaledVolumeAndStopWithTheSource) {
    auto& s = source("Music/tune");
    s.set_volume(0.5f);
    s.play();
    s.play_one_shot("Sounds/pop", 0.5f);
    // Without a scale the one-shot plays at the source's own volume, 0.5. The one above is scaled
    // to 0.5 * 0.5 = 0.25.
    s.play_one_shot(*audio().find("Sounds/pop"));
    ASSERT_EQ(recorder().plays().size(), 3u);
    EXPECT_EQ(recorder().playing_count(), 3);
    EXPECT_FLOAT_EQ(recorder().plays()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(recorder().plays()[2].volume, 0.5f);
    EXPECT_FALSE(recorder().plays()[1].loop);
    s.stop();
    EXPECT_EQ(recorder().playing_count(), 0);
}

TEST_F(AudioSourceTest, MuteKeepsPlayingSilently) {
    auto& s = source("Music/tune");
    s.set_volume(0.8f);
    s.set_mute(true);
    // Muted voices are still started, at volume 0, so that unmuting can bring them back part-way
    // through.
    s.play();
    s.play_one_shot("Sounds/pop", 0.5f);
    int main_voice = recorder().plays()[0].voice;
    int shot = recorder().plays()[1].voice;
    EXPECT_EQ(sim_.trace_of("sound")[0]["volume"], 0.0);
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(recorder().volume(main_voice), 0.0f);
    s.set_mute(false);
    EXPECT_FLOAT_EQ(recorder().volume(main_voice), 0.8f);
    // The shot kept its own scale while muted: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(recorder().volume(shot), 0.4f);
    s.set_volume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(recorder().volume(main_voice), 1.0f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsEveryVoice) {
    auto& a = source("Music/tune");
    a.play();
    a.play_one_shot("Sounds/pop");
    a.set_enabled(false);
    EXPECT_EQ(recorder().playing_count(), 0);

    // A disabled source starts nothing, so no voice escapes the stop.
    a.play();
    a.play_one_shot("Sounds/pop");
    // The same two plays as before the source was disabled.
    EXPECT_EQ(recorder().plays().size(), 2u);

    auto& b = source("Music/tune");
    b.play();
    b.play_one_shot("Sounds/pop");
    sim_.engine().destroy(b.object());
    // The voices are checked after a frame has run, not straight after destroy().
    sim_.advance_frames(1);
    EXPECT_EQ(recorder().playing_count(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    source("Sounds/pop", true);
    source("Sounds/pop", false);
    // No frame has run, so the sound started during activation itself, and only for the source
    // with the flag set.
    ASSERT_EQ(recorder().plays().size(), 1u);
    EXPECT_EQ(recorder().plays()[0].clip, "Sounds/pop");
}

TEST_F(AudioSourceTest, MissingClipsAreSkippedSilently) {
    auto& s = source("Sounds/absent");
    s.play();
    s.play_one_shot("Sounds/also_absent");
    source("", true);
    EXPECT_TRUE(recorder().plays().empty());
    EXPECT_TRUE(sim_.trace_of("sound").empty());
    // A missing clip leaves no log entry here, as no catalogue has been loaded in this test.
    EXPECT_TRUE(sim_.log().empty());
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(s.clip_length_seconds(), 0);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsSoundsUntilResumed) {
    auto& s = source("Sounds/pop");
    s.play();
    sim_.advance_ms(200);
    audio().set_paused(true);
    sim_.advance_ms(5000);
    EXPECT_TRUE(s.is_playing());
    audio().set_paused(false);
    // 200 ms before the pause and 290 ms after it make 490 of the clip's 500 ms. The 5000 ms in
    // between do not count, and the last 10 ms finish it.
    sim_.advance_ms(290);
    EXPECT_TRUE(s.is_playing());
    sim_.advance_ms(10);
    EXPECT_FALSE(s.is_playing());
}

}  // namespace
