/*
 * Judges a recording in two steps: measure_speech reduces the samples to a total length, a time
 * spent at speech level and a peak, and speech_problem holds those three numbers against the
 * limits. Levels are in dB relative to full scale, so 0 is the loudest and quieter is more
 * negative.
 */
#include "tools/words/speech_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tapland::words {

namespace {

// Silence has no logarithm, so it gets a floor of -120. Half of full scale gives about -6.
double dbfs(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -120; }

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

}  // namespace

SpeechMeasure measure_speech(const Pcm16& clip) {
    SpeechMeasure m;
    const std::size_t channels = static_cast<std::size_t>(std::max(clip.channels, 1));
    const std::size_t frames = clip.samples.size() / channels;
    // An empty clip keeps the default peak of -120, which speech_problem then reports as too
    // quiet.
    if (clip.sample_rate <= 0 || frames == 0) return m;
    m.length_seconds = static_cast<double>(frames) / clip.sample_rate;
    // A hundredth of a second: 220 frames at 22050 Hz. The minimum of 1 keeps the loop moving at
    // rates below 100.
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(clip.sample_rate) / 100);
    const double threshold = std::pow(10.0, speech_level_dbfs / 20);
    int peak = 0;
    std::size_t loud_windows = 0;
    // Only whole windows are measured; a shorter remainder at the end counts towards neither the
    // peak nor the speech time.
    for (std::size_t start = 0; start + window <= frames; start += window) {
        double sum = 0;
        for (std::size_t f = start; f < start + window; ++f) {
            for (std::size_t c = 0; c < channels; ++c) {
                const int s = clip.samples[f * channels + c];
                peak = std::max(peak, std::abs(s));
                sum += static_cast<double>(s) * s;
            }
        }
        const double rms = std::sqrt(sum / static_cast<double>(window * channels)) / 32768.0;
        if (rms >= threshold) ++loud_windows;
    }
    // Loud windows need not be adjacent, so pauses are left out: 40 windows of 220 frames at 22050
    // Hz make about 0.40 s.
    m.speech_seconds = static_cast<double>(loud_windows * window) / clip.sample_rate;
    m.peak_dbfs = dbfs(peak / 32768.0);
    return m;
}

// Reports the first limit broken, with loudness ahead of speech time so that a silent clip is
// called quiet rather than short. Values exactly on a limit pass.
std::optional<std::string> speech_problem(const SpeechMeasure& m) {
    if (m.length_seconds > longest_clip_seconds)
        return "the clip lasts " + seconds(m.length_seconds) + " (at most " + seconds(longest_clip_seconds) +
               ")";
    if (m.peak_dbfs < quietest_peak_dbfs) {
        char text[96];
        std::snprintf(text, sizeof text, "it is too quiet to be speech: peak %.1f dBFS (at least %.0f dBFS)",
                      m.peak_dbfs, quietest_peak_dbfs);
        return std::string(text);
    }
    if (m.speech_seconds < shortest_speech_seconds)
        return "only " + seconds(m.speech_seconds) + " of it is speech (at least " +
               seconds(shortest_speech_seconds) + ")";
    if (m.speech_seconds > longest_speech_seconds)
        return seconds(m.speech_seconds) + " of speech is too long for one word (at most " +
               seconds(longest_speech_seconds) + ")";
    return std::nullopt;
}

}  // namespace tapland::words
