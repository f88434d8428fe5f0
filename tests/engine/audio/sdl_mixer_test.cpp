/*
 * Plays short generated WAV files through the mixer on SDL's dummy audio driver and checks which
 * voices run, end or are refused. Each test sets the driver's environment variable before it
 * builds and opens the mixer, since the choice has to stand when the device is opened. From then
 * on it works with voice ids: play hands one out or returns -1, and stop, update and is_playing
 * are checked against it. Logged warnings and errors are counted to show that failures are
 * reported.
 */
#include "engine/backend/sdl/sdl_mixer.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/log_recorder.h"
#include "engine/platform/temp_folder.h"

#include "sound_files.h"

namespace {

using namespace tapland::audio_testing;
using tapland::platform_testing::LogRecorder;
using tapland::platform_testing::TempFolder;

// Picks SDL's audio driver for one test and puts the previous choice back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // Copied into a string at once, because the pointer from getenv may no longer hold the old
        // value after setenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    // A variable that was unset is removed again, not left empty. Tests declare this object before
    // the mixer, so the mixer is destroyed while the chosen driver is still set.
    ~AudioDriver() {
        if (old_)
            ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

class SdlMixerTest : public ::testing::Test {
protected:
    SdlMixerTest() {
        log_.set_echo(std::nullopt);
        // 4800 samples at 48000 a second last 0.1 s, the same length the clip states on the next
        // line.
        folder_.write("hum.wav", as_string(wav(48000, 1, 16, 4800)));
        hum_ = {"Sounds/hum", (folder_ / "hum.wav").string(), 0.1, 48000, 1};
    }
    engine::Log log_;
    // Built on log_, so it must stay declared after it: members are constructed in this order.
    LogRecorder recorder_{log_};
    TempFolder folder_;
    engine::AudioClip hum_;
};

// Looping voices only: the dummy device plays in real time, so a one-shot's end is not ours to time.
TEST_F(SdlMixerTest, ABusySceneGrowsChannelsInsteadOfDroppingSounds) {
    AudioDriver driver("dummy");
    engine::SdlMixer mixer(log_);
    ASSERT_TRUE(mixer.open()) << (recorder_.entries().empty() ? "" : recorder_.entries()[0].message);
    // A set, so an id handed out twice would leave fewer than 40 entries.
    std::set<int> voices;
    for (int i = 0; i < 40; ++i) {
        int voice = mixer.play(hum_, 0.5f, true);
        ASSERT_GE(voice, 0) << "play " << i;
        voices.insert(voice);
    }
    EXPECT_EQ(voices.size(), 40u);
    for (int voice : voices) EXPECT_TRUE(mixer.is_playing(voice));
    int first = *voices.begin();
    mixer.stop(first);
    mixer.update();
    EXPECT_FALSE(mixer.is_playing(first));
    // The freed channel is reused under a new id; the old id stays finished.
    int again = mixer.play(hum_, 1, true);
    EXPECT_NE(again, first);
    EXPECT_FALSE(mixer.is_playing(first));
    EXPECT_TRUE(mixer.is_playing(again));
    mixer.set_paused(true);
    // A paused mixer still has to hand out a voice, not refuse the sound.
    EXPECT_GE(mixer.play(hum_, 1, true), 0);
    mixer.set_paused(false);
}

TEST_F(SdlMixerTest, AnUnloadableFileIsAWarningAndNoVoice) {
    AudioDriver driver("dummy");
    engine::SdlMixer mixer(log_);
    ASSERT_TRUE(mixer.open());
    // absent.wav is never written, so the device opens but loading the clip fails.
    engine::AudioClip broken{"Sounds/broken", (folder_ / "absent.wav").string(), 1, 48000, 1};
    EXPECT_EQ(mixer.play(broken, 1, false), -1);
    EXPECT_EQ(mixer.play(broken, 1, false), -1);
    EXPECT_EQ(recorder_.count(engine::LogLevel::Warning), 1);  // once per file, not per play
}

TEST_F(SdlMixerTest, ADeviceThatCannotOpenIsAnErrorAndPlaysNothing) {
    AudioDriver driver("no_such_driver");
    engine::SdlMixer mixer(log_);
    EXPECT_FALSE(mixer.open());
    EXPECT_EQ(recorder_.count(engine::LogLevel::Error), 1);
    // The open has failed, yet play, pause, update and is_playing must all stay callable and
    // report nothing playing.
    EXPECT_EQ(mixer.play(hum_, 1, true), -1);
    mixer.set_paused(true);
    mixer.update();
    EXPECT_FALSE(mixer.is_playing(0));
}

}  // namespace

TEST(SdlMixerForgetTest, AFileForgottenStopsItsVoicesAndIsReadAnewAtTheNextPlay) {
    AudioDriver driver("dummy");
    engine::Log log;
    log.set_echo(std::nullopt);
    TempFolder folder;
    folder.write("voice.wav", as_string(wav(48000, 1, 16, 4800)));
    const engine::AudioClip voice{"Voices/cow_english", (folder / "voice.wav").string(), 0.1, 48000, 1};
    engine::SdlMixer mixer(log);
    ASSERT_TRUE(mixer.open());
    const int first = mixer.play(voice, 1, true);
    ASSERT_GE(first, 0);
    mixer.forget_file("/no/such/file.wav");
    EXPECT_TRUE(mixer.is_playing(first)) << "another file changes nothing";
    // A new take is written over the file: what still plays the old one stops.
    folder.write("voice.wav", "not a sound any more");
    // Forgetting goes by the file's path, not by the clip's name.
    mixer.forget_file(voice.file);
    mixer.update();
    EXPECT_FALSE(mixer.is_playing(first));
    EXPECT_EQ(mixer.play(voice, 1, true), -1) << "read anew: the file is no sound now";
    folder.write("voice.wav", as_string(wav(48000, 1, 16, 2400)));
    // Needed again after the good file is written, so that the next play reads it and does not
    // rest on the failed read.
    mixer.forget_file(voice.file);
    EXPECT_GE(mixer.play(voice, 1, true), 0);
}
