#pragma once
// The basic periodic wave shapes.

#include <optional>
#include <string_view>

namespace tapland::synth {

enum class Waveform { Sine, Square, Triangle, Saw };

// The wave's value in [-1, 1] at a phase measured in cycles; only the fractional part counts.
double wave_value(Waveform wave, double phase);

// "sine", "square", "triangle" or "saw"; nothing for any other name.
std::optional<Waveform> waveform_named(std::string_view name);

}  // namespace tapland::synth
