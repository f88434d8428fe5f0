/*
 * Turns a seed into a repeatable stream of noise and smooths signals one sample at a time.
 */
#include "tools/synth/noise.h"

#include <cmath>
#include <numbers>

namespace tapland::synth {

NoiseSource::NoiseSource(std::uint64_t seed) : state_(seed) {}

double NoiseSource::next() {
    // splitmix64: tiny, fast, and good enough for hiss.
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits, as many as a double holds exactly, are scaled by 2 / 2^53 to [0, 2) and
    // moved down by 1.
    return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

void OnePoleFilter::set_cutoff(double cutoff_hz, int sample_rate) {
    // Leaves state_ alone, so the cutoff can change in mid-signal.
    coefficient_ = cutoff_hz > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff_hz / sample_rate) : 1.0;
}

double OnePoleFilter::low_pass(double input) {
    state_ += coefficient_ * (input - state_);
    return state_;
}

}  // namespace tapland::synth
