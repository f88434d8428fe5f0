#include "kit/talk/voice_processing.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tapland {

namespace {

constexpr double FrameSeconds = 0.01;
// Below this a frame is silence whatever the noise.
constexpr double SilenceDb = -60.0;
// Sound must stand this far above the room's noise, and above this level at least.
constexpr double AboveNoiseDb = 15.0;
constexpr double QuietestSoundDb = -50.0;
// Kept around the sound so a word's soft start and end are not cut.
constexpr int LeadFrames = 3;
constexpr int TailFrames = 8;
constexpr double FadeSeconds = 0.005;
// Peaks are bent softly from here so levelling never clips.
constexpr float LimitFrom = 0.9f;

double PowerToDb(double power) { return 10.0 * std::log10(std::max(power, 1e-12)); }

// What a sound's 10 ms frames say about it.
struct FrameAnalysis {
    int frame_samples = 0;
    std::vector<double> power;  // mean square of each whole frame
    double peak_db = -120;
    double noise_db = -120;
    double threshold_db = 0;
    int first = -1, last = -1, sound_frames = 0;
    double sound_power = 0;  // summed over the sound frames
};

FrameAnalysis Analyse(const engine::MonoSound& sound) {
    FrameAnalysis a;
    a.frame_samples = std::max(1, static_cast<int>(std::lround(sound.sample_rate * FrameSeconds)));
    const std::size_t frames = sound.samples.size() / static_cast<std::size_t>(a.frame_samples);
    a.power.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int i = 0; i < a.frame_samples; ++i) {
            const double s =
                sound.samples[f * static_cast<std::size_t>(a.frame_samples) + static_cast<std::size_t>(i)];
            sum += s * s;
        }
        a.power[f] = sum / a.frame_samples;
    }
    if (frames == 0) return a;
    std::vector<double> sorted = a.power;
    std::sort(sorted.begin(), sorted.end());
    a.peak_db = PowerToDb(sorted.back());
    // The quietest twentieth of a take is the room around the word.
    a.noise_db = PowerToDb(sorted[sorted.size() / 20]);
    a.threshold_db = std::max(a.noise_db + AboveNoiseDb, QuietestSoundDb);
    for (std::size_t f = 0; f < frames; ++f) {
        if (PowerToDb(a.power[f]) < a.threshold_db) continue;
        if (a.first < 0) a.first = static_cast<int>(f);
        a.last = static_cast<int>(f);
        ++a.sound_frames;
        a.sound_power += a.power[f];
    }
    return a;
}

constexpr double RelativeGateDb = 10.0;

float SoftLimit(float x) {
    const float m = std::fabs(x);
    if (m <= LimitFrom) return x;
    const float room = 1.0f - LimitFrom;
    const float bent = LimitFrom + room * std::tanh((m - LimitFrom) / room);
    return std::copysign(bent, x);
}

// Gated loudness of frames [from, to) of `samples`: the mean power of the frames above the silence
// line, then again of those no more than RelativeGateDb below that mean, so pauses do not count.
std::optional<double> GatedLoudnessDb(std::span<const float> samples, int frame_samples) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(frame_samples);
    std::vector<double> power(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int i = 0; i < frame_samples; ++i) {
            const double v =
                samples[f * static_cast<std::size_t>(frame_samples) + static_cast<std::size_t>(i)];
            sum += v * v;
        }
        power[f] = sum / frame_samples;
    }
    auto mean_above = [&](double gate_db, double& mean) {
        double sum = 0;
        int counted = 0;
        for (double p : power)
            if (PowerToDb(p) >= gate_db) sum += p, ++counted;
        if (counted == 0) return false;
        mean = sum / counted;
        return true;
    };
    double mean = 0;
    if (!mean_above(SilenceDb, mean)) return std::nullopt;
    double gated = mean;
    mean_above(PowerToDb(mean) - RelativeGateDb, gated);
    return PowerToDb(gated);
}

}  // namespace

std::optional<double> SpeechLoudnessDb(const engine::MonoSound& sound) {
    const int frame_samples = std::max(1, static_cast<int>(std::lround(sound.sample_rate * FrameSeconds)));
    return GatedLoudnessDb(sound.samples, frame_samples);
}

double MedianLoudnessDb(std::vector<double> loudnesses) {
    if (loudnesses.empty()) return FallbackLoudnessDb;
    std::sort(loudnesses.begin(), loudnesses.end());
    const std::size_t n = loudnesses.size();
    return n % 2 == 1 ? loudnesses[n / 2] : (loudnesses[n / 2 - 1] + loudnesses[n / 2]) / 2;
}

ProcessedVoice ProcessVoice(const engine::MonoSound& take, double target_db) {
    ProcessedVoice out;
    const FrameAnalysis a = Analyse(take);
    if (a.power.empty() || a.peak_db < SilenceDb) {
        out.verdict = VoiceVerdict::Silent;
        return out;
    }
    out.sound_seconds = a.sound_frames * FrameSeconds;
    // A steady hum or hiss has no frame far above its own quietest moments.
    if (a.sound_frames == 0 || a.peak_db - a.noise_db < AboveNoiseDb) {
        out.verdict = VoiceVerdict::OnlyNoise;
        return out;
    }
    if (out.sound_seconds + 1e-9 < MinimumSoundSeconds) {
        out.verdict = VoiceVerdict::TooShort;
        return out;
    }

    // Whole frames from a little before the first sound to a little after the last, so the kept part
    // is measured on the same frames as the take.
    const int frames = static_cast<int>(a.power.size());
    const int from = std::max(0, a.first - LeadFrames);
    const int to = std::min(frames, a.last + 1 + TailFrames);
    const auto begin = static_cast<std::size_t>(from) * static_cast<std::size_t>(a.frame_samples);
    const auto end = static_cast<std::size_t>(to) * static_cast<std::size_t>(a.frame_samples);
    out.sound.sample_rate = take.sample_rate;
    out.sound.samples.assign(take.samples.begin() + static_cast<std::ptrdiff_t>(begin),
                             take.samples.begin() + static_cast<std::ptrdiff_t>(end));
    // Levelled on the gated loudness; the limiter takes a little off loud peaks, so the gain is
    // corrected on what it left until the loudness is on target.
    const std::vector<float> original = out.sound.samples;
    const double loudness = GatedLoudnessDb(original, a.frame_samples).value_or(target_db);
    double applied = std::pow(10.0, (target_db - loudness) / 20.0);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < original.size(); ++i)
            out.sound.samples[i] = SoftLimit(static_cast<float>(original[i] * applied));
        const double reached = GatedLoudnessDb(out.sound.samples, a.frame_samples).value_or(target_db);
        out.loudness_db = reached;
        if (std::fabs(reached - target_db) < 0.1) break;
        applied *= std::pow(10.0, (target_db - reached) / 20.0);
    }
    // Short fades, so the cut ends do not click.
    const std::size_t fade =
        std::min(out.sound.samples.size() / 2, static_cast<std::size_t>(take.sample_rate * FadeSeconds));
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        out.sound.samples[i] *= k;
        out.sound.samples[out.sound.samples.size() - 1 - i] *= k;
    }
    out.verdict = VoiceVerdict::Kept;
    return out;
}

}  // namespace tapland
