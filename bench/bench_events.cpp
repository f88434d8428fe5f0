// Publishing one event to K live subscribers against a plain virtual call to K objects: the hub's cost
// per subscriber, and proof that a steady publication allocates nothing.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"

#include "bench/allocation_counter.h"

namespace {

using Events::GlobalSettingsChanged;

// Adds to a counter on each event, so both benchmarks do the same small piece of work per call.
class Listener : public Events::ISubscriber<GlobalSettingsChanged> {
public:
    void OnEventHandler(const GlobalSettingsChanged& e) override { received += e.FromSettings ? 1 : 2; }
    long received = 0;
};

// Each listener has its own heap block, so the raw pointers handed out later stay valid however
// the vector grows or moves.
std::vector<std::unique_ptr<Listener>> MakeListeners(int count) {
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < count; ++i) listeners.push_back(std::make_unique<Listener>());
    return listeners;
}

void SetCounters(benchmark::State& state, int subscribers, long allocationsDuringRun) {
    // The invariant rate multiplies by the iterations and divides by the time; inverting it gives
    // time per subscriber. With 100 subscribers and 500 ns per iteration it shows 5 ns.
    state.counters["per_subscriber"] = benchmark::Counter(
        subscribers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocationsDuringRun), benchmark::Counter::kAvgIterations);
}

void BM_PublishToSubscribers(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Events::EventAggregator hub;
    auto listeners = MakeListeners(k);
    for (auto& listener : listeners) hub.SubscribeEvent(listener.get());
    const GlobalSettingsChanged event(false);
    // Published once before counting, so anything the hub allocates on a first publication stays
    // out of the result.
    hub.PublishEvent(event);

    long before = static_cast<long>(tapland_bench::allocation_count());
    for (auto _ : state) {
        hub.PublishEvent(event);
        // Makes the compiler treat memory as read here, so the listeners' counter updates cannot
        // be dropped or merged across iterations.
        benchmark::ClobberMemory();
    }
    SetCounters(state, k, static_cast<long>(tapland_bench::allocation_count()) - before);
}

// The baseline for the hub: the same listeners and event, called straight through base-class
// pointers.
void BM_DirectVirtualCalls(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    auto listeners = MakeListeners(k);
    std::vector<Events::ISubscriber<GlobalSettingsChanged>*> targets;
    for (auto& listener : listeners) targets.push_back(listener.get());
    // Letting the pointer array escape keeps the compiler from assuming what it holds and
    // resolving the virtual calls early.
    benchmark::DoNotOptimize(targets.data());
    const GlobalSettingsChanged event(false);

    long before = static_cast<long>(tapland_bench::allocation_count());
    for (auto _ : state) {
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) (*it)->OnEventHandler(event);
        benchmark::ClobberMemory();
    }
    SetCounters(state, k, static_cast<long>(tapland_bench::allocation_count()) - before);
}

}  // namespace

// Both benchmarks use the same counts, so their per_subscriber figures compare row by row.
BENCHMARK(BM_PublishToSubscribers)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_DirectVirtualCalls)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
