/*
 * Checks cancellation shared between a source, its copies and its tokens, with callbacks attached
 * through registrations. The first cancel through any copy runs the callbacks still registered,
 * and later cancels run nothing. A registration may be destroyed before the cancel, in the middle
 * of it, or after the source itself has gone.
 */
#include "engine/async/cancellation.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

using engine::CancellationRegistration;
using engine::CancellationSource;
using engine::CancellationToken;

TEST(Cancellation, TokensShareTheSourceAndCallbacksRunOnce) {
    CancellationSource source;
    CancellationSource copy = source;
    CancellationToken token = source.token();
    int calls = 0;
    CancellationRegistration registration(token, [&] { ++calls; });
    EXPECT_FALSE(token.cancelled());
    copy.cancel();
    copy.cancel();
    source.cancel();
    EXPECT_TRUE(token.cancelled());
    EXPECT_TRUE(source.cancelled());
    EXPECT_EQ(calls, 1);
}

TEST(Cancellation, ADefaultTokenIsNeverCancelled) {
    CancellationToken token;
    EXPECT_FALSE(token.can_be_cancelled());
    EXPECT_FALSE(token.cancelled());
    int calls = 0;
    CancellationRegistration registration(token, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(Cancellation, RegisteringOnACancelledTokenCallsBackAtOnce) {
    CancellationSource source;
    source.cancel();
    int calls = 0;
    CancellationRegistration registration(source.token(), [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(Cancellation, ADestroyedRegistrationIsNeverCalled) {
    CancellationSource source;
    int calls = 0;
    {
        // Adds 10 where the kept one adds 1, so a stray call would show as 11 and not pass for the
        // right one.
        CancellationRegistration gone(source.token(), [&] { calls += 10; });
    }
    CancellationRegistration kept(source.token(), [&] { ++calls; });
    source.cancel();
    EXPECT_EQ(calls, 1);
}

TEST(Cancellation, ACallbackMayDestroyRegistrationsDuringCancel) {
    CancellationSource source;
    int calls = 0;
    std::optional<CancellationRegistration> a;
    // Optionals let the callback destroy both registrations with reset while cancel is still
    // running.
    std::optional<CancellationRegistration> b;
    // Registered last, called first: it destroys the other one and itself.
    a.emplace(source.token(), [&] { ++calls; });
    b.emplace(source.token(), [&] {
        ++calls;
        a.reset();
        b.reset();
    });
    source.cancel();
    // A count of 2 would mean that the first registration was called after its destruction.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.has_value());
    EXPECT_FALSE(b.has_value());
}

TEST(Cancellation, ARegistrationMayOutliveItsSource) {
    int calls = 0;
    auto source = std::make_unique<CancellationSource>();
    CancellationRegistration registration(source->token(), [&] { ++calls; });
    // The source goes without cancelling, so the callback must not run.
    source.reset();
    EXPECT_EQ(calls, 0);
}

}  // namespace
