/*
 * Covers the lifetime rules between a listener list and the handles it returns from add. A handle
 * keeps its listener connected until it is reset, overwritten or destroyed, and either side may
 * die first. The harder cases change or destroy the list, or the owner it is notified for, while a
 * notify is still running.
 */
#include "engine/base/subscription.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::ListenerList;
using engine::Subscription;

TEST(Subscription, EndsWhenItGoesOutOfScope) {
    ListenerList<int> list;
    std::vector<int> heard;
    {
        Subscription s = list.add([&](int v) { heard.push_back(v); });
        EXPECT_TRUE(s.active());
        list.notify(1);
    }
    list.notify(2);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_TRUE(list.empty());
}

TEST(Subscription, MovingHandsTheConnectionOverAndAssignmentEndsTheOldOne) {
    ListenerList<> list;
    int a = 0, b = 0;
    Subscription first = list.add([&] { ++a; });
    Subscription moved = std::move(first);
    // A moved-from handle is empty.
    EXPECT_FALSE(first.active());  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_TRUE(moved.active());
    list.notify();
    moved = list.add([&] { ++b; });  // the first listener is disconnected here
    list.notify();
    // The first listener heard only the first notify and the second only the second, so each count
    // is 1.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(list.size(), 1u);
}

TEST(Subscription, OutlivingItsSourceIsHarmless) {
    Subscription s;
    {
        ListenerList<> list;
        // The list dies at the end of this block while the handle lives on.
        s = list.add([] {});
    }
    EXPECT_FALSE(s.active());
    s.reset();  // nothing left to disconnect
    Subscription empty;
    empty.reset();
    EXPECT_FALSE(empty.active());
}

TEST(Subscription, ListenersMayUnsubscribeOthersAddMoreOrDestroyTheList) {
    auto list = std::make_unique<ListenerList<>>();
    std::vector<int> heard;
    Subscription second;
    std::optional<Subscription> late;
    Subscription first = list->add([&] {
        heard.push_back(1);
        // The second listener is still waiting its turn in this same notify, and must be skipped.
        second.reset();
        late = list->add([&] { heard.push_back(9); });  // first heard on the next notify
    });
    second = list->add([&] { heard.push_back(2); });
    Subscription third = list->add([&] {
        heard.push_back(3);
        // Destroys the list from inside its own notify, which must then stop without touching the
        // list again; the fourth listener is therefore not heard.
        list.reset();
    });
    Subscription fourth = list->add([&] { heard.push_back(4); });
    list->notify();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    // A moved-from handle is empty.
    EXPECT_FALSE(first.active());  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_FALSE(late->active());
}

TEST(Subscription, NotifyForAnOwnerStopsOnceTheOwnerDies) {
    struct Owner : engine::Trackable {
        ListenerList<> list;
    };
    auto owner = std::make_unique<Owner>();
    ListenerList<> outside;
    std::vector<int> heard;
    Subscription a = outside.add([&] {
        heard.push_back(1);
        owner.reset();
    });
    Subscription b = outside.add([&] { heard.push_back(2); });
    // Taken while the owner is alive. It dangles once the first listener resets the owner, so
    // notify has to learn of the death through Trackable.
    Owner& o = *owner;
    outside.notify(o);
    // The outside list and both handles are still alive; the owner's death alone keeps the second
    // listener from running.
    EXPECT_EQ(heard, std::vector<int>{1});
}

}  // namespace
