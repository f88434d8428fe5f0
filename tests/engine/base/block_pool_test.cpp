// Blocks are recycled by size; here coroutine frames: a handler started on every touch reuses a frame,
// also one whose task was cancelled, and the sanitizer build sees any use of a frame while it is free.

#include "engine/base/block_pool.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/async_fixture.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"

namespace {

using engine::Task;
using engine::detail::recycled_blocks;
using tapland::testing::AsyncTest;
using tapland::testing::DestructionProbe;

class Toucher : public engine::Trackable {
public:
    int reactions = 0;
    // As a touch handler: fresh locals each time, a wait, then the reaction.
    Task<> react(int& destroyed, int delay_ms) {
        DestructionProbe probe(destroyed);
        int seen = reactions;
        co_await engine::delay(delay_ms);
        reactions = seen + 1;
    }
};

using BlockPoolTest = AsyncTest;

TEST_F(BlockPoolTest, AFinishedTasksFrameServesTheNextTaskOfItsSize) {
    int destroyed = 0;
    Toucher toucher;
    toucher.react(destroyed, 10).detach();
    frames(2);
    ASSERT_EQ(toucher.reactions, 1);
    const std::size_t kept = recycled_blocks();
    ASSERT_GE(kept, 1u);
    toucher.react(destroyed, 10).detach();
    EXPECT_EQ(recycled_blocks(), kept - 1) << "taken from the pool, not the heap";
    frames(2);
    EXPECT_EQ(toucher.reactions, 2);
    EXPECT_EQ(recycled_blocks(), kept);
    EXPECT_EQ(destroyed, 2);
}

TEST_F(BlockPoolTest, AFrameFreedByCancellationIsReusedSafely) {
    int destroyed = 0;
    auto gone = std::make_unique<Toucher>();
    Task<> cancelled = gone->react(destroyed, 100);
    gone.reset();
    frames(10);
    ASSERT_TRUE(cancelled.cancelled());
    EXPECT_EQ(destroyed, 1) << "the cancelled frame's locals went";
    Toucher toucher;
    std::vector<Task<>> running;
    running.reserve(8);
    const std::size_t kept = recycled_blocks();

    // The next reaction runs in a frame of the pool (the cancelled one is there), then many at once.
    running.push_back(toucher.react(destroyed, 20));
    EXPECT_EQ(recycled_blocks(), kept - 1) << "taken from the pool";
    for (int i = 1; i < 8; ++i) running.push_back(toucher.react(destroyed, 20 + i));
    frames(4);
    for (const Task<>& t : running) EXPECT_TRUE(t.done() && !t.cancelled());
    EXPECT_EQ(toucher.reactions, 1) << "each read the same start: no state leaked in from a reused frame";
    EXPECT_EQ(destroyed, 9);
    running.clear();
    EXPECT_GE(recycled_blocks(), 8u) << "all eight kept for the next storm";
    EXPECT_TRUE(errors_.empty());
}

// Buffers past 4 KiB (a vector grown by doubling) are kept by powers of two: one dropped serves the
// next of its class, a larger one gets a block of its own, and beyond 1 MiB nothing is kept.
TEST(BlockPoolSizes, LargeBuffersAreReusedWithinTheirPowerOfTwo) {
    using engine::detail::acquire_block;
    using engine::detail::release_block;
    void* first = acquire_block(40'000);  // 64 KiB class
    release_block(first, 40'000);
    const std::size_t kept = recycled_blocks();
    void* same_class = acquire_block(65'536);
    EXPECT_EQ(same_class, first);
    EXPECT_EQ(recycled_blocks(), kept - 1);
    void* larger = acquire_block(65'537);  // 128 KiB class
    EXPECT_NE(larger, first);
    static_cast<char*>(larger)[65'536] = 1;  // the whole size is usable
    release_block(larger, 65'537);
    release_block(same_class, 65'536);
    const std::size_t before_huge = recycled_blocks();
    void* huge = acquire_block((std::size_t{1} << 20) + 1);
    release_block(huge, (std::size_t{1} << 20) + 1);
    EXPECT_EQ(recycled_blocks(), before_huge) << "not kept";
}

}  // namespace
