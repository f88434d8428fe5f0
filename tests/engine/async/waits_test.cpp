/*
 * Checks timed waits, their cancellation through tokens, and when_all, by stepping frames by hand
 * and looking at what the coroutines have written. The small coroutines at file scope report
 * through references to the test's locals, so those locals are declared before the task and
 * outlive it. Cancelling only marks the wait, and the coroutine sees the exception when a later
 * frame runs the timers. A wait that belongs to an object must end with that object and leave
 * nothing registered on the token.
 */
#include "engine/async/waits.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "async_fixture.h"

namespace {

using engine::Micros;
using engine::Task;
using tapland::testing::AsyncTest;
using tapland::testing::DestructionProbe;

using WaitsTest = AsyncTest;

enum class Outcome { Waiting, Elapsed, Cancelled };

// Turns the way the wait ended into a value the test can read. The token is taken by value so that
// it lives in the coroutine frame and not in the caller's expression.
Task<> delay_with(std::int64_t ms, engine::CancellationToken token, Outcome& outcome) {
    try {
        co_await engine::delay(ms, std::move(token));
        outcome = Outcome::Elapsed;
    } catch (const engine::OperationCancelled&) {
        outcome = Outcome::Cancelled;
    }
}

TEST_F(WaitsTest, CancellingATokenEndsTheWaitAtTheNextTimerRun) {
    engine::CancellationSource source;
    Outcome outcome = Outcome::Waiting;
    Task<> task = delay_with(1000, source.token(), outcome);
    frame();
    source.cancel();
    EXPECT_EQ(outcome, Outcome::Waiting) << "cancelling does not resume anything by itself";
    frame();
    EXPECT_EQ(outcome, Outcome::Cancelled);
    // The 1000 ms timer must be gone too, not left to run out on a wait that has already ended.
    EXPECT_EQ(scheduler_.pending_timers(), 0u);
}

TEST_F(WaitsTest, AnAlreadyCancelledTokenThrowsAtOnce) {
    engine::CancellationSource source;
    source.cancel();
    // The zero delay shows that the token is checked even when there is nothing to wait for. No
    // frame runs here, so the exception has to come while the task is being started.
    for (std::int64_t ms : {0, 500}) {
        Outcome outcome = Outcome::Waiting;
        Task<> task = delay_with(ms, source.token(), outcome);
        EXPECT_TRUE(task.done());
        EXPECT_EQ(outcome, Outcome::Cancelled);
    }
    EXPECT_EQ(scheduler_.pending(), 0u);
}

TEST_F(WaitsTest, CancellingAfterTheWaitEndedChangesNothing) {
    engine::CancellationSource source;
    Outcome outcome = Outcome::Waiting;
    Task<> task = delay_with(20, source.token(), outcome);
    frames(2);
    ASSERT_EQ(outcome, Outcome::Elapsed);
    source.cancel();  // the wait's callback is gone with its frame
    EXPECT_EQ(outcome, Outcome::Elapsed);
    EXPECT_TRUE(source.cancelled());
}

TEST_F(WaitsTest, OneTokenCancelsEveryWaitOnItAndLeavesOthers) {
    engine::CancellationSource source;
    engine::CancellationSource other;
    Outcome a = Outcome::Waiting;
    Outcome b = Outcome::Waiting;
    Outcome c = Outcome::Waiting;
    Task<> ta = delay_with(500, source.token(), a);
    Task<> tb = delay_with(900, source.token(), b);
    Task<> tc = delay_with(100, other.token(), c);
    // Cancelled before any frame has run. One frame is then enough for both waits, although they
    // were due at 500 and 900 ms.
    source.cancel();
    frame();
    EXPECT_EQ(a, Outcome::Cancelled);
    EXPECT_EQ(b, Outcome::Cancelled);
    EXPECT_EQ(c, Outcome::Waiting);
    frames(6);
    EXPECT_EQ(c, Outcome::Elapsed);
}

class Holder : public engine::Trackable {
public:
    Task<> wait(engine::CancellationToken token, int& destroyed) {
        // A local of the coroutine, so its destruction tells the test that the frame itself was
        // destroyed.
        DestructionProbe probe(destroyed);
        co_await engine::delay(500, std::move(token));
        ++resumed_;
    }
    int resumed_ = 0;
};

TEST_F(WaitsTest, AWaitDestroyedWithItsOwnerLeavesNoCallbackBehind) {
    engine::CancellationSource source;
    int destroyed = 0;
    auto holder = std::make_unique<Holder>();
    // Detached, so no Task handle in the test keeps or ends the frame, and its fate depends on the
    // holder alone.
    holder->wait(source.token(), destroyed).detach();
    holder.reset();
    frames(31);  // past the due time: the frame is destroyed, not resumed
    EXPECT_EQ(destroyed, 1);
    source.cancel();  // would touch the freed wait if its registration had stayed
    frame();
    EXPECT_EQ(scheduler_.pending(), 0u);
}

Task<> mark_after(std::int64_t ms, std::vector<int>& finished, int id) {
    co_await engine::delay(ms);
    finished.push_back(id);
}

Task<int> number_after(std::int64_t ms, int v) {
    co_await engine::delay(ms);
    co_return v;
}

// Records its id before throwing, so a failed task shows up in the finishing order as well.
Task<> fail_after(std::int64_t ms, std::vector<int>& finished, int id) {
    co_await engine::delay(ms);
    finished.push_back(id);
    throw std::runtime_error("failed " + std::to_string(id));
}

// Owns the joined task while awaiting it, and splits the result into a flag for success and a text
// for failure.
Task<> join(Task<> all, bool& completed, std::string& error) {
    try {
        co_await all;
        completed = true;
    } catch (const std::exception& e) {
        error = e.what();
    }
}

TEST_F(WaitsTest, WhenAllCompletesAfterTheLastTask) {
    std::vector<int> finished;
    bool completed = false;
    std::string error;
    Task<> joined =
        join(engine::when_all(mark_after(60, finished, 1), number_after(20, 5), mark_after(40, finished, 3)),
             completed, error);
    // Three frames are not enough for the 60 ms task, and the fourth is. The 20 ms task returns an
    // int and records nothing, so the list holds only 3 and 1.
    frames(3);
    EXPECT_FALSE(completed);
    frames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(finished, (std::vector<int>{3, 1}));
    EXPECT_EQ(error, "");
}

TEST_F(WaitsTest, WhenAllOfFinishedOrNoTasksCompletesAtOnce) {
    EXPECT_TRUE(engine::when_all(std::vector<Task<>>{}).done());
    std::vector<Task<>> done;
    // A default-constructed Task counts as finished, as does when_all with no arguments.
    done.push_back(Task<>{});
    done.push_back(engine::when_all());
    EXPECT_TRUE(engine::when_all(std::move(done)).done());
}

TEST_F(WaitsTest, WhenAllRethrowsTheFirstErrorAfterEveryTaskFinished) {
    std::vector<int> finished;
    std::vector<Task<>> tasks;
    tasks.push_back(mark_after(80, finished, 1));
    // Task 3 fails at 20 ms and this one at 40 ms, so time order and argument order disagree and
    // the test can tell which of them picks the error.
    tasks.push_back(fail_after(40, finished, 2));
    tasks.push_back(fail_after(20, finished, 3));
    bool completed = false;
    std::string error;
    Task<> joined = join(engine::when_all(std::move(tasks)), completed, error);
    frames(4);
    EXPECT_EQ(error, "") << "not before the slowest task is done";
    frames(1);
    EXPECT_EQ(finished, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(completed);
    EXPECT_EQ(error, "failed 2") << "the first in argument order";
    EXPECT_TRUE(errors_.empty()) << "the errors were observed through when_all";
}

}  // namespace
