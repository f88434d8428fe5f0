/*
 * Builds a clip by adding every sounding of each layer into one buffer of floats. Control runs
 * from render through mix_layer to mix_voice, with mix_tune between them for tunes, making one
 * voice per note. A voice passes each sample through its wave or noise source, the filters, the
 * envelope and the tremolo before adding it to what is already there. The sum is left unclamped
 * until all layers are in, since overlapping layers may pass 1 on the way.
 */
#include "tools/synth/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/noise.h"

namespace tapland::synth {
namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// The filters and their cutoff ramp for one sounding.
struct Filters {
    OnePoleFilter low;
    OnePoleFilter high;
    double low_from = 0;
    double low_to = 0;
    bool high_on = false;

    // Without an end cutoff, low_to equals low_from, which tells apply that there is no ramp.
    explicit Filters(const Layer& layer)
        : low_from(layer.low_pass),
          low_to(layer.low_pass_to > 0 ? layer.low_pass_to : layer.low_pass),
          high_on(layer.high_pass > 0) {
        low.set_cutoff(low_from, sample_rate);
        high.set_cutoff(layer.high_pass, sample_rate);
    }

    double apply(double sample, double progress) {
        if (low_from > 0) {
            // The cutoff moves linearly with progress: from 4000 to 1000 Hz it is 2500 halfway. A
            // steady cutoff is set once in the constructor and not recomputed for each sample.
            if (low_to != low_from) low.set_cutoff(low_from + (low_to - low_from) * progress, sample_rate);
            sample = low.low_pass(sample);
        }
        return high_on ? high.high_pass(sample) : sample;
    }
};

double tremolo_factor(const Modulation& tremolo, double t) {
    if (tremolo.depth <= 0) return 1;
    // The cosine term starts at 0, so a sounding begins at full loudness. A depth of 0.4 swings
    // the factor between 1 and 0.6.
    return 1.0 - tremolo.depth * 0.5 * (1.0 - std::cos(two_pi * tremolo.rate * t));
}

// One tone or noise sounding starting at sample `first`; `frequency` is called with the time.
template <typename Frequency>
void mix_voice(const Layer& layer, const Envelope& envelope, double length, Frequency frequency,
               std::uint64_t seed, std::span<float> clip, std::size_t first) {
    const std::size_t count = sample_count(length);
    if (first >= clip.size()) return;
    // Only the loop is cut at the clip's end. The envelope and filters still use the full length,
    // so a cut voice keeps its shape instead of being squeezed.
    const std::size_t last = std::min(clip.size(), first + count);
    Filters filters(layer);
    NoiseSource noise(seed);
    double phase = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sample_rate;
        double value = 0;
        if (layer.kind == LayerKind::Noise) {
            value = noise.next();
        } else {
            value = wave_value(layer.wave, phase);
            double hz = frequency(t);
            if (layer.vibrato.depth > 0)
                hz += layer.vibrato.depth * std::sin(two_pi * layer.vibrato.rate * t);
            // Phase is accumulated step by step, because computing it as hz times t would make the
            // wave jump whenever a sweep or vibrato changes the frequency. Vibrato deeper than the
            // tone's frequency holds the phase still rather than running it backwards.
            phase += std::max(0.0, hz) / sample_rate;
            phase -= std::floor(phase);
        }
        // Length is above zero here, because sample_count gives 0 otherwise and the loop never
        // runs.
        value = filters.apply(value, t / length);
        clip[i] += static_cast<float>(value * layer.gain * envelope_level(envelope, t, length) *
                                      tremolo_factor(layer.tremolo, t));
    }
}

// A note whose frequency is not above zero is a rest: it only moves the time on. Time is kept in
// seconds and rounded to samples per note, so rounding errors do not build up along the tune. At
// tempo 120 a beat lasts 0.5 s.
void mix_tune(const Layer& layer, std::span<float> clip, double start) {
    const double seconds_per_beat = 60.0 / layer.tempo;
    double at = start;
    for (const Note& note : layer.notes) {
        const double length = note.beats * seconds_per_beat;
        if (note.frequency > 0) {
            const double hz = note.frequency;
            mix_voice(
                layer, layer.envelope, length, [hz](double) { return hz; }, layer.seed, clip,
                sample_count(at));
        }
        at += length;
    }
}

}  // namespace

std::size_t sample_count(double seconds) {
    return seconds > 0 ? static_cast<std::size_t>(std::llround(seconds * sample_rate)) : 0;
}

double sounding_length(const Layer& layer) {
    if (layer.kind != LayerKind::Tune) return layer.seconds;
    double beats = 0;
    for (const Note& note : layer.notes) beats += note.beats;
    return beats * 60.0 / layer.tempo;
}

double clip_length(const Recipe& recipe) {
    if (recipe.seconds > 0) return recipe.seconds;
    double end = 0;
    for (const Layer& layer : recipe.layers) {
        // With start 0.1, three soundings every 0.2 and a length of 0.15, the layer ends at 0.1 +
        // 0.4 + 0.15 = 0.65 s.
        end = std::max(end, layer.start + (layer.repeat - 1) * layer.every + sounding_length(layer));
    }
    return end;
}

double sweep_frequency(const Layer& layer, double t) {
    const double progress = layer.seconds > 0 ? std::clamp(t / layer.seconds, 0.0, 1.0) : 0.0;
    // Equal times give equal ratios: halfway from 200 to 800 Hz is 400, where the linear curve
    // gives 500. Both ends must be above zero for the ratio and its power to make sense.
    if (layer.curve == SweepCurve::Exponential) return layer.from * std::pow(layer.to / layer.from, progress);
    return layer.from + (layer.to - layer.from) * progress;
}

void mix_layer(const Layer& layer, std::span<float> clip) {
    for (int n = 0; n < layer.repeat; ++n) {
        const double start = layer.start + n * layer.every;
        if (layer.kind == LayerKind::Tune) {
            mix_tune(layer, clip, start);
            continue;
        }
        // Each repeat of a noise layer gets its own seed, so repeats do not sound stamped.
        mix_voice(
            layer, layer.envelope, layer.seconds, [&layer](double t) { return sweep_frequency(layer, t); },
            layer.seed + static_cast<std::uint64_t>(n), clip, sample_count(start));
    }
}

std::vector<float> render(const Recipe& recipe) {
    std::vector<float> clip(sample_count(clip_length(recipe)), 0.0f);
    for (const Layer& layer : recipe.layers) mix_layer(layer, clip);
    for (float& sample : clip) {
        sample = static_cast<float>(std::clamp(static_cast<double>(sample) * recipe.gain, -1.0, 1.0));
    }
    return clip;
}

}  // namespace tapland::synth
