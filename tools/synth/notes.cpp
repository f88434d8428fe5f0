/*
 * Turns tune text into frequencies and beats. parse_notes cuts the text at blanks and each token
 * at its colon, then hands the halves to pitch_frequency and parse_number. All faults end in
 * bad(), which throws with the offending text, so a caller gets the complete list or none.
 */
#include "tools/synth/notes.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tapland::synth {
namespace {

[[noreturn]] void bad(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

double parse_number(std::string_view text, std::string_view token) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "1b" reads as 1 with the b left
    // over. Comparing `end` catches that.
    if (error != std::errc() || end != text.data() + text.size()) bad("bad length in note", token);
    return value;
}

}  // namespace

double pitch_frequency(std::string_view pitch) {
    // Semitones above C for the letters A to G.
    static constexpr int letter_offsets[] = {9, 11, 0, 2, 4, 5, 7};
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') bad("bad pitch", pitch);
    int semitone = letter_offsets[pitch[0] - 'A'];
    std::size_t at = 1;
    // The length check above guarantees that pitch[1] exists.
    if (pitch[at] == '#') {
        ++semitone;
        ++at;
    } else if (pitch[at] == 'b') {
        // Cb gives -1, which the sum below carries into the octave beneath.
        --semitone;
        ++at;
    }
    int octave = 0;
    const std::string_view digits = pitch.substr(at);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), octave);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || octave < 0 ||
        octave > 9) {
        bad("bad pitch", pitch);
    }
    // A4 is 12 * 5 + 9 = 69, which gives exactly 440 Hz; C4 is 60, nine semitones lower, about
    // 261.63 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> parse_notes(std::string_view text) {
    std::vector<Note> notes;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\n' || text[at] == '\t') {
            ++at;
            continue;
        }
        std::size_t end = text.find_first_of(" \n\t", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(at, end - at);
        at = end;
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) bad("note without a length", token);
        const std::string_view pitch = token.substr(0, colon);
        const double beats = parse_number(token.substr(colon + 1), token);
        // Written as a negation so that NaN fails too; from_chars accepts "nan" and "inf".
        if (!(beats > 0) || !std::isfinite(beats)) bad("note length must be positive in", token);
        // R has to be tested first, because pitch_frequency would reject it.
        notes.push_back({pitch == "R" ? 0.0 : pitch_frequency(pitch), beats});
    }
    return notes;
}

}  // namespace tapland::synth
