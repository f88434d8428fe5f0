// The grown-ups' recordings on disk: kept for the owner only, read at the next start, spoken instead
// of the generated word in their language only, and a damaged one falls back to the generated word.

#include "kit/talk/voice_recordings.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime/engine.h"

#include "core/global_settings.h"
#include "core/language_enum.h"

#include "support/simulation.h"

#include "kit/talk/localized_sounds.h"
#include "kit/talk/voice_processing.h"
#include "voice_sounds.h"

namespace {

using tapland::VoiceRecordings;

// The fixture registers generated words as clips and leaves making the store to Start, so that a
// test can first put files into the folder and see what the store makes of them when it is built.
class VoiceRecordingsTest : public ::testing::Test {
protected:
    VoiceRecordingsTest() {
        for (const char* name : {"Talks/cow_english", "Talks/cow_polish", "Talks/pig_english"})
            sim.engine().audio().add({name, "/generated/" + std::string(name) + ".wav", 0.8, 22050, 1});
    }

    // A store over the folder, as a start of the game makes it, and in use by the talkers.
    VoiceRecordings& Start() {
        // The fixture drops its hold on the former store here, and Use then swaps the one the
        // talkers ask. Treat a reference from an earlier Start as dead after this, and fetch the
        // new one from the return value.
        store = std::make_shared<VoiceRecordings>(Folder(), sim.engine().audio(), sim.engine().log());
        VoiceRecordings::Use(store);
        return *store;
    }
    std::filesystem::path Folder() const { return temp.path() / "voices"; }
    // What a bubble of the word says in the language.
    std::string Spoken(const std::string& word, LanguageEnum language) {
        // The language is a global and stays set after the call. The talker below is made anew on
        // each call, so no clip found for an earlier language or store can be carried over into
        // the answer.
        GlobalSettings::CurrentLanguage = language;
        tapland::LocalizedSounds talks;
        talks.AudioFileName = word;
        const engine::AudioClip* clip = talks.Get();
        return clip ? clip->name : "(none)";
    }
    bool Warned(const std::string& text) const {
        // The search covers the log since the simulation was made, and only entries of Warning
        // level count, so a file mentioned at another level still reads as not warned about.
        for (const engine::LogEntry& e : sim.log())
            if (e.level == engine::LogLevel::Warning && e.message.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the store goes first, then the simulation, and
    // the folder they read from goes last. The folder takes the running test's name.
    voice_test::TempFolder temp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    tapland::testing::Simulation sim;
    std::shared_ptr<VoiceRecordings> store;
};

TEST_F(VoiceRecordingsTest, ARecordingSpeaksInItsLanguageOnlyAndOutlivesARestart) {
    VoiceRecordings& first = Start();
    // Half a second at 16000 samples a second gives 8000 samples of voice, with no stretch of room
    // before or after it.
    ASSERT_TRUE(first.Save("cow", "english", voice_test::Word(0, 0.5, 0)));
    EXPECT_EQ(Spoken("cow", LanguageEnum::English), "Voices/cow_english");
    EXPECT_EQ(Spoken("cow", LanguageEnum::Polish), "Talks/cow_polish") << "another language keeps its word";
    EXPECT_EQ(Spoken("pig", LanguageEnum::English), "Talks/pig_english") << "another word keeps its word";

    // Only the owner may read a family's voices.
    struct stat file {
    }, folder{};
    ASSERT_EQ(::stat((Folder() / "cow_english.wav").c_str(), &file), 0);
    // The mask strips the file type bits that stat puts in the same field, leaving the
    // permissions: 0600 is read and write for the owner and nothing for group or others.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(Folder().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().filename(), "cow_english.wav") << "no temporary file is left";

    // The next start reads it in.
    VoiceRecordings::Use(nullptr);
    // With no store in use the generated word speaks again although the recording is still on
    // disk. This proves that the answer after the second Start comes from that store.
    EXPECT_EQ(Spoken("cow", LanguageEnum::English), "Talks/cow_english");
    VoiceRecordings& second = Start();
    EXPECT_TRUE(second.Has("cow", "english"));
    EXPECT_EQ(second.Count(), 1);
    EXPECT_EQ(Spoken("cow", LanguageEnum::English), "Voices/cow_english");
    const engine::AudioClip* clip = sim.engine().audio().find("Voices/cow_english");
    ASSERT_NE(clip, nullptr);
    // The length survives the trip through the file: 8000 samples at 16000 a second are 0.5 s
    // again.
    EXPECT_NEAR(clip->length_seconds, 0.5, 1e-3);
    EXPECT_EQ(clip->file, (Folder() / "cow_english.wav").string());
}

TEST_F(VoiceRecordingsTest, DeletingBringsTheGeneratedWordBack) {
    VoiceRecordings& recordings = Start();
    ASSERT_TRUE(recordings.Save("cow", "english", voice_test::Word(0, 0.5, 0)));
    ASSERT_TRUE(recordings.Save("cow", "polish", voice_test::Word(0, 0.4, 0)));
    ASSERT_TRUE(recordings.Save("pig", "english", voice_test::Word(0, 0.3, 0)));
    EXPECT_TRUE(recordings.Remove("cow", "english"));
    EXPECT_EQ(Spoken("cow", LanguageEnum::English), "Talks/cow_english");
    EXPECT_EQ(Spoken("cow", LanguageEnum::Polish), "Voices/cow_polish");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "cow_english.wav"));

