/*
 * Checks the in-memory preference store: values set under a key can be read, listed and removed,
 * and an optional observer is told of writes. Each test starts from its own empty store.
 */
#include "engine/platform/preference_store.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MemoryPreferenceStoreTest, SetGetHasRemoveAndSortedKeys) {
    MemoryPreferenceStore store;
    EXPECT_EQ(store.get("missing"), std::nullopt);
    EXPECT_FALSE(store.has("missing"));
    store.set("b", "2");
    store.set("a", "1");
    store.set("b", "two");
    // An empty value is still a stored value: has() is true and get() gives "", whereas a missing
    // key gives nullopt.
    store.set("empty", "");
    EXPECT_EQ(store.get("b"), "two");
    EXPECT_TRUE(store.has("empty"));
    EXPECT_EQ(store.get("empty"), "");
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "b", "empty"}));
    store.remove("a");
    store.remove("never there");
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"b", "empty"}));
}

TEST(MemoryPreferenceStoreTest, WriteObserverSeesEverySetButNoRemove) {
    MemoryPreferenceStore store;
    std::vector<std::pair<std::string, std::string>> writes;
    store.set("before", "unseen");
    store.set_write_observer([&](const std::string& k, const std::string& v) { writes.emplace_back(k, v); });
    store.set("k", "v1");
    store.set("k", "v2");
    store.remove("k");
    // An empty function detaches the observer, so neither the write before it was set nor the one
    // after this line is recorded.
    store.set_write_observer({});
    store.set("after", "unseen");
    EXPECT_EQ(writes, (std::vector<std::pair<std::string, std::string>>{{"k", "v1"}, {"k", "v2"}}));
}

}  // namespace
}  // namespace engine
