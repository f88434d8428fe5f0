/*
 * Checks the clip catalogue and the global controls of AudioSystem. Loading walks several root
 * folders, names each sound by its path below the root and warns about what it has to skip. The
 * volume and pause tests go through the system and read the effect from the recording mixer behind
 * it. The system under test is the fixture's own, separate from the one inside the engine.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_mixer.h"
#include "engine/base/log.h"
#include "engine/platform/log_recorder.h"
#include "engine/platform/temp_folder.h"
#include "engine/runtime/engine.h"

#include "sound_files.h"

namespace {

using namespace tapland::audio_testing;
using tapland::platform_testing::LogRecorder;
using tapland::platform_testing::TempFolder;

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() { log_.set_echo(std::nullopt); }

    engine::RecordingMixer& recorder() { return static_cast<engine::RecordingMixer&>(audio_.mixer()); }

    // Declared ahead of audio_, which is constructed from it. The log likewise comes before its
    // recorder.
    engine::Engine engine_;
    engine::AudioSystem audio_{engine_, engine_.content()};
    engine::Log log_;
    LogRecorder log_recorder_{log_};
    TempFolder folder_;
};

TEST_F(AudioSystemTest, LoadNamesClipsByRelativePathWithoutExtension) {
    // 12000 frames at 48000 Hz last 0.25 s. The file of the same name under "b" lasts a full
    // second, so the length tells which one was kept.
    folder_.write("a/Sounds/pop.wav", as_string(wav(48000, 1, 16, 12000)));
    folder_.write("a/Talks/cat_polish.ogg", as_string(ogg_vorbis(1, 22050, 22050)));
    // The upper-case extension must be recognised, and both folder levels become part of the name.
    folder_.write("a/Deep/er/Tone.WAV", as_string(wav(8000, 1, 8, 8000)));
    // Not a sound by its extension, so it is passed over without a warning, unlike the broken .wav
    // below.
    folder_.write("a/Sounds/readme.txt", "not a sound");
    folder_.write("a/Sounds/broken.wav", "RIFF");
    // Two files in one folder that differ only in extension give the same name. The .ogg is kept,
    // as its 8000 Hz shows.
    folder_.write("a/Sounds/twin.ogg", as_string(ogg_vorbis(1, 8000, 8000)));
    folder_.write("a/Sounds/twin.wav", as_string(wav(16000, 1, 8, 4000)));
    folder_.write("b/Sounds/pop.wav", as_string(wav(48000, 1, 16, 48000)));
    folder_.write("b/Sounds/extra.wav", as_string(wav(48000, 1, 16, 4800)));

    audio_.load({folder_ / "a", folder_ / "b", folder_ / "absent"}, log_);

    EXPECT_EQ(audio_.names(), (std::vector<std::string>{"Deep/er/Tone", "Sounds/extra", "Sounds/pop",
                                                        "Sounds/twin", "Talks/cat_polish"}));
    const engine::AudioClip* pop = audio_.find("Sounds/pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_DOUBLE_EQ(pop->length_seconds, 0.25);  // the first root's file wins
    EXPECT_EQ(pop->file, (folder_ / "a/Sounds/pop.wav").string());
    EXPECT_DOUBLE_EQ(audio_.find("Talks/cat_polish")->length_seconds, 1.0);
    EXPECT_EQ(audio_.find("Sounds/twin")->sample_rate, 8000);
    EXPECT_EQ(audio_.find("Sounds/broken"), nullptr);
    EXPECT_EQ(audio_.find("Sounds/pop.wav"), nullptr);
    // broken file, the twin, the second pop and the missing folder
    EXPECT_EQ(log_recorder_.count(engine::LogLevel::Warning), 4);
}

TEST_F(AudioSystemTest, AddReplacesAClipInPlace) {
    audio_.add({"Sounds/pop", "/x/pop.wav", 1, 48000, 1});
    const engine::AudioClip* before = audio_.find("Sounds/pop");
    audio_.add({"Sounds/pop", "/y/pop.ogg", 2, 44100, 2});
    // A pointer obtained earlier must stay valid and see the new data, so replacing may not move
    // the clip.
    EXPECT_EQ(audio_.find("Sounds/pop"), before);
    EXPECT_DOUBLE_EQ(before->length_seconds, 2);
}

TEST_F(AudioSystemTest, MasterVolumeScalesPlayingAndLaterVoices) {
    engine::AudioClip clip{"Sounds/hum", "/x/hum.wav", 1, 48000, 1};
    int early = audio_.play(clip, 0.5f, true);
    audio_.set_master_volume(0.5f);
    int late = audio_.play(clip, 0.8f, true);
    // The mixer gets the product of both volumes: 0.5 * 0.5 = 0.25 for the early voice and 0.8 *
    // 0.5 = 0.4 for the late one.
    EXPECT_FLOAT_EQ(recorder().volume(early), 0.25f);
    EXPECT_FLOAT_EQ(recorder().volume(late), 0.4f);
    audio_.set_volume(early, 1.0f);
    EXPECT_FLOAT_EQ(recorder().volume(early), 0.5f);
    audio_.set_master_volume(1.0f);
    // Back to the full 0.8, which needs the voice's own volume to be remembered apart from the
    // master volume.
    EXPECT_FLOAT_EQ(recorder().volume(late), 0.8f);
}

TEST_F(AudioSystemTest, PauseReachesTheMixerIncludingOneInstalledLater) {
    audio_.set_paused(true);
    EXPECT_TRUE(audio_.paused());
    EXPECT_TRUE(recorder().paused());
    // The new mixer has to be told about a pause that began before it was installed.
    audio_.set_mixer(std::make_unique<engine::RecordingMixer>(engine_.clock()));
    EXPECT_TRUE(recorder().paused());
    audio_.set_paused(false);
    EXPECT_FALSE(recorder().paused());
}

TEST_F(AudioSystemTest, RegainingFocusKeepsTheGamesPause) {
    audio_.set_suspended(true);
    EXPECT_TRUE(recorder().paused());
    audio_.set_paused(true);
    // Suspension and the game's pause are separate states, and the mixer stays paused while either
    // is set. Ending the suspension therefore changes nothing until the pause ends too.
    audio_.set_suspended(false);
    EXPECT_TRUE(recorder().paused());
    audio_.set_paused(false);
    EXPECT_FALSE(recorder().paused());
}

}  // namespace