    int writes = 0;
    // Set only after the single Remove above, so the count covers RemoveAll alone. The callback
    // refers to a local variable, so this store must not write after the test body has ended.
    recordings.AfterWrite = [&writes] { ++writes; };
    // Three recordings were saved and one was removed, which leaves two for this call to report.
    EXPECT_EQ(recordings.RemoveAll(), 2);
    EXPECT_EQ(writes, 1) << "one save of the stored folder for the lot";
    EXPECT_EQ(recordings.Count(), 0);
    EXPECT_EQ(Spoken("pig", LanguageEnum::English), "Talks/pig_english");
    // is_empty throws for a path that does not exist, so this line also shows that the folder
    // itself stays when its recordings go.
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
    Start();
    EXPECT_EQ(Spoken("cow", LanguageEnum::Polish), "Talks/cow_polish") << "gone after a restart too";
}

TEST_F(VoiceRecordingsTest, ADamagedRecordingIsLoggedAndTheGeneratedWordSpeaks) {
    // The folder is made and filled before Start, because the files on disk are judged when the
    // store starts.
    std::filesystem::create_directories(Folder());
    const std::string good = engine::encode_wav(voice_test::Word(0, 0.5, 0));
    // Cutting the bytes in half keeps the header at the front, which still promises the full 8000
    // samples, so the file is recognised as a WAV and then found too short.
    voice_test::WriteFile(Folder() / "cow_english.wav", good.substr(0, good.size() / 2));
    voice_test::WriteFile(Folder() / "cow_polish.wav", "not a sound");
    // This one is a well-formed WAV of six seconds. Only its length rules it out, so it takes a
    // different path from the two broken files above.
    voice_test::WriteFile(Folder() / "pig_english.wav", engine::encode_wav(voice_test::Word(0, 6.0, 0)));
    // A directory with a recording's name must be reported like a bad file and must not stop the
    // start.
    std::filesystem::create_directories(Folder() / "cow_italian.wav");
    // Files that are no recording of ours are left alone.
    voice_test::WriteFile(Folder() / "notes.txt", "hello");
    // The content of this file and the next is good, so only their names can keep them out: one
    // names a language the game lacks, the other starts with a capital.
    voice_test::WriteFile(Folder() / "cow_klingon.wav", good);
    voice_test::WriteFile(Folder() / "Cow_english.wav", good);

    VoiceRecordings& recordings = Start();
    EXPECT_EQ(recordings.Count(), 0);
    EXPECT_EQ(Spoken("cow", LanguageEnum::English), "Talks/cow_english");
    EXPECT_EQ(Spoken("cow", LanguageEnum::Polish), "Talks/cow_polish");
    EXPECT_EQ(Spoken("pig", LanguageEnum::English), "Talks/pig_english");
    // These checks pin the wording of the warnings, the file name followed by the reason, so a
    // change of text in the store or in the WAV reader shows up here.
    EXPECT_TRUE(Warned("cow_english.wav cannot be used (the file is cut short)"));
    EXPECT_TRUE(Warned("cow_polish.wav cannot be used (not a WAV file)"));
    EXPECT_TRUE(Warned("pig_english.wav cannot be used (its length"));
    EXPECT_TRUE(Warned("cow_italian.wav cannot be used (it is not a plain file)"));
    EXPECT_FALSE(Warned("notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "notes.txt"));

    // Recording again mends it.
    ASSERT_TRUE(recordings.Save("cow", "english", voice_test::Word(0, 0.5, 0)));
    // The new take has the same word and language as the damaged file, so it takes over that
    // file's name and the word needs no restart to be heard.
    EXPECT_EQ(Spoken("cow", LanguageEnum::English), "Voices/cow_english");
}

TEST_F(VoiceRecordingsTest, OnlyTheGamesWordsAndLanguagesBecomeFileNames) {
    VoiceRecordings& recordings = Start();
    // A word becomes part of a path, so a step up, a subfolder, a capital or a space in it must
    // make Save return false.
    for (const char* word : {"../cow", "cow/x", "", "Cow", "co w"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(recordings.Save(word, "english", voice_test::Word(0, 0.5, 0)));
    }
    EXPECT_FALSE(recordings.Save("cow", "../english", voice_test::Word(0, 0.5, 0)));
    EXPECT_FALSE(recordings.Save("cow", "klingon", voice_test::Word(0, 0.5, 0)));
    EXPECT_EQ(recordings.Count(), 0);
    // The underscore is allowed inside a word, so a name of two parts still gives a single plain
    // file name.
    EXPECT_TRUE(recordings.Save("polar_bear", "brazilian", voice_test::Word(0, 0.5, 0)));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "polar_bear_brazilian.wav"));
}

TEST_F(VoiceRecordingsTest, RecordingsAreLevelledToTheMedianOfTheLanguagesGeneratedWords) {
    // Three generated Polish words of known loudness, and one English word that must not count.
    std::filesystem::create_directories(temp.path() / "generated");
    // The steps between these amplitudes are 20 dB and about 8 dB. A mean would land some 4 dB
    // below the middle word, far outside the tolerance of 0.01, so the check tells a median from a
    // mean.
    const float amplitudes[] = {0.02f, 0.2f, 0.5f};
    std::vector<double> polish;
    int n = 0;
    for (float amplitude : amplitudes) {
        const engine::MonoSound word =
            voice_test::Word(0.1, 0.5, 0.1, amplitude, static_cast<unsigned>(n + 5));
        const std::filesystem::path file = temp.path() / "generated" / ("w" + std::to_string(n) + ".wav");
        voice_test::WriteFile(file, engine::encode_wav(word));
        // The counter moves on only here, after it has served for the seed and the file name, so
        // that clip, file and noise of one round share a number.
        sim.engine().audio().add(
            {"Talks/w" + std::to_string(n++) + "_polish", file.string(), 0.7, voice_test::Rate, 1});
        polish.push_back(*tapland::SpeechLoudnessDb(word));
    }
    const std::filesystem::path loud = temp.path() / "generated" / "loud.wav";
    voice_test::WriteFile(loud, engine::encode_wav(voice_test::Word(0.1, 0.5, 0.1, 0.9f)));
    // Counted by mistake, this louder word would make four values and pull the median up from 0.2
    // towards 0.5.
    sim.engine().audio().add({"Talks/loud_english", loud.string(), 0.7, voice_test::Rate, 1});

    VoiceRecordings& recordings = Start();
    // Measured on the stored 16-bit words, so a hair off the exact figure.
    EXPECT_NEAR(recordings.TargetLoudnessDb("polish"), polish[1], 0.01);
    EXPECT_DOUBLE_EQ(recordings.TargetLoudnessDb("german"), tapland::FallbackLoudnessDb) << "none to measure";
}

}  // namespace
