#pragma once
// The engine's shared random source and point-of-use generators; both seedable.

#include <cstdint>
#include <random>

namespace engine {

// Uniform source: float ranges include both bounds, int ranges exclude the upper bound.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x7a91'c0deULL) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

    float range(float min_inclusive, float max_inclusive);
    int range(int min_inclusive, int max_exclusive);
    float value() { return range(0.0f, 1.0f); }
    // A fresh general-purpose generator seeded from this source (for the "created at use" draws).
    std::mt19937 make_generator() { return std::mt19937(static_cast<std::uint32_t>(gen_())); }

private:
    std::mt19937_64 gen_;
};

// General-purpose generator: int ranges exclude the upper bound, as the game expects.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : gen_(seed) {}
    int next(int min_inclusive, int max_exclusive);
    int next(int max_exclusive) { return next(0, max_exclusive); }
    double next_double();

private:
    std::mt19937 gen_;
};

}  // namespace engine
