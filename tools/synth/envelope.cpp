/*
 * Works out the loudness at one moment directly from the time, with no state kept between calls,
 * so times may be asked for in any order.
 */
#include "tools/synth/envelope.h"

#include <algorithm>

namespace tapland::synth {
namespace {

// The level before the release: up the attack, down the decay, then flat.
double held_level(const Envelope& envelope, double t) {
    // A zero attack or decay never passes its `<` test, so neither division can be by zero.
    if (t < envelope.attack) return t / envelope.attack;
    const double into_decay = t - envelope.attack;
    if (into_decay < envelope.decay) return 1.0 - (1.0 - envelope.sustain) * (into_decay / envelope.decay);
    return envelope.sustain;
}

}  // namespace

double envelope_level(const Envelope& envelope, double t, double length) {
    if (t < 0 || t >= length || length <= 0) return 0;
    const double release_start = std::max(0.0, length - envelope.release);
    if (t < release_start || envelope.release <= 0) return std::clamp(held_level(envelope, t), 0.0, 1.0);
    const double from = held_level(envelope, release_start);
    // Falls from 1 to 0 over the release and scales the level held when it began.
    const double remaining = (length - t) / (length - release_start);
    return std::clamp(from * remaining, 0.0, 1.0);
}

}  // namespace tapland::synth
