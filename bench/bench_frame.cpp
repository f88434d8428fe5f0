// One frame of a scene with N objects, each with a per-frame hook and a pending delay task.

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/runtime/engine.h"

#include "bench/allocation_counter.h"

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    // Each object keeps one long delay waiting, so the scheduler carries as many timers as there
    // are objects while frames are timed.
    engine::Task<> wait_long() { co_await engine::delay(1'000'000'000); }

protected:
    // Detached because the component keeps no handle to the task.
    void on_created() override { wait_long().detach(); }
    void on_frame() override { ++ticks; }
};

void BM_Frame(benchmark::State& state) {
    engine::Engine e;
    e.log().set_echo(std::nullopt);
    e.reset_scene("Bench");
    for (int i = 0; i < state.range(0); ++i) e.active_scene().create_object("o").add_component<Ticker>();
    for (int i = 0; i < 3; ++i) e.run_frame(16'667);  // past the first-frame hooks
    long before = static_cast<long>(tapland_bench::allocation_count());
    for (auto _ : state) e.run_frame(16'667);
    // The division by iterations is done by hand here, so the counter carries no averaging flag.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(static_cast<long>(tapland_bench::allocation_count()) - before) /
        static_cast<double>(state.iterations()));
    // Inverting the rate gives time per object: a 50 µs frame with 1000 objects shows 50 ns.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Read after the loop, so it shows how many delays were still waiting when timing ended.
    state.counters["pending_timers"] = static_cast<double>(e.scheduler().pending_timers());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
