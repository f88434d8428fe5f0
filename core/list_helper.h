#pragma once
// Shuffling lists in place with one generator for the whole process.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>

class ListHelper {
public:
    ListHelper() = delete;

    // Fisher–Yates: for i from the last index down to 1, swap i with a uniform pick from 0 to i.
    template <std::ranges::random_access_range List>
    requires std::ranges::sized_range<List>
    static void Shuffle(List& list) {
        auto first = std::ranges::begin(list);
        auto size = static_cast<std::size_t>(std::ranges::size(list));
        if (size < 2) return;
        std::mt19937& generator = Generator();
        for (std::size_t i = size - 1; i >= 1; --i) {
            std::size_t k = std::uniform_int_distribution<std::size_t>(0, i)(generator);
            std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(i),
                                   first + static_cast<std::ptrdiff_t>(k));
        }
    }

    // Seeds the shared generator (tests).
    static void Seed(std::uint32_t seed);
    // Forgets the generator: the next shuffle seeds it afresh, from the running engine's random source
    // when there is one (so seeded runs repeat), else from the clock.
    static void ResetGenerator();

private:
    static std::mt19937& Generator();
};
