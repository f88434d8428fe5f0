/*
 * Checks the in-place shuffle of ListHelper: that it keeps the elements, that its orders are
 * evenly spread and that its randomness follows the engine's seed. The generator is static state
 * shared by the tests, so they seed or reset it before shuffling.
 */
#include "core/list_helper.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

namespace {

class ListHelperTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ended the test early, so the next test does not inherit this one's
    // sequence.
    void TearDown() override { ListHelper::ResetGenerator(); }
};

TEST_F(ListHelperTest, ListsOfNoneOrOneElementStayAsTheyAre) {
    ListHelper::Seed(1);
    std::vector<int> none;
    std::vector<int> one{42};
    ListHelper::Shuffle(none);
    ListHelper::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST_F(ListHelperTest, TwoElementsSwapWithProbabilityOneHalf) {
    ListHelper::Seed(20240611);
    constexpr int runs = 20000;
    int swapped = 0;
    for (int run = 0; run < runs; ++run) {
        std::vector<char> list{'a', 'b'};
        ListHelper::Shuffle(list);
        if (list[0] == 'b') ++swapped;
    }
    // With a fair swap the standard deviation is about 0.0035, so 0.03 leaves ample room for
    // chance.
    EXPECT_NEAR(static_cast<double>(swapped) / runs, 0.5, 0.03);
}

TEST_F(ListHelperTest, EveryOrderOfThreeIsEquallyLikely) {
    ListHelper::Seed(77);
    constexpr int runs = 60000;
    std::map<std::array<int, 3>, int> seen;
    for (int run = 0; run < runs; ++run) {
        std::array<int, 3> list{0, 1, 2};
        ListHelper::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u) << "the identity and every other order must occur";
    // Each order is due 10000 times, give or take 1000. Swapping every position with any position
    // would give shares of 4/27 and 5/27, about 8889 and 11111, and fail.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, runs / 6, runs / 60);
}

TEST_F(ListHelperTest, ShufflingKeepsTheElements) {
    ListHelper::Seed(5);
    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> original = list;
    ListHelper::Shuffle(list);
    EXPECT_NE(list, original);
    std::ranges::sort(list);
    EXPECT_EQ(list, original);
}

TEST_F(ListHelperTest, TheGeneratorIsSeededFromTheRunningEngine) {
    auto shuffledUnderEngineSeed = [](std::uint64_t seed) {
        engine::EngineConfig config;
        config.seed = seed;
        engine::Engine e(config);
        // Drops the old generator while the new engine is running; otherwise the second call would
        // carry on the first one's sequence.
        ListHelper::ResetGenerator();
        std::vector<int> list(20);
        std::iota(list.begin(), list.end(), 0);
        ListHelper::Shuffle(list);
        return list;
    };
    EXPECT_EQ(shuffledUnderEngineSeed(7), shuffledUnderEngineSeed(7));
    EXPECT_NE(shuffledUnderEngineSeed(7), shuffledUnderEngineSeed(8));
}

}  // namespace
