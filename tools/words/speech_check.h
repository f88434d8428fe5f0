#pragma once
// Whether a recorded word is speech a child can hear: long enough, loud enough, not a stray burst of
// consonants (what the speech engine makes of a spelling it cannot read) and not a run-on reading.

#include <optional>
#include <string>

#include "tools/words/wav_reader.h"

namespace tapland::words {

struct SpeechMeasure {
    double length_seconds = 0;
    double speech_seconds = 0;  // 10 ms windows whose level reaches speech_level_dbfs
    double peak_dbfs = -120;
};

constexpr double speech_level_dbfs = -30;
constexpr double shortest_speech_seconds = 0.1;
constexpr double longest_speech_seconds = 2.0;
constexpr double longest_clip_seconds = 3.0;
constexpr double quietest_peak_dbfs = -12;

SpeechMeasure measure_speech(const Pcm16& clip);
// Why the clip is not plausible speech, or nullopt when it is.
std::optional<std::string> speech_problem(const SpeechMeasure& measure);

}  // namespace tapland::words
