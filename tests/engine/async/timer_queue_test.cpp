/*
 * Runs a TimerQueue through 20,000 random operations next to a std::set that orders the same keys
 * by due time and then by sequence. Both sides must agree on the size after every step and on the
 * node at every pop. The nodes belong to the test and the queue returns references to them, so
 * identity is checked by address. Whatever is still queued at the end is drained in model order.
 */
#include "engine/async/timer_queue.h"

#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Micros;
using engine::TimerNode;
using engine::TimerQueue;

// Random pushes, pops, removals and re-keys, checked step by step against an ordered set.
TEST(TimerQueue, AlwaysPopsTheEarliestDueThenLowestSequence) {
    std::mt19937 rng(7);
    // Sized once and never grown, because the address comparisons below need the nodes to stay
    // where they are.
    std::vector<TimerNode> nodes(300);
    using Key = std::tuple<Micros, std::uint64_t, std::size_t>;  // due, sequence, node index
    std::set<Key> model;
    std::vector<Key> keys(nodes.size());
    TimerQueue queue;
    std::uint64_t sequence = 0;
    auto give_key = [&](std::size_t i) {
        keys[i] = {static_cast<Micros>(rng() % 40), sequence++, i};  // few distinct dues: many ties
        model.insert(keys[i]);
    };

    for (int step = 0; step < 20000; ++step) {
        const std::size_t i = rng() % nodes.size();
        switch (rng() % 4) {
            case 0:
                if (!nodes[i].queued()) {
                    give_key(i);
                    queue.push(nodes[i], std::get<0>(keys[i]), std::get<1>(keys[i]));
                }
                break;
            case 1:
                if (!model.empty()) {
                    const Key earliest = *model.begin();
                    model.erase(model.begin());
                    ASSERT_EQ(queue.earliest_due(), std::get<0>(earliest));
                    TimerNode& popped = queue.pop();
                    ASSERT_EQ(&popped, &nodes[std::get<2>(earliest)]) << "step " << step;
                    ASSERT_FALSE(popped.queued());
                }
                break;
            case 2:
                if (nodes[i].queued()) model.erase(keys[i]);
                // Also called on nodes that are not queued, where it must change nothing.
                queue.remove(nodes[i]);
                ASSERT_FALSE(nodes[i].queued());
                break;
            case 3:
                // The old key has to leave the model first, since give_key overwrites keys[i].
                if (nodes[i].queued()) model.erase(keys[i]);
                give_key(i);
                queue.reschedule(nodes[i], std::get<0>(keys[i]), std::get<1>(keys[i]));
                break;
        }
        ASSERT_EQ(queue.size(), model.size());
    }
    while (!model.empty()) {
        ASSERT_EQ(&queue.pop(), &nodes[std::get<2>(*model.begin())]);
        model.erase(model.begin());
    }
    EXPECT_TRUE(queue.empty());
}

}  // namespace
