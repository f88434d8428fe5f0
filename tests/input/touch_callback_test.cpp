/*
 * Checks TouchCallback, an ordered list of methods bound to owners that Raise calls in turn with
 * one shared argument. Handlers append their names to that argument, so each test compares the
 * recorded calls with the expected order. A built-in handler that does nothing is always in the
 * list, which makes HandlerCount one more than the registrations a test added. The tests cover
 * removal, owners that die, exceptions, changes made during a raise, and use from several threads.
 */
#include "input/touch_callback.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Callback = tapland::TouchCallback<std::vector<std::string>>;
using Calls = std::vector<std::string>;

// Appends its name (and the method's) to the argument, so the order of calls is visible.
struct Listener : engine::Trackable {
    explicit Listener(std::string n) : name(std::move(n)) {}
    void First(Calls& calls) { calls.push_back(name + ".First"); }
    void Second(Calls& calls) { calls.push_back(name + ".Second"); }
    // Returns a value to show that a handler need not be void.
    int Counted(Calls& calls) {
        calls.push_back(name + ".Counted");
        return 7;
    }
    std::string name;
};

// Not trackable: the callback only keeps its address.
struct Plain {
    void Hit(Calls& calls) { calls.push_back("plain"); }
};

struct Thrower {
    void Throw(Calls&) { throw std::runtime_error("handler failed"); }
};

// Registers another handler on the callback that is calling it. Both pointers must be set before
// the raise.
struct Adder : engine::Trackable {
    Callback* callback = nullptr;
    Listener* late = nullptr;
    void AddLate(Calls& calls) {
        calls.push_back("adder");
        callback->Add<&Listener::First>(late);
    }
};

TEST(TouchCallback, StartsWithOnlyTheDoNothingHandlerAndResetReturnsToIt) {
    Callback callback;
    Calls calls;
    callback.Raise(calls);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(callback.HandlerCount(), 1u);

    Listener a("a");
    callback.Add<&Listener::First>(&a);
    // Takes out a's registration too, not only later ones, so the raise below records nothing.
    callback.Reset();
    callback.Raise(calls);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(callback.HandlerCount(), 1u);
}

TEST(TouchCallback, CallsHandlersInTheOrderTheyWereAdded) {
    Callback callback;
    Listener a("a"), b("b");
    Plain plain;
    // Added in neither name nor declaration order, and a appears under two methods, so sorting or
    // grouping by owner would show.
    callback.Add<&Listener::Second>(&b);
    callback.Add<&Plain::Hit>(&plain);
    callback.Add<&Listener::First>(&a);
    callback.Add<&Listener::Counted>(&a);  // a handler's result is dropped
    Calls calls;
    callback.Raise(calls);
    EXPECT_EQ(calls, (Calls{"b.Second", "plain", "a.First", "a.Counted"}));
}

