/*
 * Checks the life of a task from its eager start to its end, by value, error or cancellation, and
 * how each outcome reaches an awaiter, the error handler or nobody. Small coroutines wait on
 * delays and frames while the fixture moves the clock by hand. Tasks bound to an owner are the
 * second theme: once the owner is dead, the frame is destroyed at the end of its wait and not
 * resumed. Probes in the coroutines count destroyed frames, so both lost and leaked ones show.
 */
#include "engine/async/task.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/waits.h"

#include "async_fixture.h"

namespace {

using engine::Task;
using tapland::testing::AsyncTest;
using tapland::testing::DestructionProbe;

using TaskTest = AsyncTest;

Task<> steps_over_a_frame(int& step) {
    step = 1;
    co_await engine::next_frame();
    step = 2;
}

Task<int> value_now(int v) { co_return v; }

Task<int> value_later(std::int64_t ms, int v) {
    co_await engine::delay(ms);
    co_return v;
}

Task<int> fails_later(std::int64_t ms, std::string message) {
    co_await engine::delay(ms);
    throw std::runtime_error(message);
}

Task<> fails_now(std::string message) {
    throw std::runtime_error(message);
    // Unreachable, but its presence makes the function a coroutine. Without it the exception would
    // leave the call itself and not be kept in the task.
    co_return;
}

// Awaits a task held by the caller and records how it ended. On an error out keeps its old value,
// so a test can tell both outcomes apart. The references must outlive the wait.
template <class T>
Task<> await_into(Task<T>& task, T& out, std::string& error) {
    try {
        out = co_await task;
    } catch (const std::exception& e) {
        error = e.what();
    }
}

Task<> await_void(Task<>& task, bool& resumed, std::string& error) {
    try {
        co_await task;
        resumed = true;
    } catch (const std::exception& e) {
        error = e.what();
    }
}

TEST_F(TaskTest, StartsEagerlyAndRunsToItsFirstWait) {
    int step = 0;
    Task<> task = steps_over_a_frame(step);
    // The body has run up to its first wait before the call returns, without any frame.
    EXPECT_EQ(step, 1);
    EXPECT_FALSE(task.done());
    frame();
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(task.done());
    EXPECT_FALSE(task.cancelled());
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotSuspend) {
    Task<int> inner = value_now(5);
    ASSERT_TRUE(inner.done());
    int out = 0;
    std::string error;
    Task<> outer = await_into(inner, out, error);
    // No frame has run, so the awaiter must have gone straight through.
    EXPECT_TRUE(outer.done());
    EXPECT_EQ(out, 5);

    // A default Task<> stands for an already finished one.
    Task<> nothing;
    bool resumed = false;
    Task<> second = await_void(nothing, resumed, error);
    EXPECT_TRUE(second.done());
    EXPECT_TRUE(resumed);
    EXPECT_EQ(error, "");
}

TEST_F(TaskTest, ValuesAndErrorsReachTheAwaiter) {
    struct Case {
        const char* name;
        bool fail;
    };
    for (const Case c : {Case{"value", false}, Case{"error", true}}) {
        SCOPED_TRACE(c.name);
        Task<int> inner = c.fail ? fails_later(50, "boom") : value_later(50, 9);
        int out = 0;
        std::string error;
        Task<> outer = await_into(inner, out, error);
        EXPECT_FALSE(outer.done());
        // Three frames make 50001 microseconds, just past the 50 ms delay.
        frames(3);
        EXPECT_TRUE(outer.done());
        EXPECT_EQ(out, c.fail ? 0 : 9);
        EXPECT_EQ(error, c.fail ? "boom" : "");
    }
    EXPECT_TRUE(errors_.empty()) << "an observed error must not be reported";
}

TEST_F(TaskTest, ErrorsNobodyAwaitsGoToTheErrorHandlerOnce) {
    fails_now("sync").detach();
    fails_later(20, "async").detach();
    { Task<> finished_then_dropped = fails_now("dropped"); }
    // Fails while its handle is still held, so its error has to wait: somebody may yet await it.
    Task<int> held = fails_later(20, "held");
    // Detaching a failed task reports its error at once, and so does dropping its handle. The
    // other two are still in their delays.
    EXPECT_EQ(errors_, (std::vector<std::string>{"sync", "dropped"}));
    frames(2);
    // Both delays have ended by now, but only the detached task's error is reported.
    EXPECT_EQ(errors_, (std::vector<std::string>{"sync", "dropped", "async"}));
    // Replacing the handle drops the last chance to await the failed task, and its error comes out
    // now.
    held = Task<int>{};
    EXPECT_EQ(errors_, (std::vector<std::string>{"sync", "dropped", "async", "held"}));
}

Task<> throws_cancellation(bool task_cancelled) {
    co_await engine::next_frame();
    // Covers both exception types that stand for a cancellation; either may escape a task without
    // counting as an error.
    if (task_cancelled) throw engine::TaskCancelled();
    throw engine::OperationCancelled();
}

TEST_F(TaskTest, ACancellationEscapingADetachedTaskIsNotAnError) {
    throws_cancellation(true).detach();
    throws_cancellation(false).detach();
    frame();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(scheduler_.pending(), 0u);
}

Task<> counts_after_wait(int& count, int& destroyed) {
    DestructionProbe probe(destroyed);
    co_await engine::delay(30);
    ++count;
}

TEST_F(TaskTest, DroppingAnUnfinishedHandleLetsItRunOn) {
    int count = 0;
    int destroyed = 0;
    { Task<> dropped = counts_after_wait(count, destroyed); }
    counts_after_wait(count, destroyed).detach();
    // Both coroutines still wait although one handle was destroyed and the other detached: losing
    // the handle does not cancel.
    EXPECT_EQ(scheduler_.pending_timers(), 2u);
    frames(2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(destroyed, 2) << "detached frames are freed when they finish";
    EXPECT_EQ(scheduler_.pending(), 0u);
}

TEST_F(TaskTest, AMovedTaskKeepsItsLink) {
    std::vector<Task<int>> tasks;
    // The delays run from 10 to 80 ms and the vector reserves no space, so the tasks move while
    // their coroutines are waiting.
    for (int i = 0; i < 8; ++i) tasks.push_back(value_later(10 * (i + 1), i));  // reallocations move them
    Task<int> last = std::move(tasks.back());
    tasks.pop_back();
    int out = -1;
    std::string error;
    Task<> outer = await_into(last, out, error);
    // Five frames make 83335 microseconds, enough for the longest delay of 80 ms.
    frames(5);
    EXPECT_TRUE(outer.done());
    EXPECT_EQ(out, 7);
    for (const Task<int>& t : tasks) EXPECT_TRUE(t.done());
}

TEST_F(TaskTest, OnlyOneCoroutineMayAwaitATask) {
    Task<int> inner = value_later(20, 1);
    int first = 0;
    int second = 0;
    std::string first_error;
    std::string second_error;
    Task<> a = await_into(inner, first, first_error);
    Task<> b = await_into(inner, second, second_error);
    // The second awaiter fails at its co_await without waiting, so it has finished before any
    // frame runs.
    EXPECT_TRUE(b.done());
    EXPECT_EQ(second_error, "a task can be awaited by one coroutine at a time");
    frames(2);
    // The refused attempt leaves the first awaiter's link untouched.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(first_error, "");
}

TEST_F(TaskTest, DroppingAnAwaitedHandleReleasesTheAwaiterWhenTheTaskEnds) {
    int count = 0;
    int destroyed = 0;
    Task<> inner = counts_after_wait(count, destroyed);
    bool resumed = false;
    std::string error;
    Task<> outer = await_void(inner, resumed, error);
    // Drops the handle the awaiter is waiting on. The coroutine runs on by itself, and the awaiter
    // stays suspended until it ends.
    inner = Task<>{};
    EXPECT_FALSE(outer.done());
    frames(2);
    EXPECT_EQ(count, 1) << "the dropped task itself still runs";
    EXPECT_TRUE(outer.done());
    EXPECT_FALSE(resumed);
    // The task finished normally, but its handle is gone, so the awaiter gets TaskCancelled in
    // place of a result.
    EXPECT_EQ(error, engine::TaskCancelled().what());
}

// --- Tasks bound to an owner -------------------------------------------------------------------

enum class WaitKind { Delay, Frame, PhysicsStep };

// Takes no Trackable, so it belongs to no owner: it ends normally even if the Owner awaiting it
// has died, and the check for a dead owner falls to the awaiter.
Task<> wait_for(WaitKind kind) {
    switch (kind) {
        case WaitKind::Delay:
            co_await engine::delay(50);
            break;
        case WaitKind::Frame:
            co_await engine::next_frame();
            break;
        case WaitKind::PhysicsStep:
            co_await engine::next_physics_step();
            break;
    }
}

// Member coroutines of a Trackable are bound to the object they are called on. Each puts a probe
// in its frame, so a test sees when that frame is destroyed, which can be well after the Owner
// itself.
class Owner : public engine::Trackable {
public:
    explicit Owner(int& destroyed) : destroyed_(&destroyed) {}

    Task<> wait_then_count(WaitKind kind) {
        DestructionProbe probe(*destroyed_);
        co_await wait_for(kind);
        ++count_;  // reading `this` after the owner is gone would be a use after free
    }

    Task<int> answer_later(std::int64_t ms) {
        DestructionProbe probe(*destroyed_);
        co_await engine::delay(ms);
        co_return count_ + 42;
    }

    Task<> await_other(Task<int>& other, int& out) {
        DestructionProbe probe(*destroyed_);
        out = co_await other;
        ++count_;
    }

    int count_ = 0;

private:
    // Points to a counter in the test, since the probes still write to it after the Owner is gone.
    int* destroyed_;
};

class TaskOwnerTest : public AsyncTest {
protected:
    // One long frame that can end any kind of wait: four frame lengths make 66668 microseconds,
    // past the longest delay of 50 ms used with it, and all three queues are run.
    void run_waits() {
        clock_.begin_frame(frame_us * 4);
        scheduler_.run_physics_step_waiters();
        scheduler_.run_timers();
        scheduler_.run_frame_waiters();
    }
};

TEST_F(TaskOwnerTest, AnOwnersTaskIsDestroyedNotResumedAfterTheOwnerDies) {
    for (WaitKind kind : {WaitKind::Delay, WaitKind::Frame, WaitKind::PhysicsStep}) {
        SCOPED_TRACE(static_cast<int>(kind));
        int destroyed = 0;
        auto owner = std::make_unique<Owner>(destroyed);
        Task<> task = owner->wait_then_count(kind);
        owner.reset();
        // The owner's death alone frees nothing; the scheduler still holds the waiting frame.
        EXPECT_EQ(destroyed, 0) << "the frame stays until the wait ends";
        run_waits();
        EXPECT_EQ(destroyed, 1) << "locals' destructors run";
        EXPECT_TRUE(task.done());
        EXPECT_TRUE(task.cancelled());
        EXPECT_EQ(scheduler_.pending(), 0u);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(TaskOwnerTest, ALiveOwnersTaskResumes) {
    int destroyed = 0;
    Owner owner(destroyed);
    Task<> task = owner.wait_then_count(WaitKind::Delay);
    run_waits();
    // The counterpart to the test above: the same wait with a living owner goes on to count.
    EXPECT_EQ(owner.count_, 1);
    EXPECT_FALSE(task.cancelled());
}

TEST_F(TaskOwnerTest, ADetachedTaskOfADeadOwnerVanishesQuietly) {
    int destroyed = 0;
    auto owner = std::make_unique<Owner>(destroyed);
    owner->wait_then_count(WaitKind::Delay).detach();
    owner.reset();
    run_waits();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(scheduler_.pending(), 0u);
}

// The binding comes from the parameter's type and place alone; the body makes no use of the owner.
Task<> first_param_owner(engine::Trackable& owner, int& count) {
    co_await engine::delay(20);
    ++count;
    static_cast<void>(owner);
}

Task<> second_param_trackable(int& count, engine::Trackable& not_owner) {
    // Touched only before the wait, because the object may be gone by the time the coroutine
    // resumes.
    static_cast<void>(not_owner);
    co_await engine::delay(20);
    ++count;
}

TEST_F(TaskOwnerTest, OnlyTheFirstParameterBindsAFreeFunction) {
    int destroyed = 0;
    int bound_count = 0;
    int unbound_count = 0;
    auto a = std::make_unique<Owner>(destroyed);
    auto b = std::make_unique<Owner>(destroyed);
    Task<> bound = first_param_owner(*a, bound_count);
    Task<> unbound = second_param_trackable(unbound_count, *b);
    a.reset();
    b.reset();
    run_waits();
    // Both objects died during the wait, but only the one passed first takes its task with it.
    EXPECT_TRUE(bound.cancelled());
    EXPECT_EQ(bound_count, 0);
    EXPECT_FALSE(unbound.cancelled());
    EXPECT_EQ(unbound_count, 1);
}

// Catches TaskCancelled only, so any other error would end the awaiter's own task with an error.
Task<> await_catching(Task<int>& other, int& out, std::string& error) {
    try {
        out = co_await other;
    } catch (const engine::TaskCancelled& e) {
        error = e.what();
    }
}

TEST_F(TaskOwnerTest, AnAwaiterOfACancelledTaskGetsTaskCancelled) {
    int destroyed = 0;
    auto owner = std::make_unique<Owner>(destroyed);
    Task<int> inner = owner->answer_later(30);
    int out = 0;
    std::string error;
    Task<> outer = await_catching(inner, out, error);
    owner.reset();
    run_waits();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(inner.cancelled());
    EXPECT_TRUE(outer.done());
    // The awaiter has no owner, so it is resumed with an exception it can catch and then finishes
    // normally.
    EXPECT_FALSE(outer.cancelled());
    EXPECT_EQ(out, 0);
    EXPECT_EQ(error, engine::TaskCancelled().what());
}

TEST_F(TaskOwnerTest, AnAwaiterWithADeadOwnerIsCancelledInTurn) {
    int destroyed = 0;
    auto inner_owner = std::make_unique<Owner>(destroyed);
    auto outer_owner = std::make_unique<Owner>(destroyed);
    Task<int> inner = inner_owner->answer_later(30);
    int out = 0;
    // The awaiter waits on no timer itself; it is reached only through the inner task.
    Task<> outer = outer_owner->await_other(inner, out);
    inner_owner.reset();
    outer_owner.reset();
    run_waits();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(inner.cancelled());
    // With its own owner dead, the awaiter is destroyed and not resumed with TaskCancelled, so the
    // cancellation travels up the chain.
    EXPECT_TRUE(outer.cancelled());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(TaskOwnerTest, AnAwaiterWhoseOwnerDiedIsCancelledWhenItsTaskFinishes) {
    int destroyed = 0;
    Task<int> inner = value_later(30, 3);
    auto owner = std::make_unique<Owner>(destroyed);
    int out = 0;
    Task<> outer = owner->await_other(inner, out);
    owner.reset();
    run_waits();
    EXPECT_TRUE(inner.done());
    EXPECT_FALSE(inner.cancelled());
    EXPECT_TRUE(outer.cancelled());
    // The value 3 was ready, but the awaiter was destroyed before it could store it.
    EXPECT_EQ(out, 0);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskTest, MovingAnAwaitedTaskKeepsItsAwaiterLinked) {
    Task<int> inner = value_later(30, 3);
    int out = 0;
    std::string error;
    Task<> outer = await_into(inner, out, error);
    // Moves the handle while a coroutine is suspended on it, so the link to the awaiter has to
    // follow to the new address.
    auto moved = std::make_unique<Task<int>>(std::move(inner));
    frames(2);
    EXPECT_TRUE(outer.done());
    EXPECT_EQ(out, 3);
    EXPECT_TRUE(moved->done());
}

}  // namespace
