#pragma once
// Reproducible noise and the one-pole filters that colour it.

#include <cstdint>

namespace tapland::synth {

// White noise from a fixed-seed generator, so every build writes the same bytes.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed);
    // Uniform in [-1, 1).
    double next();

private:
    std::uint64_t state_;
};

// A one-pole low-pass filter; the high-pass output is the input minus the low-pass output.
class OnePoleFilter {
public:
    // Cutoff in Hz; a cutoff of zero or less passes the signal unchanged.
    void set_cutoff(double cutoff_hz, int sample_rate);
    double low_pass(double input);
    double high_pass(double input) { return input - low_pass(input); }

private:
    double coefficient_ = 1;
    double state_ = 0;
};

}  // namespace tapland::synth
