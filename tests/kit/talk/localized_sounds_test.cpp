/*
 * Checks how a word's base name becomes the name of a recording and how that recording is looked
 * up. The name is built from the global folder, the word and a suffix for the current language, as
 * in "Talks/cat_polish". The language and folder are static settings read at the time of the call,
 * so one word object follows a later change of language.
 */
#include "kit/talk/localized_sounds.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"

#include "core/global_settings.h"

#include "support/simulation.h"

namespace tapland::testing {
namespace {

struct PathCase {
    // An empty value means that no language is set, which gives the English suffix.
    std::optional<LanguageEnum> language;
    const char* folder;
    const char* path;
    const char* suffix;
};

TEST(LocalizedSoundsTest, PathFollowsTheLanguageAndGoesToTheLog) {
    Simulation sim;
    const PathCase cases[] = {
        {std::nullopt, "Talks", "Talks/cat_english", "english"},
        {LanguageEnum::Polish, "Talks", "Talks/cat_polish", "polish"},
        {LanguageEnum::Brazilian, "Talks", "Talks/cat_brazilian", "brazilian"},
        {LanguageEnum::Italian, "Words", "Words/cat_italian", "italian"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        GlobalSettings::CurrentLanguage = c.language;
        GlobalSettings::TalkResourcePath = c.folder;
        LocalizedSounds word;
        word.AudioFileName = "cat";
        EXPECT_EQ(word.Path(), c.path);
        // Nothing was added to the audio system, so the lookup yields null, yet the path is still
        // expected in the log.
        EXPECT_EQ(word.Get(), nullptr);  // no such recording
        EXPECT_EQ(word.LocalizationSufix(), c.suffix);
        // The four paths differ, so a log line from an earlier case cannot satisfy this check.
        EXPECT_TRUE(sim.log_contains(c.path));
    }
}

TEST(LocalizedSoundsTest, GetFindsTheRecordingOfTheCurrentLanguage) {
    Simulation sim;
    // The lookup goes by this name, without a file extension; the file path beside it plays no
    // part in the test.
    sim.engine().audio().add({"Talks/cow_german", "/x/cow_german.ogg", 0.6, 22050, 1});
    sim.engine().audio().add({"Talks/cow_english", "/x/cow_english.ogg", 0.5, 22050, 1});
    LocalizedSounds word;
    word.AudioFileName = "cow";
    GlobalSettings::CurrentLanguage = LanguageEnum::German;
    const engine::AudioClip* german = word.Get();
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->name, "Talks/cow_german");
    GlobalSettings::CurrentLanguage = LanguageEnum::Hindi;
    // An English recording exists, but a chosen language without its own recording does not fall
    // back to it.
    EXPECT_EQ(word.Get(), nullptr);
}

}  // namespace
}  // namespace tapland::testing
