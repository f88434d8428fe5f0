/*
 * Draws floats and ints from seeded generators, where each draw advances the generator's state, so
 * results depend on call order.
 */
#include "engine/base/random.h"

namespace engine {

float Random::range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    // 24 random bits mapped onto [0, 1], both ends reachable.
    auto bits = static_cast<float>(gen_() >> 40);
    float unit = bits / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * unit;
}

int Random::range(int lo, int hi) {
    // An empty or reversed range gives lo without consuming a draw.
    if (hi <= lo) return lo;
    // The distribution includes both ends, hence hi - 1: range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(gen_);
}

int Generator::next(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(gen_);
}

double Generator::next_double() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

}  // namespace engine
