#pragma once
// Note lists for simple tunes, written as text: "C4:1 E4:0.5 F#4:0.5 R:2".

#include <string_view>
#include <vector>

namespace tapland::synth {

// One note of a tune; a frequency of zero is a rest.
struct Note {
    double frequency = 0;
    double beats = 1;
};

// The frequency of a pitch name such as "A4" (440 Hz), "C#5" or "Bb3", in equal temperament.
// Throws std::invalid_argument for anything else.
double pitch_frequency(std::string_view pitch);

// Space-separated tokens of pitch (or R for a rest), a colon and a positive length in beats.
// Throws std::invalid_argument naming the bad token.
std::vector<Note> parse_notes(std::string_view text);

}  // namespace tapland::synth
