/*
 * Checks when and in which order the scheduler resumes waiting coroutines. Delays sit in a timer
 * list measured against the clock, while frame and physics-step waiters have queues of their own,
 * each emptied by its own run call. Time moves only when a test begins a frame, so resume times
 * can be compared exactly. The rest covers installing a scheduler as the current one, and what
 * becomes of coroutines still waiting when it cancels everything or is destroyed.
 */
#include "engine/async/scheduler.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/waits.h"

#include "async_fixture.h"

namespace {

using engine::Micros;
using engine::Task;
using tapland::testing::AsyncTest;
using tapland::testing::DestructionProbe;

using SchedulerTest = AsyncTest;

TEST(SchedulerInstall, InstallReturnsThePreviousAndCurrentNeedsOne) {
    engine::Clock clock;
    engine::Scheduler outer(clock);
    engine::Scheduler inner(clock);
    // Remembers whatever was installed before, so that the last line can put it back for the tests
    // that follow.
    engine::Scheduler* before = engine::Scheduler::install(&outer);
    EXPECT_EQ(engine::Scheduler::install(&inner), &outer);
    EXPECT_EQ(&engine::Scheduler::current(), &inner);
    EXPECT_EQ(engine::Scheduler::install(nullptr), &inner);
    EXPECT_THROW(engine::Scheduler::current(), std::logic_error);
    // A delay needs the current scheduler as soon as it is created, even if nobody awaits it.
    EXPECT_THROW(static_cast<void>(engine::delay(10)), std::logic_error);
    engine::Scheduler::install(before);
}

Task<> note_time_after(std::int64_t ms, const engine::Clock& clock, Micros& resumed_at) {
    co_await engine::delay(ms);
    resumed_at = clock.now();
}

TEST_F(SchedulerTest, ADelayResumesInTheFirstFrameAtOrAfterItsDueTime) {
    struct Case {
        std::int64_t ms;
        Micros frame;
        Micros expected;
    };
    // Each expected time is the first multiple of the frame length not below the delay. 17 ms is
    // 17000, more than one frame of 16667, so it takes two: 33334.
    const Case cases[] = {
        {100, 16'667, 100'002},                             // six frames: 100002 is the first time >= 100000
        {16, 16'667, 16'667},                               // shorter than one frame: the next frame
        {17, 16'667, 33'334},   {1000, 20'000, 1'000'000},  // lands exactly on a frame
        {1, 1'000, 1'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        // The clock runs on from case to case, so times are measured from this case's start.
        const Micros start = clock_.now();
        Micros resumed_at = -1;
        Task<> task = note_time_after(c.ms, clock_, resumed_at);
        // The guard ends the loop if the task never finishes; the check after the loop then fails,
        // with resumed_at still at -1.
        for (int guard = 0; !task.done() && guard < 1000; ++guard) {
            frame(c.frame);
            if (!task.done()) {
                EXPECT_LT(clock_.now() - start, c.expected) << "resumed late";
            }
        }
        EXPECT_EQ(resumed_at - start, c.expected);
    }
}

TEST_F(SchedulerTest, ANonPositiveDelayDoesNotSuspend) {
    // The smallest 64-bit value would overflow if it were turned into microseconds before its sign
    // is looked at.
    for (std::int64_t ms : {std::int64_t{0}, std::int64_t{-5}, std::numeric_limits<std::int64_t>::min()}) {
        Micros resumed_at = -1;
        Task<> task = note_time_after(ms, clock_, resumed_at);
        EXPECT_TRUE(task.done());
        EXPECT_EQ(resumed_at, 0);
        EXPECT_EQ(scheduler_.pending_timers(), 0u);
    }
}

TEST_F(SchedulerTest, AHugeDelaySaturatesInsteadOfComingDue) {
    // Moves the clock off zero first, so that adding the largest delay to the current time would
    // overflow unless it is capped.
    frame(1'000'000);
    Micros resumed_at = -1;
    Task<> task = note_time_after(std::numeric_limits<std::int64_t>::max(), clock_, resumed_at);
    frames(10, 1'000'000'000);
    EXPECT_FALSE(task.done());
    EXPECT_EQ(scheduler_.pending_timers(), 1u);
}

Task<> log_after(std::int64_t ms, int id, std::vector<int>& log) {
    co_await engine::delay(ms);
    log.push_back(id);
}

TEST_F(SchedulerTest, DueTimersResumeEarliestFirstAndTiesInStartOrder) {
    std::vector<int> log;
    std::vector<Task<>> tasks;
    tasks.push_back(log_after(50, 1, log));
    tasks.push_back(log_after(30, 2, log));
    tasks.push_back(log_after(50, 3, log));
    tasks.push_back(log_after(40, 4, log));
    tasks.push_back(log_after(30, 5, log));
    EXPECT_EQ(scheduler_.pending_timers(), 5u);
    // 20 ms in, the shortest delay of 30 ms is not yet due.
    frame(20'000);
    EXPECT_TRUE(log.empty());
    frame(40'000);  // all due in one run
    // At 60 ms all five are due. The order is by due time, 30, 30, 40, 50, 50, and equal times
    // keep the order in which they were started.
    EXPECT_EQ(log, (std::vector<int>{2, 5, 4, 1, 3}));
    EXPECT_EQ(scheduler_.pending(), 0u);
}

Task<> count_frames(int n, int& count) {
    for (int i = 0; i < n; ++i) {
        co_await engine::next_frame();
        ++count;
    }
}

Task<> start_waiter_then_count(int& started, int& count) {
    co_await engine::next_frame();
    ++started;
    co_await count_frames(1, count);  // registered during the run: waits for the next one
}

TEST_F(SchedulerTest, FrameWaitersRegisteredDuringARunWaitForTheNext) {
    int count = 0;
    Task<> looping = count_frames(3, count);
    scheduler_.run_frame_waiters();
    EXPECT_EQ(count, 1);
    scheduler_.run_frame_waiters();
    scheduler_.run_frame_waiters();
    // A run more than the loop needs: the count stays at 3 because nothing waits any longer.
    scheduler_.run_frame_waiters();
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(looping.done());

    int started = 0;
    int nested = 0;
    Task<> chain = start_waiter_then_count(started, nested);
    scheduler_.run_frame_waiters();
    EXPECT_EQ(started, 1);
    // The nested wait was registered while the queue was being run. If it were served in the same
    // run, a loop on next_frame would never let that run end.
    EXPECT_EQ(nested, 0);
    scheduler_.run_frame_waiters();
    EXPECT_EQ(nested, 1);
    EXPECT_TRUE(chain.done());
}

Task<> count_physics_steps(int n, int& count) {
    for (int i = 0; i < n; ++i) {
        co_await engine::next_physics_step();
        ++count;
    }
}

TEST_F(SchedulerTest, PhysicsStepWaitersAreApartFromFrameWaiters) {
    int frames_seen = 0;
    int steps_seen = 0;
    Task<> f = count_frames(2, frames_seen);
    Task<> p = count_physics_steps(2, steps_seen);
    EXPECT_EQ(scheduler_.pending(), 2u);
    scheduler_.run_physics_step_waiters();
    EXPECT_EQ(steps_seen, 1);
    EXPECT_EQ(frames_seen, 0);
    scheduler_.run_frame_waiters();
    EXPECT_EQ(frames_seen, 1);
    scheduler_.run_physics_step_waiters();
    EXPECT_EQ(steps_seen, 2);
    EXPECT_TRUE(p.done());
    // The physics task has finished; what remains is the frame task, waiting for its second frame.
    EXPECT_EQ(scheduler_.pending(), 1u);
}

Task<> wait_long(int& destroyed, bool& resumed) {
    DestructionProbe probe(destroyed);
    co_await engine::delay(1'000'000);
    resumed = true;
}

Task<> wait_frame(int& destroyed, bool& resumed) {
    DestructionProbe probe(destroyed);
    co_await engine::next_frame();
    resumed = true;
}

Task<> await_and_catch(Task<>& inner, int& destroyed, bool& resumed) {
    DestructionProbe probe(destroyed);
    try {
        // Swallows any exception, so an awaiter resumed with a cancellation error would still set
        // resumed and be noticed.
        co_await inner;
    } catch (...) {
    }
    resumed = true;
}

TEST_F(SchedulerTest, CancelAllDestroysWaitingFramesAndTheirAwaitersWithoutResuming) {
    int destroyed = 0;
    bool resumed = false;
    Task<> timer = wait_long(destroyed, resumed);
    Task<> framed = wait_frame(destroyed, resumed);
    Task<> awaiter = await_and_catch(timer, destroyed, resumed);
    // With no handle held, only the scheduler can still reach this frame and free it.
    wait_long(destroyed, resumed).detach();
    scheduler_.cancel_all();
    // Two long waits, one frame wait and the awaiter, which waits on no timer itself and goes
    // together with the task it awaits.
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(timer.cancelled());
    EXPECT_TRUE(framed.cancelled());
    EXPECT_TRUE(awaiter.cancelled());
    EXPECT_EQ(scheduler_.pending(), 0u);
    EXPECT_TRUE(errors_.empty());
}

TEST(SchedulerLifetime, DestroyingASchedulerFreesWhatStillWaits) {
    engine::Clock clock;
    // Declared outside the block because the waiting frames refer to them, and their probes write
    // here while the scheduler is being destroyed.
    int destroyed = 0;
    bool resumed = false;
    {
        engine::Scheduler scheduler(clock);
        engine::Scheduler* before = engine::Scheduler::install(&scheduler);
        wait_long(destroyed, resumed).detach();
        wait_frame(destroyed, resumed).detach();
        // Uninstalled before it is destroyed, so that no pointer to a dead scheduler stays
        // current.
        engine::Scheduler::install(before);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(resumed);
}

TEST(SchedulerErrors, WithoutAHandlerErrorsGoToStandardError) {
    engine::Clock clock;
    engine::Scheduler scheduler(clock);
    ::testing::internal::CaptureStderr();
    // Reported directly, with neither a handler set nor the scheduler installed.
    scheduler.report_error(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("lost"), std::string::npos);
}

}  // namespace
