/*
 * Runs the filling of missing spoken words, and their later replacement, against a real
 * AudioSystem with sound files generated into a temporary folder. A single test plays one session
 * in order: load a first folder, let English fill the gaps, bring in German files, then name a
 * folder that does not exist. Each step builds on the clips and the warning count left by the one
 * before, so the steps cannot be reordered.
 */
#include "app/words_on_demand.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_files.h"
#include "engine/base/log.h"
#include "engine/platform/log_recorder.h"
#include "engine/platform/temp_folder.h"
#include "engine/runtime/engine.h"

namespace {

using namespace tapland::audio_testing;
using tapland::platform_testing::LogRecorder;
using tapland::platform_testing::TempFolder;

class WordsOnDemandTest : public ::testing::Test {
protected:
    // The test provokes warnings on purpose, so the echo is off; the recorder still counts them.
    WordsOnDemandTest() { log_.set_echo(std::nullopt); }

    // Members are built in this order: audio_ takes engine_ and log_recorder_ takes log_, so each
    // must stay below what it uses.
    engine::Engine engine_;
    engine::AudioSystem audio_{engine_, engine_.content()};
    engine::Log log_;
    LogRecorder log_recorder_{log_};
    TempFolder folder_;
};

TEST_F(WordsOnDemandTest, EveryLanguageSpeaksEnglishUntilItsOwnWordsArrive) {
    // The first download: sounds, the English words, and one Polish word that came with it.
    folder_.write("first/Sounds/pop.wav", as_string(wav(8000, 1, 8, 800)));
    folder_.write("first/Talks/cat_english.ogg", as_string(ogg_vorbis(1, 22050, 22050)));
    folder_.write("first/Talks/polar_bear_english.wav", as_string(wav(8000, 1, 8, 4000)));
    folder_.write("first/Talks/cat_polish.ogg", as_string(ogg_vorbis(1, 22050, 11025)));
    audio_.load({folder_ / "first"}, log_);

    // Eight other languages for two words, less the Polish cat that is there.
    EXPECT_EQ(tapland::StandInMissingWords(audio_), 15);
    ASSERT_NE(audio_.find("Talks/cat_german"), nullptr);
    EXPECT_EQ(audio_.find("Talks/cat_german")->file, audio_.find("Talks/cat_english")->file);
    // This word has an underscore of its own, so a name cannot be split at its first one.
    EXPECT_EQ(audio_.find("Talks/polar_bear_arabic")->file, audio_.find("Talks/polar_bear_english")->file);
    EXPECT_DOUBLE_EQ(audio_.find("Talks/cat_polish")->length_seconds, 0.5) << "a real recording stays";
    EXPECT_EQ(audio_.find("Sounds/pop_polish"), nullptr) << "only words get stand-ins";
    EXPECT_EQ(tapland::StandInMissingWords(audio_), 0) << "a second call adds nothing";

    // The German words arrive: they replace their stand-ins in place; other languages keep English.
    const engine::AudioClip* cat_german = audio_.find("Talks/cat_german");
    folder_.write("talks/cat_german.ogg", as_string(ogg_vorbis(1, 22050, 44100)));
    folder_.write("talks/polar_bear_german.ogg", as_string(ogg_vorbis(1, 22050, 22050)));
    // Of the five files only two count: this name merely begins like the language, the next is in
    // another language, and the last has a fitting name but broken data.
    folder_.write("talks/cat_germanic.ogg", as_string(ogg_vorbis(1, 22050, 22050)));
    folder_.write("talks/cat_spanish.ogg", as_string(ogg_vorbis(1, 22050, 22050)));
    folder_.write("talks/dog_german.ogg", "OggS but cut short");
    EXPECT_EQ(tapland::AddArrivedWords(audio_, folder_ / "talks", "german", log_), 2);
    EXPECT_EQ(audio_.find("Talks/cat_german"), cat_german) << "a talker's clip pointer stays valid";
    EXPECT_EQ(cat_german->file, (folder_ / "talks/cat_german.ogg").string());
    EXPECT_DOUBLE_EQ(cat_german->length_seconds, 2.0);
    EXPECT_EQ(audio_.find("Talks/polar_bear_german")->file,
              (folder_ / "talks/polar_bear_german.ogg").string());
    EXPECT_EQ(audio_.find("Talks/cat_spanish")->file, audio_.find("Talks/cat_english")->file);
    EXPECT_EQ(audio_.find("Talks/cat_germanic"), nullptr);
    EXPECT_EQ(log_recorder_.count(engine::LogLevel::Warning), 1) << "the broken file is reported";

    // A folder that is not there yet (nothing arrived) is reported, and nothing changes.
    EXPECT_EQ(tapland::AddArrivedWords(audio_, folder_ / "absent", "italian", log_), 0);
    // The count runs on through the test: one for the broken file, one for the absent folder.
    EXPECT_EQ(log_recorder_.count(engine::LogLevel::Warning), 2);
}

}  // namespace
