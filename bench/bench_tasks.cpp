// The task system's per-frame cost: pending timers must cost nothing, a due delay little, and a steady
// frame must not touch the heap.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/async/routine.h"
#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/base/clock.h"

#include "bench/allocation_counter.h"

namespace {

using engine::Task;

constexpr engine::Micros frame_us = 16'667;

// A clock and an installed scheduler for one benchmark run.
struct Rig {
    engine::Clock clock;
    engine::Scheduler scheduler{clock};
    engine::Scheduler* previous = engine::Scheduler::install(&scheduler);
    ~Rig() {
        scheduler.cancel_all();
        engine::Scheduler::install(previous);
    }
};

Task<> wait_forever() { co_await engine::delay(std::numeric_limits<std::int64_t>::max()); }

Task<> every(std::int64_t ms, std::uint64_t& ticks) {
    while (true) {
        co_await engine::delay(ms);
        ++ticks;
    }
}

Task<> every_frame(std::uint64_t& ticks) {
    while (true) {
        co_await engine::next_frame();
        ++ticks;
    }
}

Task<> every_physics_step(std::uint64_t& ticks) {
    while (true) {
        co_await engine::next_physics_step();
        ++ticks;
    }
}

void report_allocations(benchmark::State& state, std::uint64_t before) {
    const double per_frame = static_cast<double>(tapland_bench::allocation_count() - before) /
                             static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = per_frame;
    if (per_frame != 0) state.SkipWithError("the steady frame allocated");
}

// run_timers() with N delays pending and none due: one look at the heap's top, whatever N is.
void pending_timers(benchmark::State& state) {
    Rig rig;
    std::vector<Task<>> tasks;
    for (std::int64_t i = 0; i < state.range(0); ++i) tasks.push_back(wait_forever());
    const std::uint64_t before = tapland_bench::allocation_count();
    for (auto _ : state) {
        rig.clock.begin_frame(frame_us);
        rig.scheduler.run_timers();
    }
    report_allocations(state, before);
    benchmark::DoNotOptimize(rig.scheduler.pending_timers());
}
BENCHMARK(pending_timers)->Arg(100)->Arg(1000)->Arg(10000);

// One delay due per frame: pop, resume, and the coroutine arms its next delay. Arg: other pending timers.
void resume_one_due_delay(benchmark::State& state) {
    Rig rig;
    std::vector<Task<>> background;
    for (std::int64_t i = 0; i < state.range(0); ++i) background.push_back(wait_forever());
    std::uint64_t ticks = 0;
    Task<> ticking = every(1, ticks);
    const std::uint64_t before = tapland_bench::allocation_count();
    for (auto _ : state) {
        rig.clock.begin_frame(1'000);
        rig.scheduler.run_timers();
    }
    report_allocations(state, before);
    if (ticks != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a due delay was missed");
    state.SetItemsProcessed(static_cast<std::int64_t>(ticks));
}
BENCHMARK(resume_one_due_delay)->Arg(0)->Arg(1000)->Arg(10000);

// A busy steady frame as the engine runs it: physics-step waiters, timers of mixed periods,
// frame waiters and routines.
void steady_frame(benchmark::State& state) {
    Rig rig;
    std::uint64_t ticks = 0;
    std::vector<Task<>> tasks;
    for (int i = 0; i < 200; ++i) tasks.push_back(every(10 + i % 90, ticks));
    for (int i = 0; i < 100; ++i) tasks.push_back(every_frame(ticks));
    for (int i = 0; i < 20; ++i) tasks.push_back(every_physics_step(ticks));
    std::vector<engine::Routine> routines;
    for (int i = 0; i < 20; ++i) routines.push_back(engine::Routine::start([&ticks] { ++ticks; }));
    // Warm up until every buffer has reached its steady capacity.
    for (int i = 0; i < 200; ++i) {
        rig.clock.begin_frame(frame_us);
        rig.scheduler.run_physics_step_waiters();
        rig.scheduler.run_timers();
        rig.scheduler.run_frame_waiters();
    }
    const std::uint64_t before = tapland_bench::allocation_count();
    for (auto _ : state) {
        rig.clock.begin_frame(frame_us);
        rig.scheduler.run_physics_step_waiters();
        rig.scheduler.run_timers();
        rig.scheduler.run_frame_waiters();
    }
    report_allocations(state, before);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(steady_frame);

}  // namespace

BENCHMARK_MAIN();
