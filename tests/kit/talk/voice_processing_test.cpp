// Takes of a word: trimmed, levelled to the target, or refused when they hold no word.

#include "kit/talk/voice_processing.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "voice_sounds.h"

namespace {

using tapland::ProcessVoice;
using tapland::SpeechLoudnessDb;
using tapland::VoiceVerdict;

// The arguments of Word are the silence before, the length of the word and the silence after, in
// seconds, then an optional level. The quiet hiss is refused as noise and not as silence, so a
// steady sound is told apart from a word even at a low level.
TEST(VoiceProcessingTest, TakesWithoutAWordAreRefused) {
    struct Case {
        const char* name;
        engine::MonoSound take;
        VoiceVerdict verdict;
    };
    const Case cases[] = {
        {"nothing at all", voice_test::Silence(1.5), VoiceVerdict::Silent},
        {"an empty take", engine::MonoSound{voice_test::Rate, {}}, VoiceVerdict::Silent},
        {"a whisper under the silence line", voice_test::Word(0.3, 0.5, 0.3, 0.0008f), VoiceVerdict::Silent},
        {"loud steady hiss", voice_test::Noise(1.5, 0.05f), VoiceVerdict::OnlyNoise},
        {"quiet steady hiss", voice_test::Noise(2.0, 0.003f), VoiceVerdict::OnlyNoise},
        {"a click of 50 ms", voice_test::Word(0.5, 0.05, 0.5), VoiceVerdict::TooShort},
        {"80 ms", voice_test::Word(0.5, 0.08, 0.5), VoiceVerdict::TooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProcessVoice(c.take, -20).verdict, c.verdict);
    }
}

// The word is cut out first and its level is then measured on the finished sound, so fades and
// limiting count in the result. The third take is 3.0 s long with only 0.2 s around the word, and
// it must still come out shorter.
TEST(VoiceProcessingTest, AWordIsTrimmedAndBroughtToTheTargetLoudness) {
    struct Case {
        const char* name;
        engine::MonoSound take;
        double target_db;
    };
    const Case cases[] = {
        {"quiet word, loud target", voice_test::Word(0.8, 0.6, 1.0, 0.02f), -18},
        {"loud word, quiet target", voice_test::Word(0.2, 0.9, 0.4, 0.8f), -30},
        {"word that fills the take", voice_test::Word(0.05, 2.8, 0.15, 0.2f), -20},
        {"loud target that needs the limiter", voice_test::Word(0.3, 0.5, 0.3, 0.05f), -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tapland::ProcessedVoice kept = ProcessVoice(c.take, c.target_db);
        ASSERT_EQ(kept.verdict, VoiceVerdict::Kept);
        const std::optional<double> loudness = SpeechLoudnessDb(kept.sound);
        // Stops here if no loudness could be measured, because reading an empty optional is
        // undefined.
        ASSERT_TRUE(loudness.has_value());
        EXPECT_NEAR(*loudness, c.target_db, 1.0);
        EXPECT_LT(kept.sound.seconds(), c.take.seconds());
        // Full scale is 1.0, so raising a quiet word must not push a peak beyond it. ASSERT ends
        // the test at the first bad sample and avoids thousands of failures.
        for (float s : kept.sound.samples) ASSERT_LE(std::fabs(s), 1.0f);
    }
}

TEST(VoiceProcessingTest, TrimmingKeepsTheWordAndOnlyALittleRoomAroundIt) {
    const engine::MonoSound take = voice_test::Word(1.0, 0.5, 1.2, 0.1f);
    const tapland::ProcessedVoice kept = ProcessVoice(take, -20);
    ASSERT_EQ(kept.verdict, VoiceVerdict::Kept);
    EXPECT_GE(kept.sound.seconds(), 0.45);
    // The take is 2.7 s long. At most 0.12 s may remain around the word, both ends together.
    EXPECT_LE(kept.sound.seconds(), 0.5 + 0.12);
    // This counts the word itself without the room left around it, so it is compared with 0.5
    // directly.
    EXPECT_NEAR(kept.sound_seconds, 0.5, 0.06);
    // The cut ends fade in and out.
    EXPECT_EQ(kept.sound.samples.front(), 0.0f);
    // The fade out may end just above zero, while the first sample has to be exactly zero.
    EXPECT_LT(std::fabs(kept.sound.samples.back()), 1e-3f);
}

TEST(VoiceProcessingTest, TheTargetIsTheMedianOfTheGeneratedWords) {
    // The values are not in order, so they must be sorted first: -30, -20, -10 has -20 in the
    // middle.
    EXPECT_DOUBLE_EQ(tapland::MedianLoudnessDb({-30, -10, -20}), -20);
    // With an even count the two middle values are averaged: (-20 + -18) / 2 = -19. A plain mean
    // would give -18.
    EXPECT_DOUBLE_EQ(tapland::MedianLoudnessDb({-24, -20, -18, -10}), -19);
    // With no words to measure there is no median, so a fixed level takes its place.
    EXPECT_DOUBLE_EQ(tapland::MedianLoudnessDb({}), tapland::FallbackLoudnessDb);
}

}  // namespace
