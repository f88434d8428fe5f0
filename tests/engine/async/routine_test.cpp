/*
 * Drives routines, plain functions the scheduler calls once per run until they are stopped, by
 * hand on the fixture's clock. A started routine waits in the same queue as coroutines waiting for
 * a frame, or in the physics-step queue if asked to. It ends through stop, loss or reassignment of
 * its handle, the death of its owner, an exception in the step, or cancel_all, and the tests check
 * that no step follows.
 */
#include "engine/async/routine.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/waits.h"

#include "async_fixture.h"

namespace {

using engine::Routine;
using engine::StepKind;
using engine::Task;
using tapland::testing::AsyncTest;

using RoutineTest = AsyncTest;

TEST_F(RoutineTest, StepsOncePerFrameFromTheNextRunUntilStopped) {
    int steps = 0;
    Routine routine = Routine::start([&] { ++steps; });
    // Starting only registers the step; the first call comes with the next run.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(routine.running());
    frames(3);
    EXPECT_EQ(steps, 3);
    scheduler_.run_timers();
    scheduler_.run_physics_step_waiters();
    EXPECT_EQ(steps, 3) << "only frame-waiter runs step it";
    routine.stop();
    EXPECT_FALSE(routine.running());
    frames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(scheduler_.pending(), 0u);
}

TEST_F(RoutineTest, DestroyingTheHandleStops) {
    int steps = 0;
    {
        Routine routine = Routine::start([&] { ++steps; });
        frame();
    }
    frames(2);
    EXPECT_EQ(steps, 1);
    Routine moved_into;
    moved_into = Routine::start([&] { ++steps; });
    // Only the second step runs in the next frame: 1 + 10 = 11. Had the first kept going, the sum
    // would be 12.
    moved_into = Routine::start([&] { steps += 10; });  // assignment stops the previous one
    frame();
    EXPECT_EQ(steps, 11);
}

Task<> log_next_frame(std::vector<std::string>& log, std::string name) {
    co_await engine::next_frame();
    log.push_back(name);
}

TEST_F(RoutineTest, RunsInRegistrationOrderWithFrameWaiters) {
    std::vector<std::string> log;
    Task<> before = log_next_frame(log, "before");
    Routine routine = Routine::start([&] { log.push_back("step"); });
    Task<> after = log_next_frame(log, "after");
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "step", "after"}));
}

TEST_F(RoutineTest, StoppingFromInsideTheStepIsSafe) {
    int steps = 0;
    auto captured = std::make_shared<int>(0);
    // Watches the captured value without keeping it alive, so the end of the test can tell whether
    // the step was freed.
    std::weak_ptr<int> watch = captured;
    std::optional<Routine> routine;
    routine = Routine::start([&steps, &routine, captured] {
        ++steps;
        routine.reset();  // destroys the handle, and with it the last outside reference
        ++*captured;      // the step's captures are still alive while it runs
    });
    // Drops the test's own reference, which leaves the stored step as the only holder.
    captured.reset();
    frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(watch.expired()) << "the step is freed once it has returned";
}

class Ticker : public engine::Trackable {};

TEST_F(RoutineTest, AnOwnedRoutineStopsWhenItsOwnerDies) {
    int steps = 0;
    auto owner = std::make_unique<Ticker>();
    Routine routine = Routine::start(*owner, [&] { ++steps; });
    frame();
    owner.reset();
    // The owner's death shows in the handle at once, before another frame has run.
    EXPECT_FALSE(routine.running());
    frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(scheduler_.pending(), 0u);
}

TEST_F(RoutineTest, AThrowingStepIsReportedAndStopped) {
    int steps = 0;
    Routine routine = Routine::start([&] {
        ++steps;
        throw std::runtime_error("bad step");
    });
    // Three frames but one step: the exception ends the routine, so the error is reported once and
    // not every frame.
    frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(routine.running());
    EXPECT_EQ(errors_, (std::vector<std::string>{"bad step"}));
}

TEST_F(RoutineTest, APhysicsRoutineStepsOncePerPhysicsStep) {
    int steps = 0;
    Routine routine = Routine::start([&] { ++steps; }, StepKind::PhysicsStep);
    frame();
    // A frame runs timers and frame waiters only, so it leaves a physics routine alone.
    EXPECT_EQ(steps, 0);
    scheduler_.run_physics_step_waiters();
    scheduler_.run_physics_step_waiters();
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, CancelAllStopsRoutines) {
    int steps = 0;
    Routine routine = Routine::start([&] { ++steps; });
    scheduler_.cancel_all();
    EXPECT_FALSE(routine.running());
    frame();
    EXPECT_EQ(steps, 0);
}

}  // namespace