TEST(TouchCallback, RemoveTakesOutTheLastRegistrationOfTheSameMethodOnTheSameOwner) {
    struct Case {
        const char* what;
        // The method is a template argument and can't be stored as data, so each case carries a
        // captureless lambda, which converts to this pointer type.
        void (*remove)(Callback&, Listener&, Listener&);
        Calls expected;
    };
    // Each case starts from a.First, b.First, a.Second, a.First. Removing a.First once takes the
    // fourth entry; taking the first instead would leave b.First, a.Second, a.First.
    const Case cases[] = {
        {"last of a duplicated pair",
         [](Callback& c, Listener& a, Listener&) { c.Remove<&Listener::First>(&a); },
         {"a.First", "b.First", "a.Second"}},
        {"another owner's registration stays",
         [](Callback& c, Listener&, Listener& b) { c.Remove<&Listener::First>(&b); },
         {"a.First", "a.Second", "a.First"}},
        {"another method of the same owner stays",
         [](Callback& c, Listener& a, Listener&) { c.Remove<&Listener::Second>(&a); },
         {"a.First", "b.First", "a.First"}},
        {"absent handler: nothing happens",
         [](Callback& c, Listener&, Listener& b) { c.Remove<&Listener::Second>(&b); },
         {"a.First", "b.First", "a.Second", "a.First"}},
        {"removing twice takes both",
         [](Callback& c, Listener& a, Listener&) {
             c.Remove<&Listener::First>(&a);
             c.Remove<&Listener::First>(&a);
         },
         {"b.First", "a.Second"}},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, since the removal changes the list.
        Callback callback;
        Listener a("a"), b("b");
        callback.Add<&Listener::First>(&a);
        callback.Add<&Listener::First>(&b);
        callback.Add<&Listener::Second>(&a);
        callback.Add<&Listener::First>(&a);
        c.remove(callback, a, b);
        Calls calls;
        callback.Raise(calls);
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST(TouchCallback, SkipsAndDropsOwnersThatAreGone) {
    Callback callback;
    Listener a("a");
    auto gone = std::make_unique<Listener>("gone");
    callback.Add<&Listener::First>(gone.get());
    callback.Add<&Listener::First>(&a);
    // The owner dies while still registered, without removing itself.
    gone.reset();

    Calls calls;
    callback.Raise(calls);
    EXPECT_EQ(calls, (Calls{"a.First"}));
    // The do-nothing handler and a. The raise has dropped the dead entry, not just passed over it.
    EXPECT_EQ(callback.HandlerCount(), 2u);

    // A new owner at a reused address must not take over the dead registration.
    auto fresh = std::make_unique<Listener>("fresh");
    callback.Add<&Listener::Second>(fresh.get());
    // Never added for this owner, so nothing may be removed. Whether the allocator really reuses
    // the address varies, but the result has to be the same.
    callback.Remove<&Listener::First>(fresh.get());
    calls.clear();
    callback.Raise(calls);
    EXPECT_EQ(calls, (Calls{"a.First", "fresh.Second"}));
}

TEST(TouchCallback, AThrowingHandlerStopsTheLaterOnesAndPropagates) {
    Callback callback;
    Listener a("a"), b("b");
    Thrower thrower;
    callback.Add<&Listener::First>(&a);
    callback.Add<&Thrower::Throw>(&thrower);
    callback.Add<&Listener::First>(&b);
    Calls calls;
    // The exception leaves Raise itself; a has already run and b is never reached.
    EXPECT_THROW(callback.Raise(calls), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"a.First"}));
}

TEST(TouchCallback, ARaiseSeesTheHandlersOfItsStartAndChangesApplyFromTheNext) {
    Callback callback;
    Listener late("late");
    Adder adder;
    adder.callback = &callback;
    adder.late = &late;
    callback.Add<&Adder::AddLate>(&adder);
    Calls calls;
    // The late listener is added during this raise, yet only "adder" is recorded.
    callback.Raise(calls);
    EXPECT_EQ(calls, (Calls{"adder"}));
    calls.clear();
    // Without this the next raise would record "adder" again and register the late listener a
    // second time.
    callback.Remove<&Adder::AddLate>(&adder);
    callback.Raise(calls);
    EXPECT_EQ(calls, (Calls{"late.First"}));
}

TEST(TouchCallback, ConcurrentAddsAndRemovesLoseNothing) {
    Callback callback;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::unique_ptr<Listener>> owners;
    // All owners exist before the first thread starts, so the threads only read this vector, and
    // it outlives them.
    for (int t = 0; t < kThreads; ++t) owners.push_back(std::make_unique<Listener>(std::to_string(t)));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop changes it while the threads run. Each
        // thread uses its own owner, so its removals can't match another thread's entries.
        threads.emplace_back([&, t] {
            // Each thread ends with kPerThread First and no Second registrations.
            for (int i = 0; i < kPerThread; ++i) {
                callback.Add<&Listener::First>(owners[t].get());
                callback.Add<&Listener::Second>(owners[t].get());
                callback.Remove<&Listener::Second>(owners[t].get());
            }
        });
    }
    // Every thread must finish before the count is read.
    for (auto& thread : threads) thread.join();
    // 1 + 4 * 200 = 801. A lost add would lower it and a lost removal would raise it.
    EXPECT_EQ(callback.HandlerCount(), 1u + kThreads * kPerThread);
    Calls calls;
    callback.Raise(calls);
    // Threads interleave freely, so the order is not fixed; only the absence of Second can be
    // checked.
    for (const std::string& call : calls) EXPECT_NE(call.find(".First"), std::string::npos) << call;
}

}  // namespace
