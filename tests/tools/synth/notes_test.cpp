/*
 * Checks that pitch names turn into frequencies, and that note text turns into notes or is refused
 * whole with std::invalid_argument.
 */
#include "tools/synth/notes.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace tapland::synth {
namespace {

TEST(NotesTest, PitchNamesGiveEqualTemperedFrequencies) {
    EXPECT_DOUBLE_EQ(pitch_frequency("A4"), 440.0);
    EXPECT_DOUBLE_EQ(pitch_frequency("A5"), 880.0);
    EXPECT_NEAR(pitch_frequency("C4"), 261.6256, 1e-3);
    EXPECT_DOUBLE_EQ(pitch_frequency("C#4"), pitch_frequency("Db4"));
    // A flat on C crosses into the octave below: Cb4 is one semitone under C4, which is B3.
    EXPECT_DOUBLE_EQ(pitch_frequency("B3"), pitch_frequency("Cb4"));
}

TEST(NotesTest, ParsesNotesAndRests) {
    const std::vector<Note> notes = parse_notes("  A4:1 R:0.5\nA3:2  ");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].frequency, 440.0);
    EXPECT_DOUBLE_EQ(notes[0].beats, 1.0);
    EXPECT_DOUBLE_EQ(notes[1].frequency, 0.0);
    EXPECT_DOUBLE_EQ(notes[1].beats, 0.5);
    EXPECT_DOUBLE_EQ(notes[2].frequency, 220.0);
    EXPECT_DOUBLE_EQ(notes[2].beats, 2.0);
}

TEST(NotesTest, RejectsMalformedTokens) {
    // A10 fails because octaves stop at 9, and A4:1b because the number must use up all the text
    // after the colon.
    for (const char* text : {"A4", "A4:", "A4:0", "A4:-1", "A4:x", "H4:1", "A:1", "A10:1", "a4:1", "A4:1b"}) {
        EXPECT_THROW(parse_notes(text), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace tapland::synth
