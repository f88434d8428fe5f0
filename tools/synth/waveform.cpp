/*
 * Gives one cycle of each wave shape as a function of phase, and maps names to shapes by exact,
 * case-sensitive match.
 */
#include "tools/synth/waveform.h"

#include <cmath>
#include <numbers>

namespace tapland::synth {

double wave_value(Waveform wave, double phase) {
    // Using floor also wraps negative phases upward: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * p);
        case Waveform::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            // Starts at zero and rises, like the sine, so layers start without a jump.
            if (p < 0.25) return 4.0 * p;
            // Falls from 1 at 0.25 through 0 at 0.5 to -1 at 0.75.
            if (p < 0.75) return 2.0 - 4.0 * p;
            return 4.0 * p - 4.0;
        case Waveform::Saw:
            // The ramp is shifted half a cycle, so it starts at 0 and its jump from 1 to -1 falls
            // at 0.5.
            return p < 0.5 ? 2.0 * p : 2.0 * p - 2.0;
    }
    return 0;
}

std::optional<Waveform> waveform_named(std::string_view name) {
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    return std::nullopt;
}

}  // namespace tapland::synth
